#pragma once
// The desktop's buses, which Qt uses for the accessibility bridge (screen readers): the session
// bus, and the accessibility bus a screen reader listens on.

namespace hookelab {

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
// AT_SPI_BUS_ADDRESS or on the X display that does not answer is dropped likewise.
void chooseDesktopBuses();

} // namespace hookelab
