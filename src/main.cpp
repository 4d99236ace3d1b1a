#include "LabApplication.h"
#include "ScreenFit.h"
#include "SessionBus.h"
#include "StartupGuard.h"

#include <QApplication>

int main(int, char** argv) {
    // Only the program's own name reaches Qt: no argument changes what the lab does.
    int qtArgc = 1;
    char fallbackName[] = "hookelab";
    char* qtArgv[] = {argv && argv[0] ? argv[0] : fallbackName, nullptr};
    hookelab::chooseDesktopBuses(); // before Qt connects to any of them
    hookelab::StartupGuard guard;   // no display: one line and exit code 1, not Qt's abort
    // At a lower scale where the main window would not fit the screen's work area.
    const std::unique_ptr<QApplication> app = hookelab::createFittedApplication(qtArgc, qtArgv);
    guard.started();
    return hookelab::runLab(*app);
}
