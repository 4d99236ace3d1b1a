#include "ErrorGuard.h"

#include "core/MessageText.h"

#include <QApplication>
#include <QMessageBox>

namespace hookelab {

namespace {

ErrorObserver g_observer = nullptr;

// Long enough for any message of the lab's own, short enough that the box fits a screen.
constexpr std::size_t kMaxShownChars = 160;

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

void reportErrorLater(const QString& message) {
    notifyErrorObserver(message);
    QMetaObject::invokeMethod(
        qApp, [message] { showErrorBox(message); }, Qt::QueuedConnection);
}

void showErrorBox(const QString& message) noexcept {
    try {
        const std::string text = elideMiddle(boxMessage(message.toStdString()), kMaxShownChars);
        QMessageBox box(QMessageBox::Critical, applicationTitleText(), QString::fromStdString(text),
                        QMessageBox::Ok, QApplication::activeWindow());
        box.setObjectName(QStringLiteral("ErrorBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
        // Nothing sensible is left to show; the program carries on.
    }
}

} // namespace hookelab
