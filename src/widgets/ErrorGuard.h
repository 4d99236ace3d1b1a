#pragma once
// The one guard around every handler: an error that escapes a handler is shown in the lab's
// error box and the program carries on. No exception ever unwinds through Qt's code.

#include "core/LabError.h"

#include <QString>

#include <exception>
#include <utility>

namespace hookelab {

// The application title: the executable's file name as the lab shows it in error boxes.
QString applicationTitleText();

// The modal error box: the message (with its full stop), the application title as caption,
// the stop icon and one OK button.
void showErrorBox(const QString& message) noexcept;

// Called for every error the guard catches, before the box is shown (tests watch it).
using ErrorObserver = void (*)(const QString& message);
void setErrorObserver(ErrorObserver observer);
void notifyErrorObserver(const QString& message) noexcept;

// For errors met where no box may open (while painting): the box comes up from the event loop
// as soon as the current event is done.
void reportErrorLater(const QString& message);

template <class Handler> void runGuarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const LabError& error) {
        const QString message = QString::fromStdString(error.message());
        notifyErrorObserver(message);
        showErrorBox(message);
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        notifyErrorObserver(message);
        showErrorBox(message);
    } catch (...) {
        notifyErrorObserver(QStringLiteral("Unknown error"));
        showErrorBox(QStringLiteral("Unknown error"));
    }
}

} // namespace hookelab
