#include "LabFixture.h"
#include "TestJpeg.h"
#include "core/JpegDecoder.h"
#include "core/LabError.h"
#include "core/ScaleToFit.h"
#include "platform/Memory.h"
#include "widgets/ErrorGuard.h"
#include "widgets/PictureControl.h"
#include "widgets/PictureStore.h"
#include "widgets/ScaledPictureControl.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QResource>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

using namespace hookelab;

namespace {

// What the parent paints under its children: a different colour at every pixel, so that any
// fill by a child would show.
QRgb beneath(int x, int y) {
    return qRgb(255, x & 0xFF, y & 0xFF);
}

// Registers a test picture of the given size under key and returns key.
QString picture(const QString& key, QSize size) {
    const testjpeg::Bytes jpeg = testjpeg::encode(
        testjpeg::pattern(size.width(), size.height(), 3, qHash(key)), size.width(), size.height());
    PictureStore::instance().registerBytes(
        key, QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size())));
    return key;
}

// A parent painting beneath(), shown, so that its children paint as they do in a window.
class Beneath : public QWidget {
public:
    explicit Beneath(QSize size) { resize(size); }
    bool showAndWait() {
        show();
        return QTest::qWaitForWindowExposed(this);
    }
    QImage pixels() { return grab().toImage().convertToFormat(QImage::Format_RGB32); }

protected:
    void paintEvent(QPaintEvent*) override {
        QImage background(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                background.setPixel(x, y, beneath(x, y));
        QPainter(this).drawImage(0, 0, background);
    }
};

QString describe(QPoint at, QRgb got, QRgb expected) {
    return QStringLiteral("pixel (%1, %2) is %3, expected %4")
        .arg(at.x())
        .arg(at.y())
        .arg(got, 8, 16, QChar('0'))
        .arg(expected, 8, 16, QChar('0'));
}

class ProbeControl : public PictureControl {
public:
    using PictureControl::paintEvent;
    using PictureControl::PictureControl;
};

} // namespace

class TestPictureControl : public QObject {
    Q_OBJECT
private slots:
    void drawsUnscaledAndClipped_data();
    void drawsUnscaledAndClipped();
    void pictureBeneathAnotherShowsAsBefore();
    void renderOfAWindowNotYetShownShowsEveryPicture();
    void decodesOnFirstPaintOnly();
    void reportsDamagedPictureOnce();
    void readsBuiltInResources_data();
    void readsBuiltInResources();
    void builtInFileReadsAgainAfterDecoding();
    void releaseLeavesWritableMemory();
    void decodingLetsTheNeighbouringPicturesGo();
    void readingTheSizeLetsTheFileGo();
    void drawsScaledPhoto_data();
    void drawsScaledPhoto();
    void largePictureIsCopiedAsQtDrawsIt_data();
    void largePictureIsCopiedAsQtDrawsIt();
};

void TestPictureControl::drawsUnscaledAndClipped_data() {
    QTest::addColumn<QRect>("control");
    QTest::addColumn<QSize>("pictureSize");
    QTest::newRow("control smaller than picture") << QRect(0, 0, 20, 10) << QSize(40, 30);
    QTest::newRow("control larger than picture") << QRect(5, 4, 90, 70) << QSize(40, 30);
    QTest::newRow("control at negative position") << QRect(-8, -2, 60, 40) << QSize(40, 30);
    QTest::newRow("wider, lower picture") << QRect(10, 10, 50, 50) << QSize(70, 20);
}

void TestPictureControl::drawsUnscaledAndClipped() {
    QFETCH(QRect, control);
    QFETCH(QSize, pictureSize);
    const QString key =
        picture(QStringLiteral("test:/clip/%1").arg(QTest::currentDataTag()), pictureSize);
    Beneath parent(QSize(100, 80));
    PictureControl pictureControl(key, &parent);
    pictureControl.setGeometry(control);
    QVERIFY(parent.showAndWait());

    const QImage shown = parent.pixels();
    const QImage& decoded = PictureStore::instance().image(key);
    const QRect drawn = QRect(control.topLeft(), pictureSize) & control;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint at(x, y);
            const QRgb expected =
                drawn.contains(at) ? decoded.pixel(at - control.topLeft()) : beneath(x, y);
            if (shown.pixel(at) != expected)
                QFAIL(qPrintable(describe(at, shown.pixel(at), expected)));
        }
    }
}

// A picture partly covered by one above it: where the upper one draws, the lower one may leave
// its pixels out of a window's repaint, but the window must show the same pixels, and a grab of
// the lower one alone must still hold all of its own.
void TestPictureControl::pictureBeneathAnotherShowsAsBefore() {
    const QString lowerKey = picture(QStringLiteral("test:/beneath/lower"), QSize(60, 40));
    const QString upperKey = picture(QStringLiteral("test:/beneath/upper"), QSize(30, 20));
    Beneath parent(QSize(80, 60));
    // Larger than its picture too, so the parent paints beneath both on every repaint: anything
    // left out that no one draws over shows.
    PictureControl lower(lowerKey, &parent);
    lower.setGeometry(5, 4, 64, 44);
    PictureControl upper(upperKey, &parent); // taller than its picture: not opaque
    upper.setGeometry(20, 10, 30, 40);
    QVERIFY(parent.showAndWait());
    const QImage& lowerPixels = PictureStore::instance().image(lowerKey);
    const QImage& upperPixels = PictureStore::instance().image(upperKey);
    const QRect upperDrawn(upper.pos(), upperPixels.size());
    const QRect lowerDrawn(lower.pos(), lowerPixels.size());
    for (int round = 0; round < 2; ++round) { // the first paint decodes, the second may skip
        lower.update();
        upper.update();
        parent.repaint();
        const QImage shown = parent.screen()
                                 ->grabWindow(parent.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), parent.size());
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint at(x, y);
                QRgb expected = beneath(x, y);
                if (upperDrawn.contains(at))
                    expected = upperPixels.pixel(at - upper.pos());
                else if (lowerDrawn.contains(at))
                    expected = lowerPixels.pixel(at - lower.pos());
                if (shown.pixel(at) != expected)
                    QFAIL(qPrintable(describe(at, shown.pixel(at), expected)));
            }
        }
    }
    QCOMPARE(lower.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 60, 40),
             lowerPixels.convertToFormat(QImage::Format_RGB32));
}

// A window made but not yet shown has a backing store without pixels: rendering it draws
// both pictures, the lower one whole beneath the upper, as it does once the window is shown.
void TestPictureControl::renderOfAWindowNotYetShownShowsEveryPicture() {
    const QString lowerKey = picture(QStringLiteral("test:/unshown/lower"), QSize(60, 40));
    const QString upperKey = picture(QStringLiteral("test:/unshown/upper"), QSize(30, 20));
    Beneath parent(QSize(80, 60));
    PictureControl lower(lowerKey, &parent);
    lower.setGeometry(5, 4, 64, 44);
    PictureControl upper(upperKey, &parent);
    upper.setGeometry(20, 10, 30, 20); // as large as its picture: opaque
    const auto rendered = [&parent] {
        const qreal ratio = parent.devicePixelRatioF();
        QImage image(parent.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::red);
        parent.render(&image);
        return image;
    };
    parent.winId();
    QVERIFY(!parent.isVisible());
    const QImage before = rendered();
    QVERIFY(parent.showAndWait());
    QCOMPARE(before, rendered());
}

void TestPictureControl::decodesOnFirstPaintOnly() {
    const QString key = picture(QStringLiteral("test:/once"), QSize(30, 20));
    Beneath parent(QSize(60, 40));
    PictureControl first(key, &parent);
    first.setGeometry(0, 0, 30, 20);
    PictureControl second(&parent); // another control showing the same picture
    second.setGeometry(30, 20, 30, 20);
    second.setPicturePath(key);
    QCOMPARE(PictureStore::instance().decodeCount(key), 0);

    QVERIFY(parent.showAndWait());
    parent.pixels();
    QCOMPARE(PictureStore::instance().decodeCount(key), 1);
    for (int i = 0; i < 3; ++i) {
        first.repaint();
        second.repaint();
        parent.pixels();
    }
    QCOMPARE(PictureStore::instance().decodeCount(key), 1);
    QCOMPARE(&PictureStore::instance().image(key), &PictureStore::instance().image(key));
}

void TestPictureControl::reportsDamagedPictureOnce() {
    testjpeg::Bytes jpeg = testjpeg::encode(testjpeg::pattern(32, 32, 3), 32, 32);
    jpeg.resize(jpeg.size() / 2);
    const QString key = QStringLiteral("test:/truncated");
    PictureStore::instance().registerBytes(
        key, QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size())));
    ProbeControl control(key);
    control.resize(32, 32);
    QPaintEvent event(control.rect());
    static QStringList reported;
    reported.clear();
    setErrorObserver([](const QString& message) { reported << message; });
    // No exception leaves the paint; the box comes up once the event loop runs again.
    control.paintEvent(&event);
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().startsWith("Picture data is damaged: "),
             qPrintable(reported.first()));
    const hookelab::testing::SeenBox box =
        hookelab::testing::answerBox([] { QCoreApplication::processEvents(); });
    QVERIFY(box.shown);
    QCOMPARE(box.icon, QMessageBox::Critical);
    // The error box's own repaints of the window must not report it again.
    control.paintEvent(&event);
    QCOMPARE(reported.size(), 1);
    setErrorObserver(nullptr);
    QCOMPARE(PictureStore::instance().decodeCount(key), 1);
    QVERIFY_THROWS_EXCEPTION(LabError, PictureStore::instance().image(key));
    QCOMPARE(PictureStore::instance().decodeCount(key), 1);
}

void TestPictureControl::readsBuiltInResources_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QStringLiteral(":/pages/NoSuchPicture.jpg")
                             << QStringLiteral("Picture :/pages/NoSuchPicture.jpg is missing");
    // A built-in file that is no JPEG: its bytes reach the decoder straight from the resource.
    QTest::newRow("not a picture") << QStringLiteral(":/fonts/LiberationSans-Regular.ttf")
                                   << QStringLiteral("Picture data is damaged: Not a JPEG file");
}

void TestPictureControl::readsBuiltInResources() {
    QFETCH(QString, path);
    QFETCH(QString, message);
    try {
        PictureStore::instance().image(path);
        QFAIL("no error");
    } catch (const LabError& e) {
        QVERIFY2(QString::fromStdString(e.message()).startsWith(message), e.what());
    }
}

// Once decoded, a built-in file's pages may leave memory; its bytes must read as before.
void TestPictureControl::builtInFileReadsAgainAfterDecoding() {
    const QString path = QStringLiteral(":/photos/ris3.jpg");
    const QImage& stored = PictureStore::instance().image(path);
    QCOMPARE(PictureStore::instance().decodeCount(path), 1);
    const QResource resource(path);
    QVERIFY(resource.isValid());
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    const DecodedImage again = decodeJpeg(resource.data(), std::size_t(resource.size()));
    const QImage decoded(reinterpret_cast<const uchar*>(again.pixels.data()), again.width,
                         again.height, again.stride, QImage::Format_RGB32);
    QCOMPARE(decoded, stored);
}

// Registered bytes are the program's own copy: telling the system they may go must not lose them.
void TestPictureControl::releaseLeavesWritableMemory() {
    std::vector<std::uint32_t> bytes(64 * 1024);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint32_t(i * 2654435761u + 1);
    const std::vector<std::uint32_t> before = bytes;
    platform::releaseReadOnlyFileBytes(bytes.data(), bytes.size() * sizeof(std::uint32_t));
    QVERIFY(bytes == before);
}

namespace {

// How many of the pages wholly inside the bytes are in this process's resident memory, or -1
// where the system does not tell.
int residentPages(const uchar* data, qint64 size) {
#ifdef Q_OS_LINUX
    const auto first = (reinterpret_cast<std::uintptr_t>(data) + 4095) / 4096;
    const auto last = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(size)) / 4096;
    std::FILE* map = std::fopen("/proc/self/pagemap", "rb");
    if (!map)
        return -1;
    int resident = 0;
    std::uint64_t entry = 0;
    for (auto page = first; page < last; ++page) {
        if (std::fseek(map, long(page * sizeof entry), SEEK_SET) != 0 ||
            std::fread(&entry, sizeof entry, 1, map) != 1) {
            resident = -1;
            break;
        }
        resident += int(entry >> 63);
    }
    std::fclose(map);
    return resident;
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
    return -1;
#endif
}

} // namespace

// The system maps a program file's pages in blocks larger than a page: a decoding reads parts
// of the files beside it. A double-size file this screen never decodes must not stay behind.
void TestPictureControl::decodingLetsTheNeighbouringPicturesGo() {
    const QString path = QStringLiteral(":/pages/Image9.jpg");
    QCOMPARE(PictureStore::instance().decodeCount(path), 0);
    const QResource twice(PictureStore::doubleSizePath(path));
    QVERIFY(twice.isValid());
    QCOMPARE(twice.compressionAlgorithm(), QResource::NoCompression);
    // read, as the blocks of a neighbour's decoding would bring it in
    unsigned sum = 0;
    for (qint64 i = 0; i < twice.size(); ++i)
        sum += twice.data()[i];
    QVERIFY(sum > 0);
    const int before = residentPages(twice.data(), twice.size());
    if (before <= 0)
        QSKIP("the system does not tell which pages are resident");
    PictureStore::instance().image(path);
    QCOMPARE(PictureStore::instance().decodeCount(PictureStore::doubleSizePath(path)), 0);
    QCOMPARE(residentPages(twice.data(), twice.size()), 0);
}

// Above 1 a photo is decoded from its double-size file; its own file is read once more, for the
// size the magnifier fits to, and must not stay behind as a whole block.
void TestPictureControl::readingTheSizeLetsTheFileGo() {
    const QString path = QStringLiteral(":/photos/ris6.jpg");
    const QResource own(path);
    QVERIFY(own.isValid());
    QCOMPARE(own.compressionAlgorithm(), QResource::NoCompression);
    unsigned sum = 0;
    for (qint64 i = 0; i < own.size(); ++i)
        sum += own.data()[i];
    QVERIFY(sum > 0);
    if (residentPages(own.data(), own.size()) <= 0)
        QSKIP("the system does not tell which pages are resident");
    QCOMPARE(PictureStore::instance().headerSize(path), QSize(482, 793));
    QCOMPARE(PictureStore::instance().decodeCount(path), 0);
    QCOMPARE(residentPages(own.data(), own.size()), 0);
}

void TestPictureControl::drawsScaledPhoto_data() {
    QTest::addColumn<QSize>("photoSize");
    QTest::addColumn<QSize>("controlSize");
    QTest::newRow("portrait, scaled down") << QSize(48, 80) << QSize(37, 61);
    QTest::newRow("portrait, scaled up, refit to width") << QSize(20, 30) << QSize(37, 61);
    QTest::newRow("landscape") << QSize(60, 30) << QSize(37, 61);
    QTest::newRow("photo window size") << QSize(482, 793) << QSize(369, 609);
}

void TestPictureControl::drawsScaledPhoto() {
    QFETCH(QSize, photoSize);
    QFETCH(QSize, controlSize);
    const QString key =
        picture(QStringLiteral("test:/scaled/%1").arg(QTest::currentDataTag()), photoSize);
    Beneath parent(controlSize + QSize(3, 3));
    ScaledPictureControl control(key, &parent);
    control.setGeometry(QRect(QPoint(0, 0), controlSize));
    QVERIFY(parent.showAndWait());

    const QImage shown = parent.pixels();
    const QImage& photo = PictureStore::instance().image(key);
    const Size fit = scaleToFit(photoSize.width(), photoSize.height(), controlSize.width(),
                                controlSize.height());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Beside the photo the control shows its window's plain background itself.
            const bool onControl = x < controlSize.width() && y < controlSize.height();
            const QRgb expected =
                x < fit.width && y < fit.height
                    ? photo.pixel(nearestSourceIndex(x, fit.width, photo.width()),
                                  nearestSourceIndex(y, fit.height, photo.height()))
                : onControl ? control.palette().color(control.backgroundRole()).rgb()
                            : beneath(x, y);
            if (shown.pixel(x, y) != expected)
                QFAIL(qPrintable(describe({x, y}, shown.pixel(x, y), expected)));
        }
    }
    control.repaint();
    parent.pixels();
    QCOMPARE(PictureStore::instance().decodeCount(key), 1);
}

void TestPictureControl::largePictureIsCopiedAsQtDrawsIt_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRegion>("region");
    const QRegion whole(0, 0, 1400, 700);
    QRegion parts(QRect(0, 0, 1400, 120));
    parts += QRect(30, 200, 1000, 390);
    parts += QRect(1100, 250, 300, 450);
    for (const double ratio : {1.5, 2.0}) {
        for (const QImage::Format format :
             {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            const char* name = format == QImage::Format_RGB32 ? "opaque" : "with alpha";
            QTest::addRow("%g, %s, whole", ratio, name) << ratio << format << QPoint() << whole;
            QTest::addRow("%g, %s, three parts, moved", ratio, name)
                << ratio << format << QPoint(3, 5) << parts;
        }
    }
}

// Copies far larger than the cache are written straight into the painted image's pixels:
// they must be those Qt's own drawing of the picture gives, in every part painted and nowhere
// else.
void TestPictureControl::largePictureIsCopiedAsQtDrawsIt() {
    QFETCH(double, ratio);
    QFETCH(QImage::Format, format);
    QFETCH(QPoint, offset);
    QFETCH(QRegion, region);
    const QSize size(1400, 700);
    const QString own =
        picture(QStringLiteral("test:/large/%1.jpg").arg(QTest::currentDataTag()), size);
    picture(PictureStore::doubleSizePath(own), size * 2); // what is drawn above 1
    QWidget parent;
    parent.resize(size);
    PictureControl control(own, &parent);
    control.setGeometry(parent.rect());
    const QSize device(int(std::ceil((size.width() + offset.x()) * ratio)),
                       int(std::ceil((size.height() + offset.y()) * ratio)));
    const QRgb under = 0xff123456;
    QImage shown(device, format);
    shown.setDevicePixelRatio(ratio);
    shown.fill(under);
    parent.render(&shown, offset, region, QWidget::DrawChildren);
    // The reference: the same painted onto an image whose pixels are not written straight (not
    // premultiplied), where Qt draws the picture itself.
    QImage reference(device, QImage::Format_ARGB32);
    reference.setDevicePixelRatio(ratio);
    reference.fill(under);
    parent.render(&reference, offset, region, QWidget::DrawChildren);
    const QImage expected = reference.convertToFormat(format);
    QCOMPARE(shown.size(), expected.size());
    for (int y = 0; y < shown.height(); ++y) {
        const auto* got = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if (got[x] != want[x])
                QFAIL(qPrintable(describe({x, y}, got[x], want[x])));
    }
}

QTEST_MAIN(TestPictureControl)
#include "test_picture_control.moc"
