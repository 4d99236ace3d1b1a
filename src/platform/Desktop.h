#pragma once
// What the lab asks of the desktop beyond what Qt offers: the window manager's frame, the
// task-bar hints and the desktop's buses. Each platform has its own file behind this header
// (Desktop_x11.cpp, Desktop_win.cpp, Desktop_none.cpp; SessionBus_unix.cpp, SessionBus_none.cpp),
// chosen by CMake; nothing outside this directory talks to X11, Windows or D-Bus directly.

#include "core/WorkAreaFit.h"

#include <functional>
#include <optional>
#include <string>

class QString;
class QWidget;
class QWindow;

namespace hookelab::platform {

// The frame the window manager would give the window, asked before it is shown (X11:
// _NET_REQUEST_FRAME_EXTENTS on the unmapped window), in device pixels; none where the window
// manager does not answer or the platform has no such request.
std::optional<FrameExtents> requestFrame(QWidget& window);

// The frame the window manager has set on the window (X11: _NET_FRAME_EXTENTS), in device
// pixels; none where it has set none or the platform does not tell it apart from the geometry.
std::optional<FrameExtents> toldFrame(const QWidget& window);

// Calls `changed` whenever the window manager sets a new frame on the window, until the window
// goes. Does nothing where the platform tells the frame with the window's geometry.
void watchFrame(QWidget* window, std::function<void()> changed);

// The window a window without a task-bar entry of its own is made transient for: on Windows a
// hidden window of its own (an owned window has no task-bar button); elsewhere none.
QWindow* taskBarOwner(QWidget* window);

// Asks the window manager for no task-bar or pager entry for the window, before it is mapped
// (X11: _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER).
void skipTaskBar(QWidget* window);

// Sets the older icon-name property that some task bars read instead of Qt's (X11:
// WM_ICON_NAME).
void setLegacyIconName(QWidget* window, const QString& label);

// Whether the platform's message boxes copy their whole text with Ctrl+C (Windows).
bool messageBoxesCopyText();

// What the display says of the desktop's buses, read before Qt connects to it (X11).
struct DisplayBuses {
    std::string autolaunchedSession; // the address of an autolaunched session bus
    std::string accessibility;       // the accessibility bus address on the root window
};
DisplayBuses busesOnDisplay();

// Picks the buses Qt will connect to while the first window is made, before the application
// object exists. Qt connects to them without any time limit, so a bus that takes a connection and
// never answers would keep the lab from ever showing; here each is first asked the opening of a
// connection, given a short time, and only a bus that answers is handed to Qt.
//
// The session bus is the one DBUS_SESSION_BUS_ADDRESS names; without it, the socket at
// $XDG_RUNTIME_DIR/bus, and then a bus the D-Bus library once autolaunched for this user on the X
// display, found as that library finds it (the owner of an X selection holds its address). Where
// none answers, the bus is marked as absent: the D-Bus library would otherwise autolaunch one (it
// runs dbus-launch, which leaves a daemon running after the lab has ended and writes under
// ~/.dbus), and the lab starts no program and writes nothing. An accessibility bus named in
// AT_SPI_BUS_ADDRESS or on the X display that does not answer is dropped likewise. Does nothing
// where the desktop has no D-Bus (Windows, macOS).
void chooseDesktopBuses();

} // namespace hookelab::platform
