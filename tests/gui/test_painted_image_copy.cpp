// The thin strips along the main window's edges are written straight into the image a painter
// paints on. Where they are, the pixels must be exactly those QPainter gives, inside the paint's
// clip only; where anything would make QPainter draw otherwise, nothing is written and QPainter
// draws.

#include "widgets/PaintedImageCopy.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <functional>

using namespace hookelab;

namespace {

// Which of the two calls a case goes through: Fill tests fillOnPaintedImage against fillRect, Copy
// tests copyStripOntoPaintedImage against drawImage.
enum class Strip { Fill, Copy };

// A different colour at every pixel, so that any pixel written in the wrong place shows.
QImage patterned(QSize size, QImage::Format format, int seed) {
    QImage image(size, format);
    // Red wraps past 255 from column 37 on, but steps of 7 do not repeat within 256 columns, so at
    // this test's 40 columns red alone still tells the column, and green tells the row.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgb((x * 7 + seed) & 0xFF, (y * 5) & 0xFF, (x + y + seed) & 0xFF));
    return image;
}

// One state of painter and target, run once for each Strip. Fill takes its pixels from `colour`,
// and Copy takes them from a patterned source.
struct Case {
    QImage::Format format;
    QRegion systemClip;
    std::function<void(QPainter&)> setUp; // anything the painter is given before drawing
    QRgb colour;
    // Read for Copy alone; a fill gets its translucency from the alpha of `colour`.
    bool translucentSource;
};

} // namespace

// Lets Strip be a column of the test data, which Qt Test stores by metatype.
Q_DECLARE_METATYPE(Strip)

class PaintedImageCopyTest : public QObject {
    Q_OBJECT
private:
    // Must hold both rectangles below: the target reaches column 6 and row 26, the source column 4
    // and row 25.
    static constexpr QSize kSize{40, 30};
    static inline const QRect kTarget{3, 2, 4, 25}; // a strip of 4 pixels by 25 rows
    static inline const QRect kSource{1, 1, 4, 25}; // where its pixels come from
    // addRows picks these by position, so a case put in the middle shifts the indexes there. In
    // the third, the clip's two rectangles cover columns 3 and 4 of the target on every row and
    // column 6 on rows 10 to 14 only; column 5 must stay untouched.
    static inline const QList<Case> kCases = [] {
        const QRegion whole(0, 0, kSize.width(), kSize.height());
        const auto none = [](QPainter&) {};
        const QRgb opaque = qRgb(12, 200, 99);
        const auto rgb = QImage::Format_RGB32;
        const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
        return QList<Case>{
            {rgb, whole, none, opaque, false},
            {premultiplied, whole, none, opaque, false},
            {rgb, QRegion(0, 0, 5, 30) + QRegion(6, 10, 30, 5), none, opaque, false},
            {rgb, whole, [](QPainter& p) { p.setClipRect(0, 0, 5, 10); }, opaque, false},
            {rgb, whole, [](QPainter& p) { p.setOpacity(0.5); }, opaque, false},
            {premultiplied, whole,
             [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, opaque,
             false},
            {premultiplied, whole, none, qRgba(12, 200, 99, 128), true},
        };
    }();

    // Adds a row for each entry of kCases; `written` says whether the direct call must accept the
    // case or refuse it.
    static void addRows(Strip strip) {
        const char* kind = strip == Strip::Fill ? "fill" : "copy";
        const auto row = [&](const char* name, int index, bool written) {
            QTest::addRow("%s, %s", kind, name) << strip << index << written;
        };
        row("one rectangle", 0, true);
        row("premultiplied target", 1, true);
        row("system clip of two rectangles", 2, true);
        row("a clip of the painter's own", 3, false);
        row("half opacity", 4, false);
        row("another composition", 5, false);
        row(strip == Strip::Fill ? "translucent colour" : "translucent source", 6, false);
    }

    // The strip drawn onto a patterned image through QPainter, or straight where `straight`.
    static QImage draw(Strip strip, const Case& c, bool straight, bool* written) {
        QImage image = patterned(kSize, c.format, 1);
        QImage source = patterned(kSize, c.format, 2);
        // This pixel lies inside kSource and would land at (4, 6) of the target. Its colour parts
        // do not exceed its alpha, as a premultiplied pixel requires.
        if (c.translucentSource)
            source.setPixel(2, 5, qRgba(10, 10, 10, 10));
        // Without a system clip the direct fill refuses, so every case would count as not written.
        image.paintEngine()->setSystemClip(c.systemClip);
        QPainter painter(&image);
        c.setUp(painter);
        // `written` is set in this branch only, so the QPainter way may be given null.
        if (straight) {
            *written = strip == Strip::Fill
                           ? fillOnPaintedImage(painter, kTarget, c.colour)
                           : copyStripOntoPaintedImage(painter, source, kSource, kTarget.topLeft());
        } else if (strip == Strip::Fill) {
            // fromRgba keeps the alpha, which QColor's constructor from a QRgb would drop.
            painter.fillRect(kTarget, QColor::fromRgba(c.colour));
        } else {
            painter.drawImage(kTarget.topLeft(), source, kSource);
        }
        return image;
    }

private slots:
    void writesWhatQPainterWouldOrNothing_data() {
        QTest::addColumn<Strip>("strip");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("written");
        addRows(Strip::Fill);
        addRows(Strip::Copy);
    }

    // An accepted case must match QPainter's image over the whole picture, not just in the strip;
    // a refused one must leave the pattern as it was, since a partial write before refusing would
    // be painted over a second time.
    void writesWhatQPainterWouldOrNothing() {
        QFETCH(Strip, strip);
        QFETCH(int, index);
        QFETCH(bool, written);
        const Case& c = kCases.at(index);
        bool wrote = false;
        const QImage straight = draw(strip, c, true, &wrote);
        QCOMPARE(wrote, written);
        if (written)
            QCOMPARE(straight, draw(strip, c, false, nullptr));
        else
            QCOMPARE(straight, patterned(kSize, c.format, 1));
    }

    void needsASystemClipOnImagesAndPixmaps() {
        QImage image = patterned(kSize, QImage::Format_RGB32, 1);
        {
            // The inner scope ends the painter before the image is compared.
            QPainter painter(&image);
            QVERIFY(!fillOnPaintedImage(painter, kTarget, qRgb(1, 2, 3)));
        }
        QCOMPARE(image, patterned(kSize, QImage::Format_RGB32, 1));
        QPixmap pixmap(kSize);
        pixmap.fill(Qt::white);
        pixmap.paintEngine()->setSystemClip(QRegion(0, 0, 40, 30));
        QPainter painter(&pixmap);
        // A raster pixmap paints on an image of its own, which may be written too.
        QVERIFY(fillOnPaintedImage(painter, kTarget, qRgb(1, 2, 3)));
    }

    // The tested rectangle is (2, 2, 4, 25). At 2, moved by (3, 4), its corner goes to (7, 8) and
    // its size doubles to 8 by 50. An empty QRect means refused: at 1.5 the height would be 37.5,
    // while "stretched" and "turned" are refused even though their edges fall on whole pixels.
    void wholeDevicePixels_data() {
        QTest::addColumn<QTransform>("device");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("at 1, moved") << QTransform::fromTranslate(3, -2) << QRect(5, 0, 4, 25);
        QTest::newRow("at 2, moved") << QTransform(2, 0, 0, 2, 3, 4) << QRect(3 + 4, 4 + 4, 8, 50);
        QTest::newRow("at 1.5") << QTransform::fromScale(1.5, 1.5) << QRect();
        QTest::newRow("below 1") << QTransform::fromScale(0.9, 0.9) << QRect();
        QTest::newRow("moved by a fraction") << QTransform::fromTranslate(0.5, 0) << QRect();
        QTest::newRow("stretched") << QTransform::fromScale(2, 1) << QRect();
        QTest::newRow("turned") << QTransform().rotate(90) << QRect();
    }

    void wholeDevicePixels() {
        QFETCH(QTransform, device);
        QFETCH(QRect, expected);
        // The pixels are left unset, as only the painter's transform matters here.
        QImage image(kSize, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setWorldTransform(device);
        // Qualified because the test method of the same name hides the function.
        QCOMPARE(hookelab::wholeDevicePixels(painter, QRect(2, 2, 4, 25)), expected);
    }
};

// Makes the application object that QPixmap needs.
QTEST_MAIN(PaintedImageCopyTest)
#include "test_painted_image_copy.moc"
