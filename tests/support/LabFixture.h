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
    QString text;    // as shown on screen
    QString message; // as screen readers get it: always the whole message
    QWidget* parent = nullptr;
    QRect frame;    // the box with its window frame
    QRect workArea; // the available area of its screen
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Runs `action`; the first modal message box it opens is read and closed with OK.
SeenBox answerBox(const std::function<void()>& action);

// The text of a box without what only arranges it on screen: the bidi isolates and the
// zero-width break chances around a quote.
QString withoutLayoutMarks(const QString& shown);

} // namespace hookelab::testing
