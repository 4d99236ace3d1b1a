#include "SessionBus.h"

#include <string>

#if defined(__unix__) && !defined(__APPLE__)
#include <cstdlib>
#include <sys/stat.h>
#endif

namespace hookelab {

void useOnlyARunningSessionBus() {
#if defined(__unix__) && !defined(__APPLE__)
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat socket {};
        if (stat((std::string(runtime) + "/bus").c_str(), &socket) == 0 && S_ISSOCK(socket.st_mode))
            return; // the D-Bus library finds this one itself
    }
    // An address of no known transport: every connection fails at once, without a program
    // started or a socket made.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
#endif
}

} // namespace hookelab
