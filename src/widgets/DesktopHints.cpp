#include "DesktopHints.h"

#include <QGuiApplication>
#include <QWidget>

#if HOOKELAB_HAVE_XCB
#include "X11Properties.h"

#include <algorithm>
#endif

namespace hookelab {

#if HOOKELAB_HAVE_XCB

void keepOffTaskBar(QWidget* window) {
    auto* x11App = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11App || !x11App->connection())
        return;
    xcb_connection_t* connection = x11App->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = x11::internAtom(connection, "_NET_WM_STATE", false);
    const xcb_atom_t skip = x11::internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR", false);
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    // Before the window is mapped, its state is a property the client writes; Qt adds its own
    // states to what it finds there when it maps the window.
    std::vector<std::uint32_t> states = x11::propertyValues(connection, id, state, XCB_ATOM_ATOM);
    if (std::find(states.begin(), states.end(), skip) != states.end())
        return;
    states.push_back(skip);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        std::uint32_t(states.size()), states.data());
    xcb_flush(connection);
}

#else

void keepOffTaskBar(QWidget*) {}

#endif

} // namespace hookelab
