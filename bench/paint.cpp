// Painting: a full repaint of each page of the main window and of each photo window, rendered
// into an image of the backing store's format, against Qt drawing only the picture that
// covers it: QPainter::drawImage of the decoded page picture at its place, and for a photo
// QImage::scaled without smoothing to the fitted size, then drawImage.
// Cases are named <figure>/lab/<case> and <figure>/baseline/<case> so the script pairs them.

#include "LabSteps.h"
#include "PhotoWindow.h"
#include "ScaleToFit.h"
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
#include "widgets/PageContainer.h"
#include "widgets/PictureControl.h"
#include "widgets/PictureStore.h"
#include "widgets/ScaledPictureControl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using hookelab::PictureStore;

// The page's pictures, bottom first: the one covering the page and any drawn over it.
QList<hookelab::PictureControl*> pagePictures(QWidget* page) {
    return page->findChildren<hookelab::PictureControl*>(Qt::FindDirectChildrenOnly);
}

void registerPage(int index) {
    const std::string name = "page" + std::to_string(index + 1);
    benchmark::RegisterBenchmark(("paint/lab/" + name).c_str(), [index](benchmark::State& state) {
        Form1->PageControl1->setActivePageIndex(index);
        QWidget* page = Form1->PageControl1->page(index);
        QImage target(page->size(), QImage::Format_RGB32);
        for (auto _ : state) {
            page->render(&target);
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("paint/baseline/" + name).c_str(), [index](
                                                                         benchmark::State& state) {
        QWidget* page = Form1->PageControl1->page(index);
        QList<QPair<QPoint, const QImage*>> pictures;
        for (const hookelab::PictureControl* control : pagePictures(page))
            pictures.append(
                {control->pos(), &PictureStore::instance().image(control->picturePath())});
        QImage target(page->size(), QImage::Format_RGB32);
        for (auto _ : state) {
            QPainter painter(&target);
            for (const auto& [at, picture] : pictures)
                painter.drawImage(at, *picture);
            painter.end();
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
}

void registerPhoto(hookelab::PhotoWindow* window) {
    const std::string name = window->objectName().toStdString();
    benchmark::RegisterBenchmark(("paint/lab/" + name).c_str(), [window](benchmark::State& state) {
        QImage target(window->size(), QImage::Format_RGB32);
        for (auto _ : state) {
            window->render(&target);
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("paint/baseline/" + name).c_str(), [window](
                                                                         benchmark::State& state) {
        const auto* control = static_cast<hookelab::ScaledPictureControl*>(window->Image1);
        const QImage& photo = PictureStore::instance().image(control->picturePath());
        const hookelab::Size fit = hookelab::scaleToFit(photo.width(), photo.height(),
                                                        control->width(), control->height());
        const QPoint at = control->mapTo(window, QPoint(0, 0));
        QImage target(window->size(), QImage::Format_RGB32);
        for (auto _ : state) {
            const QImage scaled =
                photo.scaled(fit.width, fit.height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            QPainter painter(&target);
            painter.drawImage(at, scaled);
            painter.end();
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    hookelab::setUpApplication(app);
    hookelab::createLabWindows();
    Form1->show();
    // Everything decoded and every window shown and painted once before anything is timed.
    bench::visitEveryPageAndPhoto([](const QString&) {});
    bench::requireDecoded([](const QString&) { return true; });
    for (int i = 0; i < Form1->PageControl1->pageCount(); ++i)
        registerPage(i);
    for (hookelab::PhotoWindow* window : bench::photoWindows())
        registerPhoto(window);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hookelab::destroyLabWindows();
    return 0;
}
