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
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Runs `action`; the first modal message box it opens is read and closed with OK.
SeenBox answerBox(const std::function<void()>& action);

} // namespace hookelab::testing
