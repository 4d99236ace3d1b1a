#include "LabApplication.h"
#include "SessionBus.h"

#include <QApplication>

int main(int, char** argv) {
    // Only the program's own name reaches Qt: no argument changes what the lab does.
    int qtArgc = 1;
    char fallbackName[] = "hookelab";
    char* qtArgv[] = {argv && argv[0] ? argv[0] : fallbackName, nullptr};
    hookelab::useOnlyARunningSessionBus();
    QApplication app(qtArgc, qtArgv);
    return hookelab::runLab(app);
}
