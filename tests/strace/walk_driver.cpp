// A student's whole walk through the lab, preloaded into the real program (LD_PRELOAD) for the
// strace check (run.sh): once the application object exists it queues the walk, which finds the
// controls by name as a student meets them, as any other library could. Every page in turn: the
// test answered, each experiment's photos opened and closed, its table typed and checked (once
// with a bad cell, answering the error box); then the main window is closed, which ends the
// program.

#include "core/TestScore.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("Form1"))
            return w;
    }
    return nullptr;
}

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "walkthrough: %s\n", qPrintable(what));
    std::exit(1);
}

template <class T = QWidget> T* control(const char* name) {
    T* found = mainWindow()->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        fail(QStringLiteral("no control %1").arg(QString::fromLatin1(name)));
    return found;
}

void settle(QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window, 20000))
        fail(QStringLiteral("%1 was never shown").arg(window->objectName()));
    window->repaint();
    QCoreApplication::processEvents();
}

void press(const char* name) {
    auto* button = control<QPushButton>(name);
    if (!button->isEnabled())
        fail(QStringLiteral("%1 is not enabled").arg(QString::fromLatin1(name)));
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Presses the button; the error box it must open is answered with OK from a timer.
void pressExpectingBox(const char* name) {
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* buttons = w->findChild<QDialogButtonBox*>(QStringLiteral("ErrorBoxButtons"));
            if (w->objectName() == QLatin1String("ErrorBox") && w->isVisible() && buttons) {
                answered = true;
                buttons->button(QDialogButtonBox::Ok)->click();
            }
        }
    });
    poll.start();
    press(name);
    if (!answered)
        fail(QStringLiteral("no error box"));
}

// Types into one cell as a student does: the cell chosen, the text typed, Enter.
void typeCell(QAbstractItemView* grid, int col, int row, const QString& text) {
    QWidget* window = grid->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window, 20000))
            fail(QStringLiteral("the main window does not take the focus"));
    }
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, col));
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void walk() {
    QWidget* form1 = mainWindow();
    if (!form1)
        fail(QStringLiteral("no main window"));
    settle(form1);
    for (const char* next : {"Button6", "Button2", "Button1", "Button7"})
        press(next);
    const char* groups[] = {"RadioGroup1", "RadioGroup2", "RadioGroup3", "RadioGroup4",
                            "RadioGroup5"};
    for (int i = 0; i < hookelab::kQuestionCount; ++i) {
        const QList<QRadioButton*> options = control(groups[i])->findChildren<QRadioButton*>();
        QTest::mouseClick(options.at(hookelab::kRightAnswers[std::size_t(i)]), Qt::LeftButton);
    }
    press("Button3");
    press("Button4");

    const struct {
        const char* grid;
        const char* check;
        const char* next;
        const char* loads[3];
        const char* photos[3];
        const char* second;
    } experiments[] = {
        {"StringGrid1",
         "Button10",
         "Button11",
         {"Button5", "Button8", "Button9"},
         {"Form2", "Form3", "Form4"},
         "36.3"},
        {"StringGrid2",
         "Button15",
         "Button16",
         {"Button14", "Button13", "Button12"},
         {"Form5", "Form6", "Form7"},
         "40"},
        {"StringGrid3",
         "Button20",
         "Button21",
         {"Button17", "Button18", "Button19"},
         {"Form8", "Form9", "Form10"},
         "40"},
    };
    // The numbers as the locale writes them: its decimal separator is the one the tables take.
    const QString point = QLocale().decimalPoint();
    const auto local = [&](const char* number) {
        return QString::fromLatin1(number).replace(QLatin1Char('.'), point);
    };
    bool first = true;
    for (const auto& e : experiments) {
        for (int i = 0; i < 3; ++i) {
            press(e.loads[i]);
            auto* photo = form1->findChild<QWidget*>(QString::fromLatin1(e.photos[i]));
            if (!photo || !photo->isVisible())
                fail(QStringLiteral("no photo window %1").arg(QString::fromLatin1(e.photos[i])));
            settle(photo);
            photo->close();
        }
        auto* grid = control<QAbstractItemView>(e.grid);
        const char* row[] = {"1", "0.1", "0.98", "0.1", "0.125", "0.025", "40.8", "2"};
        for (int col = 0; col < 8; ++col) {
            typeCell(grid, col, 0, local(row[col]));
            // A bad cell first: the error box, then the corrected cell.
            typeCell(grid, col, 1,
                     local(col == 6            ? e.second
                           : col == 7 && first ? "2..5"
                                               : row[col]));
        }
        if (first) {
            pressExpectingBox(e.check);
            typeCell(grid, 7, 1, local("2.5"));
            first = false;
        }
        press(e.check);
        press(e.next);
    }
    settle(form1);
    if (!control("TabSheet9")->isVisible())
        fail(QStringLiteral("not on the last page"));
    std::printf("walkthrough: reached the last page\n");
    std::fflush(stdout);
    form1->close(); // ends the program, as the student closing the window
}

void queueWalk() {
    QTimer::singleShot(0, walk);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(queueWalk)
