#pragma once
// What every GUI test of the lab needs: the lab's windows, fresh for each case, the controls
// found by name as a student meets them, and modal boxes answered from a timer.

#include "LabApplication.h"
#include "Unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <functional>

namespace hookelab::testing {

// Sets up the application's look once and creates the ten windows; shows the main window.
void startLab();
// Ends the windows and the experiments' results.
void stopLab();

template <class T = QWidget> T* find(const char* name) {
    T* widget = Form1->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control named %s", name);
    return widget;
}

int pageIndex();
QWidget* focused();

struct SeenBox {
    bool shown = false;
    QString title;
    QString text;      // as shown on screen
    QStringList lines; // as drawn, each line read from its left edge to its right one
    QString message;   // as screen readers get it: always the whole message
    QString copied;    // what Ctrl+C in the box put on the clipboard, where asked for
    QWidget* parent = nullptr;
    QRect frame;                                  // the box with its window frame
    QRect workArea;                               // the available area of its screen
    QMessageBox::Icon icon = QMessageBox::NoIcon; // Critical where it shows the stop icon
    QMessageBox::StandardButtons buttons;
};

// Runs `action`; the first error box it opens is read (with Ctrl+C pressed in it first, if
// `copy`) and closed with OK.
SeenBox answerBox(const std::function<void()>& action, bool copy = false);

} // namespace hookelab::testing
