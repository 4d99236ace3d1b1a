#pragma once
// What the lab's bench executables share: the program's own start-up steps, and the built-in
// pictures with their decode counts.

#include "BenchSupport.h"
#include "LabApplication.h"
#include "PhotoWindow.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "core/PictureDensity.h"
#include "widgets/PageContainer.h"
#include "widgets/PictureStore.h"

#include <QApplication>
#include <QDirIterator>
#include <QMouseEvent>
#include <QStringList>
#include <QWindow>

#include <array>

namespace bench {

// Every built-in picture, page pictures and photos alike, by the path the windows ask for it
// by; the double-size files are the same pictures for denser screens.
inline QStringList labPictures() {
    QStringList paths;
    for (const char* dir : {":/pages", ":/photos"}) {
        QDirIterator it(QString::fromLatin1(dir), {QStringLiteral("*.jpg")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QLatin1String("@2x")))
                paths << path;
        }
    }
    paths.sort();
    return paths;
}

// The screen's density, which decides the file each picture is decoded from.
inline double screenRatio() {
    return qApp->devicePixelRatio();
}

// The file a picture is decoded from at the screen's density.
inline QString decodedFile(const QString& path) {
    return hookelab::pictureDecoding({1, 1}, screenRatio(), true).doubleSource
               ? hookelab::PictureStore::doubleSizePath(path)
               : path;
}

// Runs the event loop until the window is on the screen, so that a repaint really paints.
inline void waitUntilExposed(QWidget* window) {
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The lab's photo windows, Form2 … Form10.
inline std::array<hookelab::PhotoWindow*, 9> photoWindows() {
    return {Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10};
}

// Shows and paints every page, then opens and paints every photo window; `after` is called with
// a short name of each step once it is painted.
template <class Step> void visitEveryPageAndPhoto(Step after) {
    waitUntilExposed(Form1);
    for (int i = 0; i < Form1->PageControl1->pageCount(); ++i) {
        Form1->PageControl1->setActivePageIndex(i);
        Form1->repaint();
        after(QStringLiteral("page %1 shown").arg(i + 1));
    }
    for (hookelab::PhotoWindow* window : photoWindows()) {
        window->showPhoto();
        waitUntilExposed(window);
        window->repaint();
        after(window->objectName() + QStringLiteral(" shown"));
    }
}

// Holds the left button on each open photo window's photo, moves the mouse a little and lets
// go, as a student reading the ruler through the magnifier does.
inline void useTheMagnifierOnEveryPhoto() {
    for (hookelab::PhotoWindow* window : photoWindows()) {
        QWidget* photo = window->Image1;
        const QPointF at(180, 300), next(186, 306);
        QMouseEvent press(QEvent::MouseButtonPress, at, photo->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(photo, &press);
        QCoreApplication::processEvents();
        QMouseEvent move(QEvent::MouseMove, next, photo->mapToGlobal(next), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(photo, &move);
        QCoreApplication::processEvents();
        QMouseEvent release(QEvent::MouseButtonRelease, next, photo->mapToGlobal(next),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(photo, &release);
        QCoreApplication::processEvents();
    }
}

// Fails the run where any file has been decoded more than once, or where, above a ratio of 1,
// a photo's own file has been decoded at all (every picture there comes from its double-size
// file, and the magnifier draws from the same pixels).
inline void requireNoFileDecodedTwice() {
    for (const QString& path : labPictures()) {
        const hookelab::PictureStore& store = hookelab::PictureStore::instance();
        const QString twice = hookelab::PictureStore::doubleSizePath(path);
        const bool dense = decodedFile(path) == twice;
        if (store.decodeCount(path) > (dense ? 0 : 1) || store.decodeCount(twice) > 1) {
            std::fprintf(stderr, "%s decoded %d times, %s %d times\n", qPrintable(path),
                         store.decodeCount(path), qPrintable(twice), store.decodeCount(twice));
            endNow(1);
        }
    }
}

// Fails the run unless exactly the pictures `decoded` accepts have been decoded, each once.
template <class Predicate> void requireDecoded(Predicate decoded) {
    for (const QString& path : labPictures()) {
        const int count = hookelab::PictureStore::instance().decodeCount(decodedFile(path));
        if (count != (decoded(path) ? 1 : 0)) {
            std::fprintf(stderr, "%s decoded %d times\n", qPrintable(path), count);
            endNow(1);
        }
    }
}

} // namespace bench
