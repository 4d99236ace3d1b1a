// The page container draws the strip of its frame that its pages leave visible from pixels it
// renders once; whatever changes how the frame looks must show in that strip at once, at any
// scale (CTest runs this at 1x, at QT_SCALE_FACTOR=3 and at 1.5, where the strip's edges fall
// inside device pixels). The main window itself fills only its leftmost column, which no page
// covers.

#include "LabFixture.h"
#include "Unit1Layout.h"
#include "widgets/PageContainer.h"

#include <QBackingStore>
#include <QPainter>
#include <QSet>
#include <QStyleOptionTabWidgetFrame>
#include <QTest>

#include <algorithm>

using namespace hookelab;

namespace {

// What a whole repaint of `window` puts into its backing store, everything first painted over
// in red so that anything left out shows; `opaque` are the opaque widgets on view, which a
// repaint of the window alone takes to be up to date.
QImage repaintedStore(QWidget* window, const QList<QWidget*>& opaque) {
    // Above 1 the painted image is one over the store's pixels, made again as a paint begins.
    const auto store = [window] {
        return dynamic_cast<QImage*>(window->backingStore()->paintDevice());
    };
    if (!store())
        return {};
    store()->fill(Qt::red);
    for (QWidget* widget : opaque)
        widget->update();
    window->repaint();
    return store()->convertToFormat(QImage::Format_ARGB32);
}

// A window like the main one, at its size: a button-face background and the container sticking
// out of it at the top and the right, so only a strip on the left and at the bottom shows its
// frame.
struct Frame {
    QWidget window;
    PageContainer* container;
    QWidget* page;

    Frame() {
        window.setBackgroundRole(QPalette::Button);
        window.setAutoFillBackground(true);
        window.resize(layout::kClientWidth, layout::kClientHeight);
        container = new PageContainer(&window, pageArea());
        container->setGeometry(layout::kContainerX, layout::kContainerY, layout::kContainerWidth,
                               layout::kContainerHeight);
        page = container->addPage(QStringLiteral("TabSheet1"));
        window.show();
    }

    static QRect pageArea() {
        return {layout::kPageAreaX, layout::kPageAreaY, layout::kPageAreaWidth,
                layout::kPageAreaHeight};
    }

    // The window as drawn the plain way: its background, then the whole frame over it.
    QImage plain() const {
        const qreal ratio = window.devicePixelRatioF();
        QImage image(window.size() * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(window.palette().color(QPalette::Button));
        QPainter painter(&image);
        painter.translate(container->pos());
        QStyleOptionTabWidgetFrame option;
        option.initFrom(container);
        option.rect = pageArea().adjusted(-2, -2, 2, 2);
        option.shape = QTabBar::RoundedNorth;
        container->style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, container);
        return image;
    }

    // The pixels of the window outside its page, in device pixels; at a fractional scale the
    // page's edges fall inside device pixels, which the page draws over in part.
    QList<QRgb> strip(const QImage& image) const {
        const qreal ratio = window.devicePixelRatioF();
        const QRect pageArea = QRectF(QPointF(page->mapTo(&window, QPoint(0, 0))) * ratio,
                                      QSizeF(page->size()) * ratio)
                                   .toAlignedRect();
        QList<QRgb> pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!pageArea.contains(x, y))
                    pixels.append(image.pixel(x, y));
        return pixels;
    }

    QList<QRgb> shown() {
        return strip(window.grab().toImage().convertToFormat(QImage::Format_ARGB32));
    }

    // The same as a whole repaint puts it into the window's backing store, where at a whole
    // scale the container writes the strip's pixels straight, without a painter.
    QList<QRgb> painted() { return strip(repaintedStore(&window, {container, page})); }
};

} // namespace

class PageContainerFrameTest : public QObject {
    Q_OBJECT
private slots:
    void stripIsTheFrameOverTheWindowBackground() {
        Frame f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QCOMPARE(f.shown(), f.strip(f.plain()));
        QCOMPARE(f.painted(), f.strip(f.plain()));
        // Some of it is the frame's own colour, not only the window's background.
        const QRgb background = f.window.palette().color(QPalette::Button).rgb();
        const QList<QRgb> pixels = f.shown();
        QVERIFY(
            std::any_of(pixels.cbegin(), pixels.cend(), [&](QRgb p) { return p != background; }));
    }

    void stripFollowsChangesOfLook() {
        Frame f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QCOMPARE(f.shown(), f.strip(f.plain())); // rendered once here

        QPalette palette = f.window.palette();
        palette.setColor(QPalette::Button, QColor(200, 30, 30));
        palette.setColor(QPalette::Window, QColor(30, 200, 30));
        palette.setColor(QPalette::Dark, QColor(30, 30, 200));
        f.window.setPalette(palette);
        QCOMPARE(f.shown(), f.strip(f.plain()));
        QCOMPARE(f.painted(), f.strip(f.plain()));

        f.container->setFocus();
        QTRY_VERIFY(f.container->hasFocus());
        QCOMPARE(f.shown(), f.strip(f.plain()));
        QCOMPARE(f.painted(), f.strip(f.plain()));

        f.container->setEnabled(false);
        QCOMPARE(f.shown(), f.strip(f.plain()));
        QCOMPARE(f.painted(), f.strip(f.plain()));
    }

    void mainWindowShowsItsBackgroundInTheLeftmostColumn() {
        testing::startLab();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // As grabbed, and as a whole repaint puts it into the backing store, where the window
        // fills it straight, without a painter.
        const auto column = [] {
            const QImage shot = Form1->grab().toImage();
            const QImage store = repaintedStore(Form1, {Form1->PageControl1});
            QSet<QRgb> colours;
            for (const QImage& image : {shot, store})
                for (int y = 0; y < image.height(); ++y)
                    colours.insert(image.pixel(0, y) | 0xff000000);
            if (store.height() != shot.height())
                colours.insert(0); // no backing store, or one of another size
            return colours;
        };
        for (int page : {0, 4, 5, 8}) {
            Form1->PageControl1->setActivePageIndex(page);
            QCOMPARE(column(), QSet<QRgb>{Form1->palette().color(QPalette::Button).rgb()});
        }
        QPalette palette = Form1->palette();
        palette.setColor(QPalette::Button, QColor(10, 120, 30));
        Form1->setPalette(palette);
        QCOMPARE(column(), QSet<QRgb>{QColor(10, 120, 30).rgb()});
        testing::stopLab();
    }
};

QTEST_MAIN(PageContainerFrameTest)
#include "test_page_container_frame.moc"
