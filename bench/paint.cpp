// Painting, as the screen gets it: a whole-window repaint() of the main window on each page and
// of each photo window, against the floor a stock Qt program has for the same frame.
//
// A page's baseline is a window of the main window's size, flags and style that draws the
// page's pictures at their places itself (filling only what they leave uncovered) and holds the
// page's controls made of stock Qt widgets at the same places, with the same texts and fonts:
// QLabel, QPushButton, QGroupBox with QRadioButtons, QTableWidget. A photo window's baseline is
// a window of its size that draws its photo scaled once beforehand.
// Cases are named <figure>/lab/<case> and <figure>/baseline/<case> so the script pairs them.

#include "LabSteps.h"
#include "PhotoWindow.h"
#include "Unit1.h"
#include "core/ScaleToFit.h"
#include "widgets/Magnifier.h"
#include "widgets/PageContainer.h"
#include "widgets/PictureControl.h"
#include "widgets/PictureStore.h"
#include "widgets/QuestionGroup.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using hookelab::PictureStore;

struct Picture {
    QRect area; // the part of the window the picture covers
    QPoint at;  // where the picture's top-left corner lies
    const QImage* image;
};

// Draws its pictures and fills with the window's background only what they leave uncovered.
class PictureWindow : public QWidget {
public:
    PictureWindow(QWidget* like, std::vector<Picture> pictures)
        : QWidget(nullptr, like->windowFlags()), m_pictures(std::move(pictures)) {
        setFixedSize(like->size());
        setFont(like->font());
        setBackgroundRole(like->backgroundRole());
        setAttribute(Qt::WA_OpaquePaintEvent);
        QRegion covered;
        for (const Picture& p : m_pictures)
            covered += p.area;
        m_uncovered = QRegion(rect()) - covered;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : m_uncovered & event->region())
            painter.fillRect(r, palette().brush(backgroundRole()));
        for (const Picture& p : m_pictures) {
            const QRect r = p.area & event->rect();
            if (!r.isEmpty())
                painter.drawImage(r.topLeft(), *p.image, r.translated(-p.at));
        }
    }

private:
    std::vector<Picture> m_pictures;
    QRegion m_uncovered;
};

// The page's controls as stock widgets on `window`, at the lab's places (shifted by `origin`).
void addStockControls(QWidget* page, QWidget* window, QPoint origin) {
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect at = control->geometry().translated(origin);
        QWidget* stock = nullptr;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            auto* s = new QLabel(label->text(), window);
            s->setTextFormat(Qt::PlainText);
            s->setAlignment(label->alignment());
            stock = s;
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            stock = new QPushButton(button->text(), window);
        } else if (auto* group = qobject_cast<hookelab::QuestionGroup*>(control)) {
            auto* box = new QGroupBox(group->question(), window);
            for (int i = 0; i < group->count(); ++i) {
                auto* radio = new QRadioButton(group->answers().at(i), box);
                radio->setGeometry(group->optionButton(i)->geometry());
            }
            stock = box;
        } else if (auto* grid = qobject_cast<hookelab::StringGrid*>(control)) {
            auto* table = new QTableWidget(grid->rowCount(), grid->colCount(), window);
            table->horizontalHeader()->hide();
            table->verticalHeader()->hide();
            table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            table->setFrameStyle(grid->frameStyle());
            for (int col = 0; col < grid->colCount(); ++col)
                table->setColumnWidth(col, grid->columnWidth(col));
            for (int row = 0; row < grid->rowCount(); ++row)
                table->setRowHeight(row, grid->rowHeight(row));
            table->setCurrentCell(0, 0);
            stock = table;
        }
        if (!stock)
            continue;
        stock->setFont(control->font());
        stock->setEnabled(control->isEnabled());
        stock->setGeometry(at);
    }
}

std::unique_ptr<QWidget> pageBaseline(int index) {
    QWidget* page = Form1->PageControl1->page(index);
    const QPoint origin = page->mapTo(Form1, QPoint(0, 0));
    std::vector<Picture> pictures;
    for (hookelab::PictureControl* control :
         page->findChildren<hookelab::PictureControl*>(Qt::FindDirectChildrenOnly)) {
        const QImage* image = &PictureStore::instance().image(control->picturePath());
        const QPoint at = control->pos() + origin;
        const QRect area = QRect(at, image->size()) & QRect(at, control->size()) &
                           QRect(origin, page->size()) & Form1->rect();
        pictures.push_back({area, at, image});
    }
    auto window = std::make_unique<PictureWindow>(Form1, std::move(pictures));
    addStockControls(page, window.get(), origin);
    return window;
}

std::unique_ptr<QWidget> photoBaseline(hookelab::PhotoWindow* lab, QImage& scaled) {
    const auto* control = static_cast<hookelab::PictureControl*>(lab->Image1);
    const QImage& photo = PictureStore::instance().image(control->picturePath());
    const hookelab::Size fit =
        hookelab::scaleToFit(photo.width(), photo.height(), control->width(), control->height());
    scaled = photo.scaled(fit.width, fit.height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QPoint at = control->mapTo(lab, QPoint(0, 0));
    const QRect area = QRect(at, scaled.size()) & QRect(at, control->size()) & lab->rect();
    return std::make_unique<PictureWindow>(lab, std::vector<Picture>{{area, at, &scaled}});
}

// A repaint of everything the window shows, as after it was covered. Qt's repaint() of a
// window alone leaves out its opaque children (it takes them to be up to date) and paints its
// other children with it, so the opaque widgets on view are marked too: then the window
// repaints and flushes once and each widget paints once.
void repaintWhole(QWidget* window, const QList<QWidget*>& onView) {
    for (QWidget* widget : onView)
        widget->update();
    window->repaint();
}

QList<QWidget*> widgetsOnView(QWidget* window) {
    QList<QWidget*> onView;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->window() == window && widget->isVisible() &&
            (widget->testAttribute(Qt::WA_OpaquePaintEvent) || widget->autoFillBackground()))
            onView.append(widget);
    return onView;
}

void repaintLoop(benchmark::State& state, QWidget* window) {
    const QList<QWidget*> onView = widgetsOnView(window);
    for (auto _ : state) {
        repaintWhole(window, onView);
        benchmark::ClobberMemory();
    }
}

std::vector<std::unique_ptr<QWidget>> g_baselines;
std::vector<std::unique_ptr<QImage>> g_scaled;

QWidget* keep(std::unique_ptr<QWidget> window) {
    window->show();
    bench::waitUntilExposed(window.get());
    window->repaint();
    g_baselines.push_back(std::move(window));
    return g_baselines.back().get();
}

void registerPage(int index) {
    const std::string name = "page" + std::to_string(index + 1);
    QWidget* baseline = keep(pageBaseline(index));
    benchmark::RegisterBenchmark(("paint/lab/" + name).c_str(), [index](benchmark::State& state) {
        Form1->PageControl1->setActivePageIndex(index);
        Form1->repaint();
        repaintLoop(state, Form1);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("paint/baseline/" + name).c_str(), [baseline](
                                                                         benchmark::State& state) {
        repaintLoop(state, baseline);
    })->Unit(benchmark::kMicrosecond);
}

void registerPhoto(hookelab::PhotoWindow* window) {
    const std::string name = window->objectName().toStdString();
    g_scaled.push_back(std::make_unique<QImage>());
    QWidget* baseline = keep(photoBaseline(window, *g_scaled.back()));
    benchmark::RegisterBenchmark(("photo/lab/" + name).c_str(), [window](benchmark::State& state) {
        repaintLoop(state, window);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("photo/baseline/" + name).c_str(), [baseline](
                                                                         benchmark::State& state) {
        repaintLoop(state, baseline);
    })->Unit(benchmark::kMicrosecond);
}

// A stock lens: a child widget of the magnifier's size and mask that follows the mouse and draws
// the photo around it three times larger with one smooth drawImage() from the same pixels.
class StockLens : public QWidget {
public:
    StockLens(QWidget* window, hookelab::PictureControl* photo, const QImage* pixels)
        : QWidget(window), m_photo(photo), m_pixels(pixels) {
        resize(hookelab::Magnifier::kWidth, hookelab::Magnifier::kHeight);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), hookelab::Magnifier::kCorner,
                               hookelab::Magnifier::kCorner);
        setMask(QRegion(outline.toFillPolygon().toPolygon()));
        const QSize size = PictureStore::instance().headerSize(photo->picturePath());
        const hookelab::Size fit =
            hookelab::scaleToFit(size.width(), size.height(), photo->width(), photo->height());
        m_shown = QSize(fit.width, fit.height);
        hide();
    }
    void follow(QPoint at) {
        m_focus = at;
        move(m_photo->mapTo(parentWidget(), at) - QPoint(width() / 2, height() / 2));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double perShownX = double(m_pixels->width()) / m_shown.width();
        const double perShownY = double(m_pixels->height()) / m_shown.height();
        const double zoom = hookelab::Magnifier::kZoom;
        const QRectF source((m_focus.x() + 0.5 - width() / 2.0 / zoom) * perShownX,
                            (m_focus.y() + 0.5 - height() / 2.0 / zoom) * perShownY,
                            width() / zoom * perShownX, height() / zoom * perShownY);
        painter.drawImage(QRectF(rect()), *m_pixels, source);
    }

private:
    hookelab::PictureControl* m_photo;
    const QImage* m_pixels;
    QSize m_shown;
    QPoint m_focus;
};

std::vector<std::unique_ptr<StockLens>> g_lenses;

// The mouse held down on a photo and moved back and forth by a few pixels, each move painted
// and flushed, against the stock lens following the same moves in the same window.
void registerMagnifier(hookelab::PhotoWindow* window) {
    const std::string name = window->objectName().toStdString();
    auto* photo = static_cast<hookelab::PictureControl*>(window->Image1);
    const QImage* pixels =
        &PictureStore::instance().sharpest(photo->picturePath(), window->devicePixelRatioF()).image;
    g_lenses.push_back(std::make_unique<StockLens>(window, photo, pixels));
    StockLens* lens = g_lenses.back().get();
    static const QPoint kAt[] = {{180, 300}, {186, 306}};
    const auto paintNow = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    };
    const auto send = [photo](QEvent::Type type, QPoint at, Qt::MouseButton button,
                              Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), photo->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(photo, &event);
    };
    benchmark::RegisterBenchmark(("magnifier/lab/" + name).c_str(), [send, paintNow](
                                                                        benchmark::State& state) {
        send(QEvent::MouseButtonPress, kAt[0], Qt::LeftButton, Qt::LeftButton);
        paintNow();
        int i = 0;
        for (auto _ : state) {
            send(QEvent::MouseMove, kAt[++i % 2], Qt::NoButton, Qt::LeftButton);
            paintNow();
        }
        send(QEvent::MouseButtonRelease, kAt[i % 2], Qt::LeftButton, Qt::NoButton);
        paintNow();
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("magnifier/baseline/" + name).c_str(),
                                 [lens, paintNow](benchmark::State& state) {
                                     lens->follow(kAt[0]);
                                     lens->show();
                                     lens->raise();
                                     paintNow();
                                     int i = 0;
                                     for (auto _ : state) {
                                         lens->follow(kAt[++i % 2]);
                                         paintNow();
                                     }
                                     lens->hide();
                                     paintNow();
                                 })
        ->Unit(benchmark::kMicrosecond);
}

// What a window's whole repaint put into its backing store, to look at (--dump DIR).
void dump(QWidget* window, const QString& file) {
    repaintWhole(window, widgetsOnView(window));
    window->screen()->grabWindow(window->winId()).save(file);
}

// Everything decoded and every window shown and painted once before anything is timed; then
// either the dump or the timed runs, in place of the program's event loop.
int measure(int argc, char** argv) {
    bench::visitEveryPageAndPhoto([](const QString&) {});
    bench::requireDecoded([](const QString&) { return true; });
    for (int i = 0; i < Form1->PageControl1->pageCount(); ++i)
        registerPage(i);
    for (hookelab::PhotoWindow* window : bench::photoWindows())
        registerPhoto(window);
    registerMagnifier(Form4);
    QCoreApplication::processEvents();
    if (argc == 3 && qstrcmp(argv[1], "--dump") == 0) {
        const QDir out(QString::fromLocal8Bit(argv[2]));
        out.mkpath(QStringLiteral("."));
        for (int i = 0; i < Form1->PageControl1->pageCount(); ++i) {
            Form1->PageControl1->setActivePageIndex(i);
            dump(Form1, out.filePath(QStringLiteral("lab-page%1.png").arg(i + 1)));
            dump(g_baselines[std::size_t(i)].get(),
                 out.filePath(QStringLiteral("baseline-page%1.png").arg(i + 1)));
        }
        // The magnifier held on "Рис3", as the backing store holds it and as grab() renders it.
        auto* photo = Form4->Image1;
        const QPointF at(253, 400);
        QMouseEvent press(QEvent::MouseButtonPress, at, photo->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(photo, &press);
        dump(Form4, out.filePath(QStringLiteral("lab-magnifier.png")));
        Form4->grab().save(out.filePath(QStringLiteral("lab-magnifier-grab.png")));
        QMouseEvent release(QEvent::MouseButtonRelease, at, photo->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(photo, &release);
        int n = 0;
        for (hookelab::PhotoWindow* window : bench::photoWindows()) {
            dump(window, out.filePath(QStringLiteral("lab-%1.png").arg(window->objectName())));
            dump(g_baselines[std::size_t(Form1->PageControl1->pageCount() + n++)].get(),
                 out.filePath(QStringLiteral("baseline-%1.png").arg(window->objectName())));
        }
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    g_lenses.clear();
    g_baselines.clear();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    hookelab::LabStartHooks hooks;
    hooks.run = [&](QApplication&) { return measure(argc, argv); };
    return hookelab::startLab(argv, hooks);
}
