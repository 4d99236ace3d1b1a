#pragma once
// What the window manager is told about a window beyond what Qt tells it.

class QWidget;

namespace hookelab {

// Asks the window manager to give the window no task-bar entry of its own: it belongs to the
// main window, whose entry stands for the whole lab. Called each time just before the window
// is mapped (the window manager forgets the request when the window is hidden). On X11 this is
// _NET_WM_STATE_SKIP_TASKBAR; elsewhere an owned window has no entry anyway.
void keepOffTaskBar(QWidget* window);

} // namespace hookelab
