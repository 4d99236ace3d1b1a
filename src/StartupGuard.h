#pragma once
// The program's start without a display: Qt's platform plugin cannot start and Qt aborts with
// a page of plugin notes. The guard holds Qt's messages back while the application object is
// made; if the platform fails, it prints one clear line and ends the program with exit code 1.
// Once the application stands, the messages held back go on to Qt's handler as usual.

#include <QtGlobal>

namespace hookelab {

class StartupGuard {
public:
    StartupGuard();
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    // The application object is made: hand the held messages on and stop holding.
    void started();
};

} // namespace hookelab
