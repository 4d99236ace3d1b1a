// A bus that takes every connection and never answers: listens on a local socket and reads
// nothing. With --autolaunched it also announces itself on the X display as the D-Bus library's
// autolaunched session bus for this user does; with --on-root-window, as the accessibility bus
// on the root window. Prints "ready" once it listens, and runs until it is ended.
//
//   silent_bus SOCKET [--autolaunched | --on-root-window]

#include "core/BusAddress.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.c_str()),
        nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

void setText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
             const std::string& text) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_STRING, 8,
                        std::uint32_t(text.size()), text.data());
}

std::string machineId() {
    for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        std::ifstream in(file);
        std::string id;
        if (in >> id)
            return id;
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: silent_bus SOCKET [--autolaunched | --on-root-window]\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string mode = argc > 2 ? argv[2] : "";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ::unlink(path.c_str());
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 64) != 0) {
        std::perror("silent_bus");
        return 1;
    }
    xcb_connection_t* connection = nullptr;
    if (!mode.empty()) {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "silent_bus: no display\n");
            return 1;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const std::string busAddress = hookelab::unixPathAddress(path);
        if (mode == "--autolaunched") {
            // An unmapped window of ours owns the selection and holds the address.
            const xcb_window_t window = xcb_generate_id(connection);
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
            setText(connection, window, atom(connection, "_DBUS_SESSION_BUS_ADDRESS"), busAddress);
            const passwd* user = ::getpwuid(::getuid());
            const std::string selection =
                hookelab::autolaunchSelectionName(user ? user->pw_name : "", machineId());
            xcb_set_selection_owner(connection, window, atom(connection, selection),
                                    XCB_CURRENT_TIME);
        } else if (mode == "--on-root-window") {
            setText(connection, screen->root, atom(connection, "AT_SPI_BUS"), busAddress);
        } else {
            std::fprintf(stderr, "silent_bus: unknown option %s\n", mode.c_str());
            return 2;
        }
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::vector<int> taken;
    for (;;) {
        const int peer = ::accept(listener, nullptr, nullptr);
        if (peer >= 0)
            taken.push_back(peer); // held open, never read, never answered
    }
}
