#pragma once
// What every GUI test of the lab needs: the lab's windows, fresh for each case, the controls
// found by name as a student meets them, and modal boxes answered from a timer.

#include "LabApplication.h"
#include "PhotoWindow.h"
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

// The nine photo windows in the answer key's order, each with the load button that opens it.
inline constexpr const char* kPhotoWindows[9][2] = {
    {"Button5", "Form2"},  {"Button8", "Form3"},  {"Button9", "Form4"},
    {"Button14", "Form5"}, {"Button13", "Form6"}, {"Button12", "Form7"},
    {"Button17", "Form8"}, {"Button18", "Form9"}, {"Button19", "Form10"}};

// Turns to the button's experiment page, clicks the load button and waits for its window.
PhotoWindow* openPhotoWindow(const char* button, const QString& form);

} // namespace hookelab::testing
