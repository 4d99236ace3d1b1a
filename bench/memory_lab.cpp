// The lab's peak resident memory once every page has been shown, every photo window opened and
// the magnifier held on every photo, so that every built-in picture has been decoded (each
// exactly once) and painted.
// Prints the peak, the decoded pictures' bytes and the sizes of the windows it had open (for the
// baseline to open as many); with --phases also the resident memory after each step (to stderr).

#include "LabApplication.h"
#include "LabSteps.h"
#include "PhotoWindow.h"
#include "Unit10.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "widgets/PageContainer.h"

#include <QTimer>

#include <cstring>

namespace {

bool g_phases = false;

void mark(const char* phase) {
    if (g_phases)
        std::fprintf(stderr, "%-28s VmRSS %7ld KiB  VmHWM %7ld KiB\n", phase,
                     bench::statusKiB("VmRSS"), bench::statusKiB("VmHWM"));
}

void visitEverything() {
    bench::visitEveryPageAndPhoto([](const QString& step) { mark(qPrintable(step)); });
    QCoreApplication::processEvents();
    bench::useTheMagnifierOnEveryPhoto();
    mark("magnifier used on every photo");
    // Taken before the checks below, which look pictures up and list the resources themselves.
    const long peak = bench::statusKiB("VmHWM");
    bench::requireDecoded([](const QString&) { return true; });
    bench::requireNoFileDecodedTwice();
    // Every decoded picture the store keeps, the magnifier's among them.
    const long long bytes = hookelab::PictureStore::instance().keptBytes();
    // The baseline opens a window of each size shown here.
    QStringList windows{QStringLiteral("%1x%2").arg(Form1->width()).arg(Form1->height())};
    for (const hookelab::PhotoWindow* window : bench::photoWindows())
        windows << QStringLiteral("%1x%2").arg(window->width()).arg(window->height());
    std::printf("peak_kib %ld picture_bytes %lld windows %s\n", peak, bytes,
                qPrintable(windows.join(QLatin1Char(' '))));
    bench::endNow();
}

} // namespace

int main(int argc, char** argv) {
    g_phases = argc > 1 && std::strcmp(argv[1], "--phases") == 0;
    hookelab::LabStartHooks hooks;
    hooks.afterStep = [](const char* step) {
        if (std::strcmp(step, "main window shown") != 0)
            mark(step);
    };
    hooks.run = [](QApplication& app) {
        QTimer::singleShot(0, visitEverything);
        return app.exec();
    };
    return hookelab::startLab(argv, hooks);
}
