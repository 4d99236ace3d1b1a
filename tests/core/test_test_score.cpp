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
};

void TestTestScore::score_data() {
    QTest::addColumn<Selection>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("passed");

    QTest::newRow("nothing selected") << Selection{-1, -1, -1, -1, -1} << 0 << false;
    QTest::newRow("all right") << Selection{0, 1, 2, 0, 0} << 5 << true;
    QTest::newRow("all wrong") << Selection{1, 0, 0, 1, 4} << 0 << false;
    QTest::newRow("four right, one wrong") << Selection{0, 1, 2, 0, 3} << 4 << true;
    QTest::newRow("four right, one unanswered") << Selection{0, 1, -1, 0, 0} << 4 << true;
    QTest::newRow("three right") << Selection{0, 1, 2, 2, -1} << 3 << false;
    QTest::newRow("only the first") << Selection{0, -1, -1, -1, -1} << 1 << false;
    QTest::newRow("only the last") << Selection{-1, -1, -1, -1, 0} << 1 << false;
    // A right index in the wrong question counts nothing.
    QTest::newRow("key shifted") << Selection{1, 2, 0, 0, 0} << 2 << false;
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

QTEST_APPLESS_MAIN(TestTestScore)
#include "test_test_score.moc"
