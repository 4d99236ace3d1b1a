#pragma once
// The one guard around every handler: an error that escapes a handler is shown in the lab's
// error box and the program carries on. No exception ever unwinds through Qt's code.

#include "core/LabError.h"

#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace hookelab {

// The application title: the executable's file name as the lab shows it in error boxes.
QString applicationTitleText();

// The modal error box: the message (with its full stop), the application title as caption,
// the stop icon and one OK button. It opens over the active lab window, else over the lab's
// main window, and always fits the screen's work area: a message too long for it is shortened
// in its middle on screen only. Its accessible text is always the whole message.
void showErrorBox(const QString& message) noexcept;
// The same for an error of the lab's rules: the text it quotes is shown apart from the rest.
void showErrorBox(const LabError& error) noexcept;
// The same for any other error, with its what() as the message.
void showErrorBox(const std::exception& error) noexcept;

// The window error boxes belong to when no lab window is active (nullptr: none).
void setLabWindow(QWidget* window);

// Called for every error the guard catches, before the box is shown (tests watch it).
using ErrorObserver = void (*)(const QString& message);
void setErrorObserver(ErrorObserver observer);
void notifyErrorObserver(const QString& message) noexcept;

// For errors met where no box may open (while painting): the box comes up from the event loop
// as soon as the current event is done.
void reportErrorLater(const QString& message);
void reportErrorLater(const LabError& error);

template <class Handler> void runGuarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const LabError& error) {
        notifyErrorObserver(QString::fromStdString(error.message()));
        showErrorBox(error);
    } catch (const std::exception& error) {
        notifyErrorObserver(QString::fromUtf8(error.what()));
        showErrorBox(error);
    } catch (...) {
        notifyErrorObserver(QStringLiteral("Unknown error"));
        showErrorBox(QStringLiteral("Unknown error"));
    }
}

} // namespace hookelab
