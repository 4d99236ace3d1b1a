#include "DesktopHints.h"

#include "platform/Desktop.h"

#include <QWidget>
#include <QWindow>

namespace hookelab {

void keepOffTaskBar(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    // Qt makes a top-level widget with a parent transient for the parent's window.
    handle->setTransientParent(platform::taskBarOwner(window));
    platform::skipTaskBar(window);
}

void labelTaskBarEntry(QWidget* window, const QString& label) {
    window->setWindowIconText(label); // Qt writes _NET_WM_ICON_NAME only
    platform::setLegacyIconName(window, label);
}

} // namespace hookelab
