// Pictures on screens with more (or fewer) device pixels than logical ones: which file is
// decoded at which scale, and that the picture covers exactly its logical rectangle.

#include "TestJpeg.h"
#include "core/JpegDecoder.h"
#include "core/LabError.h"
#include "core/PictureDensity.h"
#include "core/ScaleToFit.h"
#include "widgets/PictureControl.h"
#include "widgets/PictureStore.h"
#include "widgets/ScaledPictureControl.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace hookelab;

namespace {

constexpr QRgb kUnder = 0xFF123456; // what lies beneath a control in the rendered image

struct TestFile {
    QString key;
    testjpeg::Bytes jpeg;
};

// Registers a colour picture of the given size under key.
TestFile registered(const QString& key, QSize size, std::uint32_t seed) {
    TestFile file{key, testjpeg::encode(testjpeg::pattern(size.width(), size.height(), 3, seed),
                                        size.width(), size.height())};
    PictureStore::instance().registerBytes(
        key,
        QByteArray(reinterpret_cast<const char*>(file.jpeg.data()), qsizetype(file.jpeg.size())));
    return file;
}

// A picture and its double-size file, both registered, under a key unique to the test row.
struct PicturePair {
    TestFile own;
    TestFile twice;
};

PicturePair registeredPair(const QString& name, QSize size) {
    const QString key =
        QStringLiteral("test:/density/%1/%2.jpg").arg(name, QTest::currentDataTag());
    return {registered(key, size, 11), registered(PictureStore::doubleSizePath(key), size * 2, 29)};
}

// The widget as painted onto an image of the given density, over kUnder.
QImage renderAt(QWidget& widget, double ratio) {
    QImage image(int(std::ceil(widget.width() * ratio)), int(std::ceil(widget.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kUnder);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QImage decodedAt(const testjpeg::Bytes& jpeg, int eighths) {
    const DecodedImage d = decodeJpeg(jpeg.data(), jpeg.size(), eighths);
    QImage image(d.width, d.height, QImage::Format_RGB32);
    for (int y = 0; y < d.height; ++y)
        std::copy(d.row(y), d.row(y) + d.width, reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

// The device pixels a picture of the given logical size covers: the painter rounds the edges
// of the rectangle it maps an image onto.
QSize covers(QSize logical, double ratio) {
    return {qRound(logical.width() * ratio), qRound(logical.height() * ratio)};
}

// Fails at the first pixel of `shown` inside `area` (device pixels) that differs from
// `expected` at the same place, or outside it that is not kUnder (or `fill`, within `filled`).
void compareDevicePixels(const QImage& shown, const QImage& expected, QSize area, QSize filled = {},
                         QRgb fill = kUnder) {
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const bool inside = x < area.width() && y < area.height();
            const bool inFilled = x < filled.width() && y < filled.height();
            const QRgb want = inside ? expected.pixel(x, y) : inFilled ? fill : kUnder;
            if (shown.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shown.pixel(x, y), 8, 16, QChar('0'))
                                     .arg(want, 8, 16, QChar('0'))));
        }
    }
}

class ProbeScaled : public ScaledPictureControl {
public:
    using ScaledPictureControl::scaledPhoto;
    using ScaledPictureControl::ScaledPictureControl;
};

} // namespace

class TestDenseScreens : public QObject {
    Q_OBJECT
private slots:
    void pictureComesAtTheDensity_data();
    void pictureComesAtTheDensity();
    void betweenEighthsIsResampledToCover_data();
    void betweenEighthsIsResampledToCover();
    void belowOneTheDecoderScalesDown_data();
    void belowOneTheDecoderScalesDown();
    void followsThePaintersScale();
    void belowOneIsScaledDownSmoothly();
    void wrongSizedDoubleFileIsNotUsed();
    void photoIsMappedFromTheSharperSource_data();
    void photoIsMappedFromTheSharperSource();
    void scaledPhotoIsKeptUntilSomethingChanges();
    void onlyThePhotoLastScaledIsKept();
    void partOfThePictureRepaintsInPlace_data();
    void partOfThePictureRepaintsInPlace();
    void builtInPicturesAtRatioOneReadOnlyTheirOwnFiles();
    void preparedPictureServesTheRatioPainted_data();
    void preparedPictureServesTheRatioPainted();
    void preparedPictureThatFailsReportsWhenAskedFor();
};

void TestDenseScreens::pictureComesAtTheDensity_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("fromDouble");
    QTest::addColumn<int>("eighths");
    QTest::newRow("1: own file as it is") << 1.0 << false << 8;
    QTest::newRow("2: double file as it is") << 2.0 << true << 8;
    QTest::newRow("1.5: double file at 6/8") << 1.5 << true << 6;
    QTest::newRow("1.25: double file at 5/8") << 1.25 << true << 5;
    QTest::newRow("3: double file at 12/8") << 3.0 << true << 12;
}

// Where an eighth gives the density, the screen's pixels are the decoder's, one to one.
void TestDenseScreens::pictureComesAtTheDensity() {
    QFETCH(double, ratio);
    QFETCH(bool, fromDouble);
    QFETCH(int, eighths);
    const QSize size(40, 24);
    const PicturePair files = registeredPair(QStringLiteral("exact"), size);
    QWidget parent;
    parent.resize(56, 32);
    PictureControl control(files.own.key, &parent);
    control.setGeometry(0, 0, 56, 32); // larger than the picture: the rest shows beneath

    const QImage shown = renderAt(parent, ratio);
    const QImage expected = decodedAt(fromDouble ? files.twice.jpeg : files.own.jpeg, eighths);
    const Size device = deviceSize({size.width(), size.height()}, ratio);
    QCOMPARE(expected.size(), QSize(device.width, device.height));
    compareDevicePixels(shown, expected, covers(size, ratio));
    QCOMPARE(PictureStore::instance().decodeCount(files.own.key), fromDouble ? 0 : 1);
    QCOMPARE(PictureStore::instance().decodeCount(files.twice.key), fromDouble ? 1 : 0);

    renderAt(parent, ratio); // kept: no second decoding
    QCOMPARE(PictureStore::instance().decodeCount(fromDouble ? files.twice.key : files.own.key), 1);
}

void TestDenseScreens::betweenEighthsIsResampledToCover_data() {
    QTest::addColumn<double>("ratio");
    QTest::newRow("1.1") << 1.1;
    QTest::newRow("4/3") << 4 / 3.0;
    QTest::newRow("5") << 5.0;
}

// At any density the picture covers its logical rectangle and no more.
void TestDenseScreens::betweenEighthsIsResampledToCover() {
    QFETCH(double, ratio);
    const QSize size(40, 24);
    const PicturePair files = registeredPair(QStringLiteral("between"), size);
    QWidget parent;
    parent.resize(56, 32);
    PictureControl control(files.own.key, &parent);
    control.setGeometry(0, 0, 56, 32);

    const QImage shown = renderAt(parent, ratio);
    const StoredPicture& stored = PictureStore::instance().picture(files.own.key, ratio);
    QCOMPARE(stored.size, size);
    QCOMPARE(stored.image.devicePixelRatio(), ratio);
    const Size device = deviceSize({size.width(), size.height()}, ratio);
    QCOMPARE(stored.image.size(), QSize(device.width, device.height));
    compareDevicePixels(shown, stored.image, covers(size, ratio));
}

void TestDenseScreens::belowOneTheDecoderScalesDown_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("eighths");
    QTest::addColumn<QSize>("device");
    QTest::newRow("0.75: 6/8") << 0.75 << 6 << QSize(30, 18);
    QTest::newRow("0.5: 4/8") << 0.5 << 4 << QSize(20, 12);
    QTest::newRow("0.8: 7/8, resampled") << 0.8 << 7 << QSize(32, 20);
}

// Below 1 the own file, never the double one, at the decoder's scale where it gives the size.
void TestDenseScreens::belowOneTheDecoderScalesDown() {
    QFETCH(double, ratio);
    QFETCH(int, eighths);
    QFETCH(QSize, device);
    const PicturePair files = registeredPair(QStringLiteral("below"), QSize(40, 24));
    const StoredPicture& stored = PictureStore::instance().picture(files.own.key, ratio);
    QCOMPARE(stored.size, QSize(40, 24));
    QCOMPARE(stored.image.size(), device);
    QCOMPARE(stored.image.devicePixelRatio(), ratio);
    QImage decoded = decodedAt(files.own.jpeg, eighths);
    decoded.setDevicePixelRatio(ratio);
    if (decoded.size() == device)
        QCOMPARE(stored.image.convertToFormat(QImage::Format_RGB32), decoded);
    QCOMPARE(PictureStore::instance().decodeCount(files.own.key), 1);
    QCOMPARE(PictureStore::instance().decodeCount(files.twice.key), 0);
}

// Below 1 the picture follows the painter: where it scales (Qt 6.8), the picture is decoded
// smaller and covers its logical rectangle in the image's device pixels; where it draws as at 1
// (Qt 6.4), the picture's own pixels are shown one to one, as on an ordinary screen.
void TestDenseScreens::followsThePaintersScale() {
    const PicturePair files = registeredPair(QStringLiteral("unscaled"), QSize(40, 24));
    QWidget parent;
    parent.resize(40, 24);
    PictureControl control(files.own.key, &parent);
    control.setGeometry(parent.rect());
    QImage shown(40, 24, QImage::Format_RGB32);
    shown.setDevicePixelRatio(0.75);
    shown.fill(kUnder);
    QPainter painter(&shown);
    const double painterScale = painter.deviceTransform().m11();
    painter.end();
    parent.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    shown.setDevicePixelRatio(1);
    QImage expected = PictureStore::instance().picture(files.own.key, painterScale).image;
    QCOMPARE(expected.size(), covers(QSize(40, 24), painterScale));
    compareDevicePixels(shown, expected.convertToFormat(QImage::Format_RGB32), expected.size());
    QCOMPARE(PictureStore::instance().decodeCount(files.own.key), 1);
    QCOMPARE(PictureStore::instance().decodeCount(files.twice.key), 0);
}

// Below 1, rows are averaged, not dropped: one-pixel stripes become an even grey.
void TestDenseScreens::belowOneIsScaledDownSmoothly() {
    const int side = 64;
    testjpeg::Bytes stripes(std::size_t(side) * side);
    for (int y = 0; y < side; ++y)
        std::fill_n(stripes.begin() + std::ptrdiff_t(y) * side, side, y % 2 ? 255 : 0);
    const QString key = QStringLiteral("test:/density/stripes.jpg");
    const testjpeg::Bytes jpeg =
        testjpeg::encode(stripes, side, side, {.components = 1, .quality = 100});
    PictureStore::instance().registerBytes(
        key, QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size())));
    for (const double ratio : {0.8, 0.75, 0.6}) {
        const QImage& image = PictureStore::instance().picture(key, ratio).image;
        for (int y = 2; y < image.height() - 2; ++y) {
            for (int x = 2; x < image.width() - 2; ++x) {
                const int grey = qGray(image.pixel(x, y));
                if (grey < 40 || grey > 215)
                    QFAIL(qPrintable(QStringLiteral("at %1: pixel (%2, %3) is %4, a dropped row")
                                         .arg(ratio)
                                         .arg(x)
                                         .arg(y)
                                         .arg(grey)));
            }
        }
    }
}

// A double-size file that is not twice the picture is left alone: the own file serves.
void TestDenseScreens::wrongSizedDoubleFileIsNotUsed() {
    const QString key = QStringLiteral("test:/density/wrong.jpg");
    registered(key, QSize(40, 24), 3);
    registered(PictureStore::doubleSizePath(key), QSize(80, 50), 4);
    const StoredPicture& stored = PictureStore::instance().picture(key, 2);
    QCOMPARE(stored.size, QSize(40, 24));
    QCOMPARE(stored.image.size(), QSize(80, 48));
    QCOMPARE(PictureStore::instance().decodeCount(PictureStore::doubleSizePath(key)), 0);
    QCOMPARE(PictureStore::instance().decodeCount(key), 1);
}

void TestDenseScreens::photoIsMappedFromTheSharperSource_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("eighths");
    QTest::addColumn<QSize>("photoSize");
    QTest::newRow("2, photo window size") << 2.0 << 8 << QSize(482, 793);
    QTest::newRow("1.5, photo window size") << 1.5 << 6 << QSize(482, 793);
    QTest::newRow("2, short photo") << 2.0 << 8 << QSize(419, 712);
    QTest::newRow("1.25, small photo scaled up") << 1.25 << 5 << QSize(20, 30);
}

// The photo windows keep their nearest-neighbour mapping (the rows and columns an ordinary
// screen shows), now from the double-size file.
void TestDenseScreens::photoIsMappedFromTheSharperSource() {
    QFETCH(double, ratio);
    QFETCH(int, eighths);
    QFETCH(QSize, photoSize);
    const PicturePair files = registeredPair(QStringLiteral("photo"), photoSize);
    QWidget parent;
    parent.resize(372, 612);
    ScaledPictureControl control(files.own.key, &parent);
    control.setGeometry(0, 0, 369, 609);

    const QImage shown = renderAt(parent, ratio);
    const QImage source = decodedAt(files.twice.jpeg, eighths);
    const Size fit =
        scaleToFit(photoSize.width(), photoSize.height(), control.width(), control.height());
    const Size device = deviceSize(fit, ratio);
    QImage expected(device.width, device.height, QImage::Format_RGB32);
    scaleNearestDense(reinterpret_cast<const std::uint32_t*>(source.constBits()),
                      int(source.bytesPerLine() / 4),
                      {photoSize.width(), fit.width, ratio, source.width()},
                      {photoSize.height(), fit.height, ratio, source.height()},
                      reinterpret_cast<std::uint32_t*>(expected.bits()), device.width,
                      device.height, int(expected.bytesPerLine() / 4));
    // Beside the photo the control shows its window's plain background itself.
    compareDevicePixels(shown, expected, covers({fit.width, fit.height}, ratio),
                        covers(control.size(), ratio),
                        control.palette().color(control.backgroundRole()).rgb());
    QCOMPARE(PictureStore::instance().decodeCount(files.own.key), 0);
    QCOMPARE(PictureStore::instance().decodeCount(files.twice.key), 1);
}

// Repaints draw the kept photo; a new size or density scales it again, once.
void TestDenseScreens::scaledPhotoIsKeptUntilSomethingChanges() {
    const PicturePair files = registeredPair(QStringLiteral("kept"), QSize(48, 80));
    QWidget parent;
    parent.resize(40, 64);
    ProbeScaled control(files.own.key, &parent);
    control.setGeometry(0, 0, 37, 61);

    const auto scaledAfterPaint = [&](double ratio) {
        renderAt(parent, ratio);
        return control.scaledPhoto().cacheKey();
    };
    const qint64 first = scaledAfterPaint(1);
    QVERIFY(!control.scaledPhoto().isNull());
    QCOMPARE(scaledAfterPaint(1), first);
    QCOMPARE(scaledAfterPaint(1), first);

    control.resize(30, 50);
    const qint64 resized = scaledAfterPaint(1);
    QVERIFY(resized != first);
    QCOMPARE(control.scaledPhoto().size(), QSize(30, 50));
    QCOMPARE(scaledAfterPaint(1), resized);

    const qint64 dense = scaledAfterPaint(2);
    QVERIFY(dense != resized);
    QCOMPARE(control.scaledPhoto().size(), QSize(60, 100));
    QCOMPARE(control.scaledPhoto().devicePixelRatio(), 2.0);
    QCOMPARE(scaledAfterPaint(2), dense);

    const PicturePair other = registeredPair(QStringLiteral("kept-other"), QSize(48, 80));
    control.setPicturePath(other.own.key);
    const qint64 otherPhoto = scaledAfterPaint(2);
    QVERIFY(otherPhoto != dense);
    QCOMPARE(PictureStore::instance().decodeCount(other.twice.key), 1);

    // Closed, the window lets the copy go; the decoded photo stays in the store.
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(!control.scaledPhoto().isNull());
    parent.hide();
    QVERIFY(control.scaledPhoto().isNull());
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QTRY_VERIFY(!control.scaledPhoto().isNull());
    QCOMPARE(PictureStore::instance().decodeCount(other.twice.key), 1);
}

// Nine photo windows open at once hold one scaled copy between them, and each still shows its
// own photo, pixel for pixel, whether drawn from the kept copy or scaled again.
void TestDenseScreens::onlyThePhotoLastScaledIsKept() {
    const PicturePair first = registeredPair(QStringLiteral("keeper-1"), QSize(48, 80));
    const PicturePair second = registeredPair(QStringLiteral("keeper-2"), QSize(50, 76));
    QWidget parentA, parentB;
    parentA.resize(40, 64);
    parentB.resize(40, 64);
    ProbeScaled a(first.own.key, &parentA), b(second.own.key, &parentB);
    a.setGeometry(0, 0, 37, 61);
    b.setGeometry(0, 0, 37, 61);

    for (const double ratio : {1.0, 2.0}) {
        const QImage shownA = renderAt(parentA, ratio);
        QVERIFY(!a.scaledPhoto().isNull());
        const QImage shownB = renderAt(parentB, ratio);
        QVERIFY(a.scaledPhoto().isNull());
        QVERIFY(!b.scaledPhoto().isNull());
        QCOMPARE(renderAt(parentB, ratio), shownB); // from the kept copy
        QCOMPARE(renderAt(parentA, ratio), shownA); // scaled again
        QVERIFY(!a.scaledPhoto().isNull());
        QVERIFY(b.scaledPhoto().isNull());
    }
    {
        // A control that goes lets the next one keep its copy.
        ProbeScaled c(second.own.key, &parentB);
        c.setGeometry(0, 0, 37, 61);
        renderAt(parentB, 1);
    }
    renderAt(parentA, 1);
    QVERIFY(!a.scaledPhoto().isNull());
    QCOMPARE(PictureStore::instance().decodeCount(first.own.key), 1);
    QCOMPARE(PictureStore::instance().decodeCount(second.twice.key), 1);
}

void TestDenseScreens::partOfThePictureRepaintsInPlace_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("photo");
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 1.1}) {
        QTest::newRow(qPrintable(QStringLiteral("picture, %1").arg(ratio))) << ratio << false;
        QTest::newRow(qPrintable(QStringLiteral("photo, %1").arg(ratio))) << ratio << true;
    }
}

// A repaint of part of the control (under a label whose text changes, say) puts the same
// device pixels there as the whole paint: no seam, no shift by a pixel.
void TestDenseScreens::partOfThePictureRepaintsInPlace() {
    QFETCH(double, ratio);
    QFETCH(bool, photo);
    const PicturePair files = registeredPair(QStringLiteral("part"), QSize(40, 24));
    QWidget parent;
    parent.resize(40, 24);
    PictureControl plain(files.own.key, &parent);
    ScaledPictureControl scaled(files.own.key, &parent);
    PictureControl& control = photo ? scaled : plain;
    if (photo)
        plain.hide();
    else
        scaled.hide();
    control.setGeometry(parent.rect());
    const QImage whole = renderAt(parent, ratio);

    for (const QRect part : {QRect(5, 3, 11, 7), QRect(1, 1, 1, 1), QRect(17, 9, 20, 13)}) {
        // Only the part is painted, onto kUnder; every pixel it paints must be the whole's.
        QImage image(whole.size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(kUnder);
        parent.render(&image, part.topLeft(), QRegion(part), QWidget::DrawChildren);
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == kUnder)
                    continue;
                ++painted;
                if (image.pixel(x, y) != whole.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("part %1,%2 %3x%4: device pixel (%5, %6)")
                                         .arg(part.x())
                                         .arg(part.y())
                                         .arg(part.width())
                                         .arg(part.height())
                                         .arg(x)
                                         .arg(y)));
            }
        }
        QVERIFY(painted >= part.width() * part.height());
    }
}

// On an ordinary screen every page and photo decodes its own file and no double-size one.
void TestDenseScreens::builtInPicturesAtRatioOneReadOnlyTheirOwnFiles() {
    for (const char* name : {":/pages/Image3.jpg", ":/photos/ris5.jpg"}) {
        const QString path = QString::fromLatin1(name);
        QWidget parent;
        parent.resize(400, 300);
        PictureControl control(path, &parent);
        control.setGeometry(parent.rect());
        renderAt(parent, 1);
        QCOMPARE(PictureStore::instance().decodeCount(path), 1);
        QCOMPARE(PictureStore::instance().decodeCount(PictureStore::doubleSizePath(path)), 0);
        QCOMPARE(PictureStore::instance().image(path).devicePixelRatio(), 1.0);
    }
}

void TestDenseScreens::preparedPictureServesTheRatioPainted_data() {
    QTest::addColumn<double>("prepared");
    QTest::addColumn<double>("painted");
    QTest::addColumn<bool>("taken");
    // Below 1 the painter's scale comes out a little off the screen's ratio.
    QTest::newRow("0.9, painted at 0.899994") << 0.9 << 0.899994 << true;
    QTest::newRow("1") << 1.0 << 1.0 << true;
    QTest::newRow("1.5, from the double-size file") << 1.5 << 1.5 << true;
    QTest::newRow("2") << 2.0 << 2.0 << true;
    QTest::newRow("0.9, painted at 0.75") << 0.9 << 0.75 << false;
    QTest::newRow("1.5, painted at 2") << 1.5 << 2.0 << false;
}

// A picture prepared on another thread is the one drawn wherever the paint's ratio decodes the
// same way, and is counted as one decoding; elsewhere the picture is decoded as asked. Which
// one came shows in the pixels: the bytes under the key are replaced after preparing.
void TestDenseScreens::preparedPictureServesTheRatioPainted() {
    QFETCH(double, prepared);
    QFETCH(double, painted);
    QFETCH(bool, taken);
    const PicturePair before = registeredPair(QStringLiteral("prepared"), QSize(120, 72));
    const QString reference = before.own.key + QStringLiteral(".before");
    registered(reference, QSize(120, 72), 11);
    registered(PictureStore::doubleSizePath(reference), QSize(240, 144), 29);
    PictureStore& store = PictureStore::instance();
    store.prepare(before.own.key, prepared);
    registered(before.own.key, QSize(120, 72), 47);
    registered(PictureStore::doubleSizePath(before.own.key), QSize(240, 144), 53);

    const StoredPicture& shown = store.picture(before.own.key, painted);
    const QImage expected = taken ? store.picture(reference, painted).image : [&] {
        const QString after = before.own.key + QStringLiteral(".after");
        registered(after, QSize(120, 72), 47);
        registered(PictureStore::doubleSizePath(after), QSize(240, 144), 53);
        return store.picture(after, painted).image;
    }();
    QCOMPARE(shown.size, QSize(120, 72));
    QCOMPARE(shown.image.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(shown.image.size(), expected.size());
    QVERIFY(shown.image == expected);
    const bool twice = pictureDecoding({120, 72}, painted, true).doubleSource;
    QCOMPARE(
        store.decodeCount(twice ? PictureStore::doubleSizePath(before.own.key) : before.own.key),
        1);
    QCOMPARE(
        store.decodeCount(twice ? before.own.key : PictureStore::doubleSizePath(before.own.key)),
        0);
}

// A prepared picture that does not decode reports it when it is asked for, and again on every
// later call, as one decoded on the spot does.
void TestDenseScreens::preparedPictureThatFailsReportsWhenAskedFor() {
    PictureStore& store = PictureStore::instance();
    const QString damaged = QStringLiteral("test:/density/prepared-damaged.jpg");
    testjpeg::Bytes jpeg = registered(damaged, QSize(64, 40), 5).jpeg;
    jpeg.resize(jpeg.size() / 3);
    store.registerBytes(
        damaged, QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size())));
    store.prepare(damaged, 0.9);
    QVERIFY_THROWS_EXCEPTION(LabError, store.picture(damaged, 0.9));
    QVERIFY_THROWS_EXCEPTION(LabError, store.picture(damaged, 0.9));
    QCOMPARE(store.decodeCount(damaged), 1);

    const QString missing = QStringLiteral("test:/density/prepared-missing.jpg");
    store.prepare(missing, 0.9);
    QVERIFY_THROWS_EXCEPTION(LabError, store.picture(missing, 0.9));
}

QTEST_MAIN(TestDenseScreens)
#include "test_dense_screens.moc"
