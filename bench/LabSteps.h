#pragma once
// What the lab's bench executables share: the program's own start-up steps, and the built-in
// pictures with their decode counts.

#include "BenchSupport.h"
#include "LabApplication.h"
#include "Unit1.h"
#include "widgets/PictureStore.h"

#include <QApplication>
#include <QDirIterator>
#include <QStringList>
#include <QWindow>

namespace bench {

// Every built-in JPEG, page pictures and photos alike.
inline QStringList labPictures() {
    QStringList paths;
    for (const char* dir : {":/pages", ":/photos"}) {
        QDirIterator it(QString::fromLatin1(dir), {QStringLiteral("*.jpg")}, QDir::Files);
        while (it.hasNext())
            paths << it.next();
    }
    paths.sort();
    return paths;
}

// Runs the event loop until the window is on the screen, so that a repaint really paints.
inline void waitUntilExposed(QWidget* window) {
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Fails the run unless exactly the pictures `decoded` accepts have been decoded, each once.
template <class Predicate> void requireDecoded(Predicate decoded) {
    for (const QString& path : labPictures()) {
        const int count = hookelab::PictureStore::instance().decodeCount(path);
        if (count != (decoded(path) ? 1 : 0)) {
            std::fprintf(stderr, "%s decoded %d times\n", qPrintable(path), count);
            endNow(1);
        }
    }
}

} // namespace bench
