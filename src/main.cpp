#include "LabApplication.h"
#include "StartupGuard.h"

#include <QApplication>

int main(int, char** argv) {
    // Only the program's own name reaches Qt: no argument changes what the lab does.
    int qtArgc = 1;
    char fallbackName[] = "hookelab";
    char* qtArgv[] = {argv && argv[0] ? argv[0] : fallbackName, nullptr};
    hookelab::StartupGuard guard; // no display: one line and exit code 1, not Qt's abort
    QApplication app(qtArgc, qtArgv);
    guard.started();
    return hookelab::runLab(app);
}
