#pragma once
// Which local sockets a D-Bus address names, and the X11 names under which an autolaunched
// session bus announces itself.

#include <string>
#include <string_view>
#include <vector>

namespace hookelab {

// One local socket a bus address names: a file path, or a name in Linux's abstract socket
// namespace; `address` is the entry as the D-Bus library takes it, naming this socket alone.
struct LocalBusSocket {
    std::string path;
    bool abstract = false;
    std::string address;
    friend bool operator==(const LocalBusSocket&, const LocalBusSocket&) = default;
};

// The local sockets a D-Bus address list names, in its order (the D-Bus library tries them in
// that order too): `unix:path=…`, `unix:abstract=…` and `unix:runtime=yes` (the socket `bus` in
// runtimeDir, none where runtimeDir is empty). Values are %-escaped. Entries of other transports
// (tcp, autolaunch, launchd, …), server-only ones (`unix:dir=`, `unix:tmpdir=`), and malformed
// ones are left out.
std::vector<LocalBusSocket> localBusSockets(std::string_view addresses,
                                            std::string_view runtimeDir);

// The address entry of a socket file: `unix:path=` with the path %-escaped where needed.
std::string unixPathAddress(std::string_view path);

// The X11 selection whose owner holds the address of the session bus the D-Bus library
// autolaunched for this user and machine (in the owner window's `_DBUS_SESSION_BUS_ADDRESS`).
std::string autolaunchSelectionName(std::string_view user, std::string_view machineId);

} // namespace hookelab
