// The whole lab with the keyboard alone, as a student without a mouse goes through it: Tab and
// Enter on the way on, Alt+1 … Alt+5 with the arrows and Space on the test, the arrows and
// typing in the tables, Space on the load buttons for the photos.

#include "LabFixture.h"
#include "PhotoWindow.h"
#include "widgets/PageContainer.h"
#include "widgets/QuestionGroup.h"
#include "widgets/StringGrid.h"

#include <QLabel>
#include <QPushButton>

#include <array>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = focused();
    QVERIFY2(target, "nothing has the focus");
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void type(const QString& text) {
    for (const QChar c : text)
        QTest::keyClicks(focused(), QString(c));
}

// The focus goes round the page with Tab until it reaches `target`.
void tabTo(QWidget* target) {
    for (int i = 0; i < 40 && focused() != target; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focused(), target);
}

PhotoWindow* shownPhoto() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* photo = qobject_cast<PhotoWindow*>(w); photo && photo->isVisible())
            return photo;
    }
    return nullptr;
}

// One experiment's readings and results, row by row, as the teacher's guide works them out.
struct ExperimentSteps {
    int page;
    const char* grid;
    std::array<const char*, 3> loads;
    const char* check;
    const char* next;
    std::array<QStringList, 2> rows;
};

// clang-format off
const ExperimentSteps kExperiments[] = {
    {5, "StringGrid1", {"Button5", "Button8", "Button9"}, "Button10", "Button11",
     {QStringList{"1", "0,1", "0,98", "0,13", "0,155", "0,025", "39,2", "3"},
      QStringList{"2", "0,2", "1,96", "0,13", "0,184", "0,054", "36,3", "3"}}},
    {6, "StringGrid2", {"Button14", "Button13", "Button12"}, "Button15", "Button16",
     {QStringList{"1", "0,1", "0,98", "0,12", "0,145", "0,025", "39,2", "2"},
      QStringList{"2", "0,2", "1,96", "0,12", "0,17", "0,05", "39,2", "2"}}},
    {7, "StringGrid3", {"Button17", "Button18", "Button19"}, "Button20", "Button21",
     {QStringList{"1", "0,1", "0,98", "0,28", "0,305", "0,025", "39,2", "2"},
      QStringList{"2", "0,2", "1,96", "0,28", "0,33", "0,05", "39,2", "2"}}},
};
// clang-format on

} // namespace

class KeyboardWalk : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QLocale::setDefault(QLocale(QLocale::Russian));
        startLab();
    }
    void cleanup() {
        stopLab();
        QLocale::setDefault(QLocale::c());
    }

    void fromTheTitlePageToTheLastWithTheKeyboardOnly() {
        // The content pages: Tab to "Далее", then Enter on each.
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->PageControl1));
        press(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->Button6));
        for (int page = 1; page <= 4; ++page) {
            press(Qt::Key_Return);
            QCOMPARE(pageIndex(), page);
        }
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->Button3));

        // The test: four right answers through Alt+N and the arrows; the fifth left open.
        press(Qt::Key_1, Qt::AltModifier); // RadioGroup4, right answer 0
        press(Qt::Key_Down);
        press(Qt::Key_Up);
        press(Qt::Key_2, Qt::AltModifier); // RadioGroup2, right answer 1
        press(Qt::Key_Down);
        press(Qt::Key_3, Qt::AltModifier); // RadioGroup1, right answer 0
        press(Qt::Key_Space);
        press(Qt::Key_4, Qt::AltModifier); // RadioGroup3, right answer 2
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(Form1->RadioGroup5->itemIndex(), -1);
        tabTo(Form1->Button3);
        press(Qt::Key_Return);
        QCOMPARE(Form1->Label5->text(), QStringLiteral("Правильно - 4"));
        QVERIFY(Form1->Button4->isEnabled());
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->Button4));
        press(Qt::Key_Return);
        QCOMPARE(pageIndex(), 5);

        for (const ExperimentSteps& e : kExperiments) {
            QCOMPARE(pageIndex(), e.page);
            // Each photo from its load button with Space; the window manager's Alt+F4 closes
            // it and gives the main window back the focus (here, without one, by hand).
            for (const char* load : e.loads) {
                tabTo(find<QPushButton>(load));
                press(Qt::Key_Space);
                PhotoWindow* photo = shownPhoto();
                QVERIFY2(photo, load);
                photo->close();
                Form1->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(Form1));
            }

            auto* grid = find<StringGrid>(e.grid);
            tabTo(grid);
            QCOMPARE(grid->currentColumn(), 0);
            QCOMPARE(grid->currentRow(), 0);
            // Column by column: while a cell is being typed in, Left and Right move inside it,
            // and Up and Down go to the other row's cell; Right then moves on a column.
            for (int col = 0; col < 8; ++col) {
                type(e.rows[0][col]);
                press(Qt::Key_Down);
                type(e.rows[1][col]);
                press(Qt::Key_Up);
                QVERIFY(!grid->isEditing());
                if (col < 7)
                    press(Qt::Key_Right);
            }
            for (int row = 0; row < 2; ++row) {
                for (int col = 0; col < 8; ++col)
                    QCOMPARE(grid->cellText(col, row), e.rows[static_cast<std::size_t>(row)][col]);
            }

            auto* next = find<QPushButton>(e.next);
            tabTo(find<QPushButton>(e.check));
            press(Qt::Key_Return);
            QCOMPARE(next->text(), QStringLiteral("Продолжить"));
            QVERIFY(next->isEnabled());
            tabTo(next);
            press(Qt::Key_Return);
        }
        QCOMPARE(pageIndex(), 8);
    }
};

QTEST_MAIN(KeyboardWalk)
#include "test_keyboard_walk.moc"
