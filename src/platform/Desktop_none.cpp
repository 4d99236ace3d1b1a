// The desktop where the lab knows no native calls (macOS, a build without X11): everything is
// left to Qt.

#include "platform/Desktop.h"

namespace hookelab::platform {

std::optional<FrameExtents> requestFrame(QWidget&) {
    return {};
}

std::optional<FrameExtents> toldFrame(const QWidget&) {
    return {};
}

void watchFrame(QWidget*, std::function<void()>) {}

QWindow* taskBarOwner(QWidget*) {
    return nullptr;
}

void skipTaskBar(QWidget*) {}

void setLegacyIconName(QWidget*, const QString&) {}

bool messageBoxesCopyText() {
    return false;
}

DisplayBuses busesOnDisplay() {
    return {};
}

} // namespace hookelab::platform
