// Where the desktop has no D-Bus (Windows, macOS) Qt connects to no bus, so there is none to
// choose.

#include "platform/Desktop.h"

namespace hookelab::platform {

void chooseDesktopBuses() {}

} // namespace hookelab::platform
