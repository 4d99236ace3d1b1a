// The desktop on Windows: Qt tells the frame with the window's geometry and sets what the task
// bar reads; only a window's task-bar button needs a word of the lab's own.

#include "platform/Desktop.h"

#include <QGuiApplication>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace hookelab::platform {

namespace {

// The hidden window a photo window is owned by: one per window, going with it.
QWindow* hiddenOwner(QWidget* window) {
    const QString name = QStringLiteral("TaskBarOwner");
    for (QObject* child : window->children()) {
        if (auto* owner = qobject_cast<QWindow*>(child); owner && owner->objectName() == name)
            return owner;
    }
    auto* owner = new QWindow;
    owner->setObjectName(name);
    static_cast<QObject*>(owner)->setParent(window); // not a window parent: a QObject one
    owner->create();
    return owner;
}

} // namespace

std::optional<FrameExtents> requestFrame(QWidget&) {
    return {};
}

std::optional<FrameExtents> toldFrame(const QWidget&) {
    return {};
}

void watchFrame(QWidget*, std::function<void()>) {}

// An owned window has no task-bar button, but is held above its owner, so the window is owned by
// a hidden window of its own instead of the main window. Not on Qt's other platforms (offscreen).
QWindow* taskBarOwner(QWidget* window) {
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return hiddenOwner(window);
    return nullptr;
}

void skipTaskBar(QWidget*) {}

void setLegacyIconName(QWidget*, const QString&) {}

bool messageBoxesCopyText() {
    return true;
}

DisplayBuses busesOnDisplay() {
    return {};
}

} // namespace hookelab::platform
