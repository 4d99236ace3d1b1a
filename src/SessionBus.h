#pragma once
// The desktop's session bus, which Qt uses for the accessibility bridge (screen readers).

namespace hookelab {

// Where the desktop runs a session bus (its address in DBUS_SESSION_BUS_ADDRESS, or the socket
// at $XDG_RUNTIME_DIR/bus), Qt connects to it as usual. Where none runs, the D-Bus library would
// start one ("autolaunch": it runs dbus-launch, which leaves a bus daemon running after the lab
// has ended and writes its address under ~/.dbus); this marks the bus as absent instead, so the
// lab starts no program and writes nothing. Called before the application object is made.
void useOnlyARunningSessionBus();

} // namespace hookelab
