#pragma once
// The few X11 window properties the lab reads and writes itself, where Qt tells or sets nothing.
// Only in the X11 build.

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hookelab::x11 {

// The server's atom for `name`; XCB_ATOM_NONE on error, or where the server has no such atom
// yet and `onlyIfExists` asks it not to make one.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists);

// The 32-bit values of a window's property of that type; empty where it is not set so.
std::vector<std::uint32_t> propertyValues(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type);

// A window's 8-bit property of that type, as text; empty where it is not set so.
std::string propertyText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                         xcb_atom_t type);

// The window that owns the selection; XCB_WINDOW_NONE where none does.
xcb_window_t selectionOwner(xcb_connection_t* connection, xcb_atom_t selection);

// The frame the window manager has set on the window (_NET_FRAME_EXTENTS): left, right, top,
// bottom; none where it has not.
std::optional<std::array<std::uint32_t, 4>> frameExtents(xcb_connection_t* connection,
                                                         xcb_window_t window);

// Adds the atoms to the window's _NET_WM_STATE, as a client may before it maps the window.
void addStates(xcb_connection_t* connection, xcb_window_t window,
               const std::vector<const char*>& states);

// Sets an 8-bit text property of the window, replacing what it held.
void setText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
             xcb_atom_t type, const std::string& text);

} // namespace hookelab::x11
