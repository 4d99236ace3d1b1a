// The icon files under assets/icon: the built-in window icon is 32 x 32 in at most 16 VGA
// colours and is the one the program carries; the theme sizes are what their folders say; the
// Windows .ico holds its four PNG pictures where its directory says.

#include <QColor>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Checks the icon files in the source tree by decoding them and comparing sizes, pixels and
// colours. The 32 x 32 PNG is the reference: it is held against a fixed palette, against the copy
// in the program's resources and against the colours used in the SVG. The theme PNGs are checked
// for size and an alpha channel, and the .ico is read byte by byte through le(). The tests share
// only this folder path, so they can run in any order.
const QString kIconDir = QStringLiteral(HOOKELAB_SOURCE_DIR "/assets/icon/");

// Reads a little-endian number by starting at its last byte: 01 00 gives 1. The cast to quint8
// keeps bytes above 127 from turning negative. The caller must make sure that at + width lies
// within the data.
quint32 le(const QByteArray& bytes, qsizetype at, int width) {
    quint32 v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(bytes[at + i]);
    return v;
}

} // namespace

class TestIconAsset : public QObject {
    Q_OBJECT

private slots:
    void builtInIcon();
    void builtInIconIsInResources();
    void themeIcons_data();
    void themeIcons();
    void windowsIcon();
    void scalableIcon();
};

void TestIconAsset::builtInIcon() {
    const QImage icon(kIconDir + QStringLiteral("hookelab-32.png"));
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));

    // Each entry has full alpha, so a half-transparent pixel fails the test even if its colour is
    // right. Only fully transparent pixels are let through, whatever colour they carry.
    const QSet<QRgb> vga = {0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa,
                            0xffaa5500, 0xffaaaaaa, 0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff,
                            0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff};
    QSet<QRgb> colours;
    bool transparent = false;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb c = icon.pixel(x, y);
            if (qAlpha(c) == 0) {
                transparent = true;
                continue;
            }
            QVERIFY2(vga.contains(c), qPrintable(QStringLiteral("pixel (%1, %2) is #%3")
                                                     .arg(x)
                                                     .arg(y)
                                                     .arg(c, 8, 16, QLatin1Char('0'))));
            colours.insert(c);
        }
    }
    // Transparency counts as one of the 16, as it does in a classic icon's palette.
    QVERIFY(colours.size() + (transparent ? 1 : 0) <= 16);
}

void TestIconAsset::builtInIconIsInResources() {
    const QImage file(kIconDir + QStringLiteral("hookelab-32.png"));
    const QImage builtIn(QStringLiteral(":/icon/hookelab-32.png"));
    QVERIFY(!builtIn.isNull());
    // Both pictures are brought to one format first, so that only the pixels are compared and not
    // how each was stored.
    QCOMPARE(builtIn.convertToFormat(QImage::Format_ARGB32),
             file.convertToFormat(QImage::Format_ARGB32));
}

void TestIconAsset::themeIcons_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestIconAsset::themeIcons() {
    QFETCH(int, size);
    // A missing or unreadable file gives a null image of size 0 x 0, so the size comparison
    // catches that too.
    const QImage icon(kIconDir + QStringLiteral("hicolor/%1x%1/apps/hookelab.png").arg(size));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
}

void TestIconAsset::windowsIcon() {
    QFile file(kIconDir + QStringLiteral("hookelab.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    // The header takes six bytes, which the reads below need. The four 16-byte records after it
    // bring the minimum to 70.
    QVERIFY(ico.size() > 6);
    QCOMPARE(le(ico, 0, 2), 0u); // reserved
    QCOMPARE(le(ico, 2, 2), 1u); // an icon, not a cursor
    const QList<int> sizes = {16, 32, 48, 256};
    QCOMPARE(le(ico, 4, 2), static_cast<quint32>(sizes.size()));
    QVERIFY(ico.size() >= 6 + 16 * sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const qsizetype record = 6 + 16 * i;
        const int size = sizes[i];
        // The directory has one byte each for width and height, which cannot hold 256, so that
        // size is written as 0.
        const quint32 stored = size == 256 ? 0 : static_cast<quint32>(size);
        QCOMPARE(le(ico, record, 1), stored);
        QCOMPARE(le(ico, record + 1, 1), stored);
        const quint32 length = le(ico, record + 8, 4), offset = le(ico, record + 12, 4);
        // Tested before the cut because mid() would quietly return fewer bytes if the picture ran
        // past the end of the file.
        QVERIFY(offset + length <= static_cast<quint32>(ico.size()));
        const QImage picture = QImage::fromData(ico.mid(offset, length), "PNG");
        QCOMPARE(picture.size(), QSize(size, size));
    }
}

// The scalable icon is well-formed SVG on the 32 x 32 design grid and paints with exactly the
// colours of the built-in picture, which is drawn from the same shapes.
void TestIconAsset::scalableIcon() {
    QFile file(kIconDir + QStringLiteral("hicolor/scalable/apps/hookelab.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QSet<QRgb> painted;
    int shapes = 0;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        // atEnd() also becomes true on a parse error, so the loop ends on broken XML and
        // hasError() is asked afterwards.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg")) {
            sawRoot = true;
            QCOMPARE(xml.attributes().value(QLatin1String("viewBox")).toString(),
                     QStringLiteral("0 0 32 32"));
            continue;
        }
        for (const char* paint : {"fill", "stroke"}) {
            // A missing attribute reads as an empty string and, like "none", is skipped. Only
            // colours written with # are collected.
            const QString value = xml.attributes().value(QLatin1String(paint)).toString();
            if (value.startsWith(QLatin1Char('#')))
                painted.insert(QColor(value).rgb());
        }
        if (xml.name() == QLatin1String("rect") || xml.name() == QLatin1String("path"))
            ++shapes;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(sawRoot);
    QVERIFY(shapes > 10);

    const QImage builtIn =
        QImage(kIconDir + QStringLiteral("hookelab-32.png")).convertToFormat(QImage::Format_ARGB32);
    // Only opaque pixels count, matching the full alpha that QColor::rgb() gives the SVG colours.
    // The sets must be equal, so a colour found on one side alone fails.
    QSet<QRgb> drawn;
    for (int y = 0; y < builtIn.height(); ++y)
        for (int x = 0; x < builtIn.width(); ++x)
            if (qAlpha(builtIn.pixel(x, y)) == 255)
                drawn.insert(builtIn.pixel(x, y));
    QCOMPARE(painted, drawn);
}

QTEST_MAIN(TestIconAsset)
#include "test_icon_asset.moc"
