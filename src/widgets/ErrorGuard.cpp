#include "ErrorGuard.h"

#include "ErrorBox.h"
#include "core/MessageText.h"

#include <QApplication>
#include <QPointer>

namespace hookelab {

namespace {

ErrorObserver g_observer = nullptr;
QPointer<QWidget> g_labWindow;

// The window a box opens over: the active one if it is the lab's, else the lab's main window.
QWidget* boxParent() {
    QWidget* active = QApplication::activeWindow();
    if (!g_labWindow)
        return active;
    for (QWidget* w = active; w; w = w->parentWidget()) {
        if (w == g_labWindow)
            return active;
    }
    return g_labWindow;
}

void exec(const BoxMessage& message) noexcept {
    try {
        ErrorBox box(message, boxParent());
        box.exec();
    } catch (...) {
        // Nothing sensible is left to show; the program carries on.
    }
}

} // namespace

QString applicationTitleText() {
    return QString::fromStdString(
        applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

void setErrorObserver(ErrorObserver observer) {
    g_observer = observer;
}

void notifyErrorObserver(const QString& message) noexcept {
    if (g_observer)
        g_observer(message);
}

void setLabWindow(QWidget* window) {
    g_labWindow = window;
}

void reportErrorLater(const QString& message) {
    notifyErrorObserver(message);
    QMetaObject::invokeMethod(
        qApp, [message] { showErrorBox(message); }, Qt::QueuedConnection);
}

void reportErrorLater(const LabError& error) {
    notifyErrorObserver(QString::fromStdString(error.message()));
    QMetaObject::invokeMethod(
        qApp, [error] { showErrorBox(error); }, Qt::QueuedConnection);
}

void showErrorBox(const QString& message) noexcept {
    try {
        exec({message.toStdString(), {}, {}, false});
    } catch (...) {
        // Not even the message could be copied; the program carries on.
    }
}

void showErrorBox(const std::exception& error) noexcept {
    try {
        exec({error.what(), {}, {}, false});
    } catch (...) {
        // Not even the message could be copied; the program carries on.
    }
}

void showErrorBox(const LabError& error) noexcept {
    try {
        const std::string& text = error.message();
        if (!error.hasQuote()) {
            exec({text, {}, {}, false});
            return;
        }
        exec({text.substr(0, error.quoteBegin()),
              text.substr(error.quoteBegin(), error.quoteSize()),
              text.substr(error.quoteBegin() + error.quoteSize()), true});
    } catch (...) {
        // Not even the message could be copied; the program carries on.
    }
}

} // namespace hookelab
