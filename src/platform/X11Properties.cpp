/*
 * Reads and writes X11 window properties over XCB. Each reader sends its request and waits at once
 * for the reply, so it costs a round trip; a failed request gives a null reply, which becomes an
 * empty or NONE result. frameExtents and addStates are built on internAtom and propertyValues.
 * Writes are only queued: they are neither flushed nor checked here.
 */
#include "platform/X11Properties.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace hookelab::x11 {

namespace {

// XCB hands out replies allocated with malloc, which the caller frees. The deleter is a function
// pointer, so each construction must pass &std::free.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, onlyIfExists ? 1 : 0, std::uint16_t(std::strlen(name)), name);
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> propertyValues(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type) {
    // The length is counted in 32-bit units, so at most 1024 values (4096 bytes) are read.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, 1024);
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    std::vector<std::uint32_t> values;
    // A property of another type comes back with its real type and no data, and a missing one with
    // format 0. Since the type must match exactly, asking for any type (0) would always give an
    // empty result.
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        // The value length is in bytes: 16 bytes make 4 values.
        values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

std::string propertyText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                         xcb_atom_t type) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, 1024);
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 8 || reply->type != type)
        return {};
    const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
    // The length is passed because the property's data need not end in a zero.
    std::string text(data, std::size_t(xcb_get_property_value_length(reply.get())));
    // A C string stored with its terminating zero ends there.
    if (const std::size_t end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return text;
}

xcb_window_t selectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    const ReplyPtr<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                      nullptr),
        &std::free);
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

std::optional<std::array<std::uint32_t, 4>> frameExtents(xcb_connection_t* connection,
                                                         xcb_window_t window) {
    // Asked on every move of a sizeable window: the atom, the same for the server's lifetime,
    // is looked up once per connection.
    static xcb_connection_t* knownFor = nullptr;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    // A missing atom is asked for again on each call, since another client may create it later.
    // The two statics have no lock, so calls must not run at the same time.
    if (connection != knownFor || atom == XCB_ATOM_NONE) {
        atom = internAtom(connection, "_NET_FRAME_EXTENTS", true);
        knownFor = connection;
    }
    if (atom == XCB_ATOM_NONE)
        return {};
    const std::vector<std::uint32_t> values =
        propertyValues(connection, window, atom, XCB_ATOM_CARDINAL);
    if (values.size() != 4)
        return {};
    return std::array<std::uint32_t, 4>{values[0], values[1], values[2], values[3]};
}

void addStates(xcb_connection_t* connection, xcb_window_t window,
               const std::vector<const char*>& states) {
    const xcb_atom_t property = internAtom(connection, "_NET_WM_STATE", false);
    if (property == XCB_ATOM_NONE)
        return;
    // The write below replaces the whole list, so the states already set are read first and kept.
    std::vector<std::uint32_t> held = propertyValues(connection, window, property, XCB_ATOM_ATOM);
    const std::size_t before = held.size();
    for (const char* name : states) {
        const xcb_atom_t state = internAtom(connection, name, false);
        // With A held and A and B asked for, only B is added: the list grows from 1 to 2 and is
        // written.
        if (state != XCB_ATOM_NONE && std::find(held.begin(), held.end(), state) == held.end())
            held.push_back(state);
    }
    // Nothing new means no write, and so no property change event for those who watch the window.
    if (held.size() == before)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                        std::uint32_t(held.size()), held.data());
}

void setText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
             xcb_atom_t type, const std::string& text) {
    // In format 8 the length counts bytes; the text's terminating zero is not stored.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        std::uint32_t(text.size()), text.data());
}

} // namespace hookelab::x11
