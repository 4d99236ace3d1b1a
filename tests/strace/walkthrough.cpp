// The whole lab from the title page to the last one, driven by the program itself: what
// main.cpp does, then every page in turn with the test answered, each experiment's table
// filled and checked (once with a bad cell, answering the error box), every photo window
// opened and closed, a locale change; then the main window is closed, which ends the program.
// Run under strace by tests/strace/run.sh, which checks every file and socket it touches.

#include "LabApplication.h"
#include "PhotoWindow.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "core/TestScore.h"
#include "widgets/PageContainer.h"
#include "widgets/QuestionGroup.h"
#include "widgets/StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "walkthrough: %s (page %d)\n", what,
                 Form1 ? Form1->PageControl1->activePageIndex() + 1 : 0);
    std::exit(1);
}

void settle(QWidget* window) {
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window->repaint();
    QCoreApplication::processEvents();
}

void press(QPushButton* button) {
    if (!button->isEnabled())
        fail(qPrintable(button->objectName() + QStringLiteral(" is not enabled")));
    button->click();
    QCoreApplication::processEvents();
}

// Presses the button; the error box it must open is closed with OK from a timer.
void pressExpectingBox(QPushButton* button) {
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                answered = true;
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    poll.start();
    press(button);
    if (!answered)
        fail("no error box");
}

void walk() {
    settle(Form1);
    for (QPushButton* next : {Form1->Button6, Form1->Button2, Form1->Button1, Form1->Button7}) {
        settle(Form1);
        press(next);
    }
    hookelab::QuestionGroup* groups[] = {Form1->RadioGroup1, Form1->RadioGroup2, Form1->RadioGroup3,
                                         Form1->RadioGroup4, Form1->RadioGroup5};
    for (int i = 0; i < hookelab::kQuestionCount; ++i)
        groups[i]->setItemIndex(hookelab::kAnswerKey[std::size_t(i)]);
    press(Form1->Button3);
    settle(Form1);
    press(Form1->Button4);

    const struct {
        hookelab::StringGrid* grid;
        QPushButton* check;
        QPushButton* next;
        QPushButton* loads[3];
        const char* second;
    } experiments[] = {
        {Form1->StringGrid1,
         Form1->Button10,
         Form1->Button11,
         {Form1->findChild<QPushButton*>("Button5"), Form1->findChild<QPushButton*>("Button8"),
          Form1->findChild<QPushButton*>("Button9")},
         "36,3"},
        {Form1->StringGrid2,
         Form1->Button15,
         Form1->Button16,
         {Form1->findChild<QPushButton*>("Button14"), Form1->findChild<QPushButton*>("Button13"),
          Form1->findChild<QPushButton*>("Button12")},
         "40"},
        {Form1->StringGrid3,
         Form1->Button20,
         Form1->Button21,
         {Form1->findChild<QPushButton*>("Button17"), Form1->findChild<QPushButton*>("Button18"),
          Form1->findChild<QPushButton*>("Button19")},
         "40"},
    };
    bool first = true;
    for (const auto& e : experiments) {
        settle(Form1);
        for (QPushButton* load : e.loads) {
            press(load);
            hookelab::PhotoWindow* photo = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* p = qobject_cast<hookelab::PhotoWindow*>(w); p && p->isVisible())
                    photo = p;
            }
            if (!photo)
                fail("no photo window");
            settle(photo);
            photo->close();
        }
        const QString row[] = {"1", "0,1", "0,98", "0,1", "0,125", "0,025", "40,8", "2"};
        for (int col = 0; col < 8; ++col) {
            e.grid->setCellText(col, 0, row[col]);
            e.grid->setCellText(col, 1, row[col]);
        }
        e.grid->setCellText(6, 1, QString::fromLatin1(e.second));
        if (first) {
            // A bad cell first: the error box, then the corrected table.
            e.grid->setCellText(7, 1, QStringLiteral("2.5"));
            pressExpectingBox(e.check);
            e.grid->setCellText(7, 1, QStringLiteral("2,5"));
            first = false;
        }
        press(e.check);
        settle(Form1);
        press(e.next);
    }
    settle(Form1);
    if (Form1->PageControl1->activePageIndex() != 8)
        fail("not on the last page");
    std::printf("walkthrough: reached the last page\n");
    std::fflush(stdout);
    Form1->close(); // ends the program, as the student closing the window
}

} // namespace

int main(int, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QLocale::setDefault(QLocale(QLocale::Russian)); // the tables' comma, whatever the machine's
    QTimer::singleShot(0, walk);
    return hookelab::runLab(app);
}
