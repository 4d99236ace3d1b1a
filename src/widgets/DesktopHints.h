#pragma once
// What the window manager is told about a window beyond what Qt tells it.

class QString;
class QWidget;

namespace hookelab {

// A photo window is the lab's, not the main window's: it has no task-bar entry of its own and
// is stacked freely, so that the main window can be brought over it. Called each time just
// before the window is mapped (an X window manager forgets the request when the window is
// hidden).
// - X11: _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, and no WM_TRANSIENT_FOR (a
//   transient is held above its main window and minimised with it); Qt already puts every
//   window of the lab in one window group under one client leader.
// - Windows: an owned window has no task-bar button, but is held above its owner, so the window
//   is owned by a hidden window of its own instead of the main window.
void keepOffTaskBar(QWidget* window);

// Gives the window's task-bar entry its own label where the platform lets it differ from the
// caption: on X11 the icon name (WM_ICON_NAME and _NET_WM_ICON_NAME). Elsewhere the task bar
// shows the caption.
void labelTaskBarEntry(QWidget* window, const QString& label);

} // namespace hookelab
