// The lab's start-up, timed from process start to the first frame of the title page: the
// program's own start-up, but the process ends as soon as that frame has been painted and
// flushed.
// It also fails if any picture but the title page's has been decoded by then.
//
// With --phases it prints how long each step took since main() began (to stderr), to see
// where the start-up goes; the steps are the same.

#include "LabApplication.h"
#include "LabSteps.h"
#include "widgets/LabFonts.h"
#include "widgets/PageContainer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cstring>

namespace {

QElapsedTimer g_clock;
bool g_phases = false;

void mark(const char* phase) {
    if (g_phases)
        std::fprintf(stderr, "%-34s %7.2f ms\n", phase, double(g_clock.nsecsElapsed()) / 1e6);
}

class FirstFrame : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == Form1 && !m_seen) {
            m_seen = true;
            mark("first paint event");
            // Runs after this paint pass (the page's controls and the flush) is done.
            QTimer::singleShot(0, [] {
                mark("first frame painted and flushed");
                if (Form1->PageControl1->activePageIndex() != 0)
                    bench::endNow(1);
                bench::requireDecoded([](const QString& path) {
                    return path == QLatin1String(":/pages/Image1.jpg");
                });
                bench::endNow();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv) {
    g_clock.start();
    g_phases = argc > 1 && std::strcmp(argv[1], "--phases") == 0;
    FirstFrame firstFrame;
    hookelab::LabStartHooks hooks;
    hooks.afterStep = [&](const char* step) {
        mark(step);
        if (std::strcmp(step, "QApplication") == 0 && g_phases) {
            // The first step of setting up the look, on its own (it runs once only).
            hookelab::registerLabFonts();
            mark("fonts registered");
        } else if (std::strcmp(step, "ten windows created") == 0) {
            // On the application, installed after the lab's own filters and so asked first:
            // below ratio 1 the main window's paint event goes no further than those.
            QCoreApplication::instance()->installEventFilter(&firstFrame);
        }
    };
    return hookelab::startLab(argv, hooks);
}
