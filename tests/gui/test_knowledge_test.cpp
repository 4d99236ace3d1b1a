// The knowledge test page: its controls, the judging of answers and the gate to experiment I.

#include "LabFixture.h"
#include "widgets/PageContainer.h"
#include "widgets/QuestionGroup.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

// Builds the object name from n, so group(3) looks up "RadioGroup3". The byte array made by
// toLatin1() lives until the end of the statement, so the pointer holds for the whole lookup.
QuestionGroup* group(int n) {
    return find<QuestionGroup>(QStringLiteral("RadioGroup%1").arg(n).toLatin1().constData());
}

// Answers question n with a real mouse click; index counts from 0. A QCOMPARE that fails in here
// marks the test as failed but returns only from this helper, so the calling test runs on.
void choose(int n, int index) {
    QTest::mouseClick(group(n)->optionButton(index), Qt::LeftButton);
    QCOMPARE(group(n)->itemIndex(), index);
}

// Button3 judges the page: the tests read CorrectCount, Label5 and Button4's state only after this
// click.
void check() {
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
}

// A key as the student presses it: to whatever has the focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus is asked for again at every call, so a run of presses follows it from widget to
    // widget. The key is a plain int so that sums such as Qt::Key_0 + digit can be passed.
    QTest::keyClick(focused(), static_cast<Qt::Key>(key), modifiers);
}

// The chosen index of RadioGroup1 to RadioGroup5 in that order, -1 where nothing is chosen.
// Comparing two of these lists shows whether a key press changed any answer.
QList<int> selections() {
    QList<int> all;
    for (int n = 1; n <= 5; ++n)
        all << group(n)->itemIndex();
    return all;
}

} // namespace

class KnowledgeTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        startLab();
        // The order of the buttons is the route to the test page, and each button is looked up
        // just before its own click.
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(find<QPushButton>(i == 0   ? "Button6"
                                                : i == 1 ? "Button2"
                                                : i == 2 ? "Button1"
                                                         : "Button7"),
                              Qt::LeftButton);
        // A failure here makes Qt Test skip the test function, so no test runs on the wrong page.
        QCOMPARE(pageIndex(), 4);
    }
    void cleanup() { stopLab(); }

    void pageStartsUnanswered() {
        auto* title = find<QLabel>("Label4");
        QCOMPARE(title->text(), QStringLiteral("Тест"));
        QCOMPARE(title->pos(), QPoint(589, 16));
        QCOMPARE(Form1->Label5->text(), QString());
        QCOMPARE(Form1->Button3->text(), QStringLiteral("Проверить"));
        QCOMPARE(Form1->Button3->geometry(), QRect(455, 672, 169, 65));
        QCOMPARE(Form1->Button4->geometry(), QRect(647, 672, 169, 65));
        QVERIFY(!Form1->Button4->isEnabled());
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(group(n)->itemIndex(), -1);
        // The cast is needed because QCOMPARE wants the same type on both sides, and focused() is
        // compared as a plain QWidget pointer.
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->Button3));
    }

    // In these rows the tops step by the row height: 14, 58, 102 by 44, and 15, 41, 67, 93, 119 by
    // 26. Each row is 10 px narrower than its group, 855 in 865 and 487 in 497, and the last one
    // ends inside the 150 px height, for instance 119 + 26 = 145.
    void answerRowsFollowTheRule_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QList<int>>("rowTops");
        QTest::addColumn<int>("rowWidth");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("RadioGroup4, three answers")
            << 4 << QRect(199, 120, 865, 150) << QList<int>{14, 58, 102} << 855 << 44;
        QTest::newRow("RadioGroup1")
            << 1 << QRect(639, 280, 497, 150) << QList<int>{15, 41, 67, 93, 119} << 487 << 26;
        QTest::newRow("RadioGroup5")
            << 5 << QRect(639, 440, 497, 150) << QList<int>{15, 41, 67, 93, 119} << 487 << 26;
        // Its own font has a 12 px line: (150 − 12 − 5) div 5 = 26, remainder 3.
        QTest::newRow("RadioGroup2, own font")
            << 2 << QRect(135, 280, 497, 150) << QList<int>{14, 40, 66, 92, 118} << 487 << 26;
    }
    void answerRowsFollowTheRule() {
        QFETCH(int, n);
        QFETCH(QRect, geometry);
        QFETCH(QList<int>, rowTops);
        QFETCH(int, rowWidth);
        QFETCH(int, rowHeight);
        QCOMPARE(group(n)->geometry(), geometry);
        // The count is compared first, so the loop asks only for buttons that exist and an extra
        // answer does not go unnoticed.
        QCOMPARE(group(n)->count(), rowTops.size());
        for (int i = 0; i < rowTops.size(); ++i)
            QCOMPARE(group(n)->optionButton(i)->geometry(),
                     QRect(8, rowTops[i], rowWidth, rowHeight));
    }

    void formulasShowTheirGreekLetters() {
        const QStringList formulas{QStringLiteral("F=k*Δl"), QStringLiteral("δ=F/S"),
                                   QStringLiteral("ε=Δl/l0"), QStringLiteral("δ=F*k/S"),
                                   QStringLiteral("δ=S*F")};
        QCOMPARE(group(2)->answers(), formulas);
        for (int i = 0; i < formulas.size(); ++i) {
            QRadioButton* answer = group(2)->optionButton(i);
            QCOMPARE(answer->text(), formulas[i]);
            // drawn by the button's own font, not left to a fallback or its empty box
            const QRawFont font = QRawFont::fromFont(answer->font());
            // QRawFont stands for one physical font and does no fallback of its own, so the family
            // name and the character checks below speak of this font alone.
            QCOMPARE(font.familyName(), QStringLiteral("Liberation Sans"));
            for (const QChar letter : formulas[i]) {
                QVERIFY2(font.supportsCharacter(letter), qPrintable(QString(letter)));
                // Glyph 0 is the font's "missing" glyph. value(0) also gives 0 for an empty list,
                // so a letter that yields no glyph at all fails here too.
                QVERIFY(font.glyphIndexesForString(QString(letter)).value(0) != 0);
            }
        }
        // the right answer is still the stress formula
        choose(2, 1);
        // Only RadioGroup2 is answered, with index 1, "δ=F/S", so the count of 1 can come from
        // that formula alone.
        check();
        QCOMPARE(CorrectCount, 1);
        // The trailing space here and the double space in the next check belong to the expected
        // texts; tidying them up breaks the test.
        QCOMPARE(group(1)->answers().at(1), QStringLiteral("Абсолютным удлинением "));
        QVERIFY(group(4)->answers().at(0).contains(QStringLiteral("вызывающий  эту")));
    }

    // The right indices are 0, 1, 2, 0, 0 for RadioGroup1 to RadioGroup5, and the way on opens
    // from four right answers. For example 4, 1, 2, 0, 0 misses only the first question, counts 4
    // and opens, while 0, 1, 2, -1, 3 counts 3 and stays closed.
    void judging_data() {
        QTest::addColumn<QList<int>>("answers"); // RadioGroup1 … RadioGroup5, −1 none
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("open");
        QTest::newRow("nothing selected") << QList<int>{-1, -1, -1, -1, -1} << 0 << false;
        QTest::newRow("all wrong") << QList<int>{1, 0, 0, 1, 1} << 0 << false;
        QTest::newRow("three right") << QList<int>{0, 1, 2, -1, 3} << 3 << false;
        QTest::newRow("four right, one unanswered") << QList<int>{0, 1, 2, 0, -1} << 4 << true;
        QTest::newRow("four right, one wrong") << QList<int>{4, 1, 2, 0, 0} << 4 << true;
        QTest::newRow("five right") << QList<int>{0, 1, 2, 0, 0} << 5 << true;
    }
    void judging() {
        QFETCH(QList<int>, answers);
        QFETCH(int, count);
        QFETCH(bool, open);
        for (int n = 1; n <= 5; ++n) {
            // -1 means the question is never clicked, so it stays unanswered as on a fresh page.
            if (answers[n - 1] >= 0)
                choose(n, answers[n - 1]);
        }
        check();
        QCOMPARE(CorrectCount, count);
        QCOMPARE(Form1->Label5->text(), QStringLiteral("Правильно - %1").arg(count));
        QCOMPARE(Form1->Label5->pos(), QPoint(546, 624));
        QCOMPARE(Form1->Button4->isEnabled(), open);
        // Judging may enable Button4, but it does not itself leave the page.
        QCOMPARE(pageIndex(), 4);
    }

    void onlyAPressJudgesAndAWorseRetakeCloses() {
        for (int n = 1; n <= 5; ++n)
            choose(n, n == 2 ? 1 : n == 3 ? 2 : 0);
        check();
        QVERIFY(Form1->Button4->isEnabled());
        // These two changes spoil two right answers, so the next press must count 5 - 2 = 3, which
        // is below the four needed.
        choose(1, 3);
        choose(2, 0);
        QVERIFY(Form1->Button4->isEnabled()); // unchanged until the next press
        QCOMPARE(Form1->Label5->text(), QStringLiteral("Правильно - 5"));
        check();
        QCOMPARE(Form1->Label5->text(), QStringLiteral("Правильно - 3"));
        QVERIFY(!Form1->Button4->isEnabled());
    }

    void theWayOnLeadsToExperimentOne() {
        for (int n = 1; n <= 5; ++n)
            choose(n, n == 2 ? 1 : n == 3 ? 2 : 0);
        check();
        QTest::mouseClick(Form1->Button4, Qt::LeftButton);
        QCOMPARE(pageIndex(), 5);
        // Everything on the test page stays as it was.
        QCOMPARE(Form1->Label5->text(), QStringLiteral("Правильно - 5"));
        QCOMPARE(group(3)->itemIndex(), 2);
    }

    // Alt+1 … Alt+5 in the order the page shows the questions: top, middle row, bottom row.
    void altDigitFocusesAQuestionWithoutChoosing_data() {
        // The digit follows the place on the page, not the group's number: 1 to 5 lead to
        // RadioGroup4, 2, 1, 3 and 5.
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("chosenBefore");
        QTest::newRow("Alt+1, top, unanswered") << 1 << 4 << -1;
        QTest::newRow("Alt+2, middle left, unanswered") << 2 << 2 << -1;
        QTest::newRow("Alt+3, middle right, unanswered") << 3 << 1 << -1;
        QTest::newRow("Alt+4, bottom left, unanswered") << 4 << 3 << -1;
        QTest::newRow("Alt+5, bottom right, unanswered") << 5 << 5 << -1;
        QTest::newRow("Alt+1, answered: its chosen answer") << 1 << 4 << 2;
        QTest::newRow("Alt+5, answered: its chosen answer") << 5 << 5 << 3;
    }
    void altDigitFocusesAQuestionWithoutChoosing() {
        QFETCH(int, digit);
        QFETCH(int, n);
        QFETCH(int, chosenBefore);
        if (chosenBefore >= 0)
            choose(n, chosenBefore);
        // Moves the focus off the question after choose(), so the check below passes only if the
        // shortcut itself brings the focus back.
        Form1->Button3->setFocus();
        const QList<int> before = selections();
        press(Qt::Key_0 + digit, Qt::AltModifier);
        // An unanswered question gets the focus on its first answer, max(-1, 0) = 0; an answered
        // one on its chosen answer, such as index 2 in RadioGroup4.
        QCOMPARE(focused(),
                 static_cast<QWidget*>(group(n)->optionButton(std::max(chosenBefore, 0))));
        QCOMPARE(selections(), before);
        QVERIFY(group(n)->accessibleDescription().contains(QStringLiteral("Alt+%1").arg(digit)));
    }

    void arrowsAndSpaceChooseAfterAltDigit() {
        Form1->Button3->setFocus();
        press(Qt::Key_3, Qt::AltModifier); // RadioGroup1, nothing chosen yet
        // Alt+3 has only focused the first answer; it takes this press of Space to choose it. From
        // then on the arrows move focus and choice together.
        press(Qt::Key_Space);
        QCOMPARE(group(1)->itemIndex(), 0);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(group(1)->itemIndex(), 2);
        QCOMPARE(focused(), static_cast<QWidget*>(group(1)->optionButton(2)));
        // From index 2 the three presses go 1, 0 and then round to 4.
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        press(Qt::Key_Up); // round to the last answer
        QCOMPARE(group(1)->itemIndex(), 4);
        // Space on another focused answer chooses that one.
        press(Qt::Key_2, Qt::AltModifier);
        press(Qt::Key_Space);
        QCOMPARE(group(2)->itemIndex(), 0);
        // Choosing in one group must leave the other group's answer alone.
        QCOMPARE(group(1)->itemIndex(), 4);
    }

    void altDigitIsTheTestPagesOnly() {
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        Form1->PageControl1->setActivePageIndex(3);
        QWidget* before = focused();
        // Without a focused widget the comparison after the key press would prove nothing.
        QVERIFY(before);
        press(Qt::Key_1, Qt::AltModifier);
        QCOMPARE(focused(), before);
        QCOMPARE(pageIndex(), 3);
    }

    void thePageSaysHowToAnswerFromTheKeyboard() {
        const QString keys = Form1->TabSheet5->accessibleDescription();
        QVERIFY(keys.contains(QStringLiteral("Alt+1")));
        QVERIFY(keys.contains(QStringLiteral("пробел")));
        QCOMPARE(Form1->TabSheet5->accessibleName(), QStringLiteral("Тест"));
    }

    void tabPassesOverUnansweredGroups() {
        Form1->Button3->setFocus();
        QTest::keyClick(Form1->Button3, Qt::Key_Tab);
        // With no question answered, one Tab passes all five groups and goes round to the page
        // control.
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->PageControl1));

        choose(4, 1);
        choose(2, 3);
        Form1->Button3->setFocus();
        // Order: Button4 (disabled), Button3, RadioGroup5, 4, 3, 2, 1.
        QTest::keyClick(focused(), Qt::Key_Tab);
        // Tab stops at the chosen answer, index 1, and not at the group's first one; RadioGroup5
        // is passed over because it is unanswered.
        QCOMPARE(focused(), static_cast<QWidget*>(group(4)->optionButton(1)));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(group(2)->optionButton(3)));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->PageControl1));
    }

    // A question looked at with Alt+N but left unanswered stays out of the tab order, going
    // on from it by Tab and coming back to the page alike.
    void aQuestionVisitedWithAltDigitStaysOutOfTheTabOrder() {
        // One answered question gives Tab a known stop between Button3 and the page control, so an
        // extra stop at RadioGroup1 would show in either direction.
        choose(4, 1);
        Form1->Button3->setFocus();
        press(Qt::Key_3, Qt::AltModifier); // RadioGroup1, unanswered
        QCOMPARE(focused(), static_cast<QWidget*>(group(1)->optionButton(0)));
        press(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->PageControl1));
        Form1->Button3->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(group(4)->optionButton(1)));
        press(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->PageControl1));
        press(Qt::Key_Backtab);
        QCOMPARE(focused(), static_cast<QWidget*>(group(4)->optionButton(1)));
        press(Qt::Key_Backtab);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->Button3));
    }
};

// Supplies main() with the application object. The .moc file has to be included after it because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(KnowledgeTest)
#include "test_knowledge_test.moc"
