#include "core/AnswerKey.h"
#include "core/TestScore.h"

#include <QTest>

#include <array>
#include <string>

using Selection = std::array<int, hookelab::kQuestionCount>;
Q_DECLARE_METATYPE(Selection)

class TestTestScore : public QObject {
    Q_OBJECT
private slots:
    void score_data();
    void score();
    void resultText_data();
    void resultText();
    void scoreBesideThePhotoKey();
};

namespace {

// Selections made from the test's own key: the right answer, a wrong one, or none (-1).
enum Pick { R, W, N };
Selection pick(std::array<Pick, hookelab::kQuestionCount> picks) {
    Selection s{};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const hookelab::TestQuestion& q = hookelab::kTestQuestions[i];
        const int answers = static_cast<int>(q.answers.size());
        s[i] = picks[i] == R ? q.rightAnswer : picks[i] == W ? (q.rightAnswer + 1) % answers : -1;
    }
    return s;
}

} // namespace

void TestTestScore::score_data() {
    QTest::addColumn<Selection>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("passed");

    QTest::newRow("nothing selected") << pick({N, N, N, N, N}) << 0 << false;
    QTest::newRow("all right") << pick({R, R, R, R, R}) << 5 << true;
    QTest::newRow("all wrong") << pick({W, W, W, W, W}) << 0 << false;
    QTest::newRow("four right, one wrong") << pick({R, R, R, R, W}) << 4 << true;
    QTest::newRow("four right, one unanswered") << pick({R, R, N, R, R}) << 4 << true;
    QTest::newRow("three right") << pick({R, R, R, W, N}) << 3 << false;
    QTest::newRow("only the first") << pick({R, N, N, N, N}) << 1 << false;
    QTest::newRow("only the last") << pick({N, N, N, N, R}) << 1 << false;
    // A right index in the wrong question counts nothing: each question given the next
    // question's right answer scores only where the two keys agree.
    Selection shifted{};
    int agreeing = 0;
    for (std::size_t i = 0; i < shifted.size(); ++i) {
        shifted[i] = hookelab::kTestQuestions[(i + 1) % shifted.size()].rightAnswer;
        agreeing += shifted[i] == hookelab::kTestQuestions[i].rightAnswer;
    }
    // The key has enough different indices for the shifted selection to fail.
    QVERIFY(agreeing < 4);
    QTest::newRow("key shifted") << shifted << agreeing << false;
}

void TestTestScore::score() {
    QFETCH(Selection, selected);
    QFETCH(int, count);
    QFETCH(bool, passed);
    QCOMPARE(hookelab::correctCount(selected), count);
    QCOMPARE(hookelab::testPassed(count), passed);
}

void TestTestScore::resultText_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("0")
        << 0
        << QByteArray(
               "\xd0\x9f\xd1\x80\xd0\xb0\xd0\xb2\xd0\xb8\xd0\xbb\xd1\x8c\xd0\xbd\xd0\xbe - 0");
    QTest::newRow("4") << 4 << QByteArray("Правильно - 4");
    QTest::newRow("5") << 5 << QByteArray("Правильно - 5");
}

void TestTestScore::resultText() {
    QFETCH(int, count);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(hookelab::resultText(count)), text);
}

// The photos' key lives in the same namespace and the same programs; the test's own key must
// stay a variable of its own there, or the linker keeps one of the two for both.
void TestTestScore::scoreBesideThePhotoKey() {
    volatile std::size_t row = 8;
    QCOMPARE(hookelab::kAnswerKey[row].photo, std::string_view("ris9"));
    Selection right{};
    for (std::size_t i = 0; i < right.size(); ++i)
        right[i] = hookelab::kTestQuestions[i].rightAnswer;
    QCOMPARE(hookelab::correctCount(right), hookelab::kQuestionCount);
}

QTEST_APPLESS_MAIN(TestTestScore)
#include "test_test_score.moc"
