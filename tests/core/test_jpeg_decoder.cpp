/*
 * Holds the decoder to libjpeg's own RGB output, pixel by pixel, and to throwing a LabError with a
 * known message for input it must refuse. Test pictures are encoded in memory; the _data functions
 * put them in table rows, and the function of the same name runs once per row. An accepted picture
 * is decoded, then compared through matchesReference() with what referenceRgb() makes of the same
 * bytes at the same scale. Refused ones are mostly good streams cut short or patched at offsets
 * looked up in them. No state passes between the tests.
 */
#include "TestJpeg.h"
#include "core/JpegDecoder.h"
#include "core/JpegErrors.h"
#include "core/LabError.h"
#include "core/PictureDensity.h"

#include <QTest>

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

using namespace hookelab;
using testjpeg::Bytes;

// QTest keeps table cells as QVariant, so Bytes must be a known metatype before it can be a
// column.
Q_DECLARE_METATYPE(Bytes)

namespace {

DecodedImage decode(const Bytes& jpeg) {
    // Leaves the scale to decodeJpeg's two-argument form; scalesInTheDecoder() requires that to
    // give the same pixels as 8/8.
    return decodeJpeg(jpeg.data(), jpeg.size());
}

// libjpeg's plain RGB output with its defaults (but for the scale), the reference our 32-bit
// layout must match.
bool referenceInto(const Bytes& jpeg, int eighths, Bytes& rgb, JpegErrors& errors) {
    jpeg_decompress_struct cinfo{};
    cinfo.err = useJpegErrors(errors);
    // A fatal libjpeg error comes back here as a nonzero return. The jump skips destructors, so
    // this frame holds no C++ object that owns memory: rgb and errors belong to the caller.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Output settings belong between these two calls: jpeg_read_header() fills in defaults that
    // would overwrite earlier values, and jpeg_start_decompress() fixes the output size from them.
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_num = static_cast<unsigned int>(eighths);
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    rgb.resize(std::size_t(cinfo.output_width) * cinfo.output_height * 3);
    // Each read moves output_scanline on, which both ends the loop and places the next row. The
    // whole stream is in memory, so a read never stops to wait for data.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb.data() + std::size_t(cinfo.output_scanline) * cinfo.output_width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

Bytes referenceRgb(const Bytes& jpeg, int eighths = 8) {
    Bytes rgb;
    JpegErrors errors;
    // Thrown only after referenceInto() has returned, outside the setjmp frame. QFAIL would not
    // do, as it returns without a value.
    if (!referenceInto(jpeg, eighths, rgb, errors))
        throw std::runtime_error(std::string("reference decoding failed: ") + errors.message);
    return rgb;
}

Bytes colourPicture(int w, int h, testjpeg::Options options = {}) {
    // The pattern and the encoder get the same component count, so changing that one option is
    // enough for a grey or four-component picture.
    return testjpeg::encode(testjpeg::pattern(w, h, options.components), w, h, options);
}

// Every pixel of the decoded image against libjpeg's RGB output of the same size.
void matchesReference(const DecodedImage& image, const Bytes& rgb) {
    // Comes before the loops because they index rgb by the image's size. A failed check leaves
    // only this helper, not the test that called it.
    QCOMPARE(rgb.size(), std::size_t(image.width) * std::size_t(image.height) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Three bytes a pixel, rows unpadded: in a picture 17 wide, pixel (2, 1) starts at
            // byte (17 + 2) · 3 = 57.
            const unsigned char* p = rgb.data() + (std::size_t(y) * image.width + x) * 3;
            // Alpha is full and red is the highest colour byte: 0x12, 0x34, 0x56 become
            // 0xFF123456.
            const std::uint32_t expected =
                0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
            if (image.row(y)[x] != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, libjpeg gives %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.row(y)[x], 8, 16, QChar('0'))
                                     .arg(expected, 8, 16, QChar('0'))));
        }
    }
}

} // namespace

class TestJpegDecoder : public QObject {
    Q_OBJECT
private slots:
    void decodesEveryPixelInRgb32Layout_data();
    void decodesEveryPixelInRgb32Layout();
    void scalesInTheDecoder_data();
    void scalesInTheDecoder();
    void progressiveGivesTheBaselinePixels();
    void ignoresOrientationTag();
    void rejectsBadData_data();
    void rejectsBadData();
    void survivesDamagedData();
};

void TestJpegDecoder::decodesEveryPixelInRgb32Layout_data() {
    QTest::addColumn<Bytes>("jpeg");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("baseline") << colourPicture(64, 48) << 64 << 48;
    // Sizes that are no multiple of the 16 × 16 block of subsampled chroma.
    QTest::newRow("odd size") << colourPicture(17, 9) << 17 << 9;
    QTest::newRow("one pixel") << colourPicture(1, 1) << 1 << 1;
    QTest::newRow("progressive") << colourPicture(37, 23, {.progressive = true}) << 37 << 23;
    // One component in the file must come out as three equal colour bytes, as libjpeg does when
    // asked for RGB.
    QTest::newRow("grey") << colourPicture(20, 10, {.components = 1}) << 20 << 10;
}

void TestJpegDecoder::decodesEveryPixelInRgb32Layout() {
    QFETCH(Bytes, jpeg);
    QFETCH(int, width);
    QFETCH(int, height);
    const DecodedImage image = decode(jpeg);
    QCOMPARE(image.width, width);
    QCOMPARE(image.height, height);
    // The stride counts bytes and pixels counts 32-bit values, with no padding: 17 × 9 gives a
    // stride of 68 and 153 pixels.
    QCOMPARE(image.stride, width * 4);
    QCOMPARE(image.pixels.size(), std::size_t(width) * std::size_t(height));

    matchesReference(image, referenceRgb(jpeg));
}

void TestJpegDecoder::scalesInTheDecoder_data() {
    QTest::addColumn<Bytes>("jpeg");
    QTest::addColumn<int>("eighths");
    // Neither side divides by 8, so all the scales below but 8/8 and 16/8 leave a fraction and
    // test the rounding: 59 · 3 / 8 = 22.125.
    const Bytes odd = colourPicture(59, 37);
    for (int eighths : {1, 3, 4, 5, 6, 7, 8, 12, 16})
        QTest::newRow(qPrintable(QStringLiteral("%1/8").arg(eighths))) << odd << eighths;
    QTest::newRow("progressive, 6/8") << colourPicture(59, 37, {.progressive = true}) << 6;
    QTest::newRow("grey, 5/8") << colourPicture(40, 24, {.components = 1}) << 5;
}

// The scaled output is libjpeg's own at that scale, of the size the density rules expect.
void TestJpegDecoder::scalesInTheDecoder() {
    QFETCH(Bytes, jpeg);
    QFETCH(int, eighths);
    // The size comes from the header alone, so the decoder's output is held to decoderOutputSize()
    // here and to libjpeg's size in matchesReference().
    const Size file = readJpegSize(jpeg.data(), jpeg.size());

    const DecodedImage image = decodeJpeg(jpeg.data(), jpeg.size(), eighths);
    const Size expected = decoderOutputSize(file.width, file.height, eighths);
    QCOMPARE(image.width, expected.width);
    QCOMPARE(image.height, expected.height);
    QCOMPARE(image.stride, image.width * 4);
    matchesReference(image, referenceRgb(jpeg, eighths));
    if (eighths == 8)
        QVERIFY(image.pixels == decode(jpeg).pixels);
}

void TestJpegDecoder::progressiveGivesTheBaselinePixels() {
    const Bytes baseline = colourPicture(80, 56);
    const Bytes progressive = testjpeg::toProgressive(baseline);
    // Shows that the two streams really differ in coding; otherwise equal pixels would prove
    // nothing.
    QVERIFY(!testjpeg::isProgressive(baseline));
    QVERIFY(testjpeg::isProgressive(progressive));
    const DecodedImage a = decode(baseline);
    const DecodedImage b = decode(progressive);
    QCOMPARE(b.width, a.width);
    QCOMPARE(b.height, a.height);
    QVERIFY(a.pixels == b.pixels);
}

void TestJpegDecoder::ignoresOrientationTag() {
    // Width and height differ, so a quarter turn would show in the size; the pixel comparison
    // catches a flip or a half turn.
    const Bytes samples = testjpeg::pattern(24, 40, 3);
    const DecodedImage plain = decode(testjpeg::encode(samples, 24, 40));
    const DecodedImage tagged =
        decode(testjpeg::encode(samples, 24, 40, {.exifOrientation = true}));
    QCOMPARE(tagged.width, 24);
    QCOMPARE(tagged.height, 40);
    QVERIFY(tagged.pixels == plain.pixels);
}

void TestJpegDecoder::rejectsBadData_data() {
    QTest::addColumn<Bytes>("jpeg");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("eighths");
    const QString damaged = QStringLiteral("Picture data is damaged: ");
    const Bytes good = colourPicture(64, 48);
    const Bytes progressive = colourPicture(64, 48, {.progressive = true});
    const long scan = testjpeg::scanDataOffset(good);
    const long frame = testjpeg::frameHeaderOffset(good);
    // The offsets are used below as positions and cast to unsigned, so the table is given up
    // unless both were found.
    QVERIFY(scan > 0 && frame > 0);

    QTest::newRow("empty") << Bytes{} << QStringLiteral("Picture data is empty") << 8;

    std::mt19937 random(7);
    Bytes noise(2000);
    for (unsigned char& b : noise)
        b = static_cast<unsigned char>(random());
    noise[0] = 0x12; // a random start that happens to be a JPEG start would prove nothing
    QTest::newRow("random bytes") << noise << damaged + "Not a JPEG file" << 8;

    // libjpeg only warns when data runs out and makes up the rest of the picture. This row and the
    // next ones require the decoder to treat that as a failure.
    QTest::newRow("headers only") << Bytes(good.begin(), good.begin() + scan)
                                  << damaged + "Premature end of JPEG file" << 8;
    QTest::newRow("half") << Bytes(good.begin(), good.begin() + long(good.size() / 2))
                          << damaged + "Premature end of JPEG file" << 8;
    QTest::newRow("progressive, half")
        << Bytes(progressive.begin(), progressive.begin() + long(progressive.size() / 2))
        << damaged + "Premature end of JPEG file" << 8;
    // Only the two bytes of the end marker are missing; the scan data is complete, and the picture
    // is still refused.
    QTest::newRow("no end marker")
        << Bytes(good.begin(), good.end() - 2) << damaged + "Premature end of JPEG file" << 8;

    Bytes precision = good;
    precision[std::size_t(frame)] = 12; // sample precision
    QTest::newRow("12-bit samples")
        << precision << damaged + "Unsupported JPEG data precision 12" << 8;

    Bytes marker = good;
    marker[std::size_t(scan) + 40] = 0xFF; // an end-of-image marker inside the scan data
    marker[std::size_t(scan) + 41] = 0xD9;
    QTest::newRow("marker in scan data") << marker << damaged + "Corrupt JPEG data" << 8;

    QTest::newRow("CMYK") << colourPicture(16, 16, {.components = 4})
                          << QStringLiteral("Picture has an unsupported colour format") << 8;

    Bytes huge = good; // the frame header claims 20000 × 300 pixels
    // The precision byte is followed by the height, then the width, high byte first: 300 is 01 2C
    // and 20000 is 4E 20.
    huge[std::size_t(frame) + 1] = 300 >> 8;
    huge[std::size_t(frame) + 2] = 300 & 0xFF;
    huge[std::size_t(frame) + 3] = 20000 >> 8;
    huge[std::size_t(frame) + 4] = 20000 & 0xFF;
    // The scan data still covers only 64 × 48, so the size has to be refused before missing data
    // is reported.
    QTest::newRow("too wide") << huge << QStringLiteral("Picture is too large: 20000 × 300") << 8;
    huge[std::size_t(frame) + 1] = 9000 >> 8; // 20000 × 9000: each side allowed, not the area
    huge[std::size_t(frame) + 2] = 9000 & 0xFF;
    huge[std::size_t(frame) + 3] = 9000 >> 8;
    huge[std::size_t(frame) + 4] = 9000 & 0xFF;
    // Both sides now read 9000, which makes 81 million pixels.
    QTest::newRow("too many pixels")
        << huge << QStringLiteral("Picture is too large: 9000 × 9000") << 8;

    // The scale is checked, and a picture within the limits can exceed them scaled up.
    QTest::newRow("scale 0/8") << good << QStringLiteral("Picture scale 0/8 is not supported") << 0;
    // One step past 16/8, the largest scale that scalesInTheDecoder() requires to work.
    QTest::newRow("scale 17/8") << good << QStringLiteral("Picture scale 17/8 is not supported")
                                << 17;
    Bytes wide = good; // 10000 × 300 is allowed at full size, 20000 × 600 is not
    wide[std::size_t(frame) + 3] = 10000 >> 8;
    wide[std::size_t(frame) + 4] = 10000 & 0xFF;
    wide[std::size_t(frame) + 1] = 300 >> 8;
    wide[std::size_t(frame) + 2] = 300 & 0xFF;
    // The message gives the scaled size, 10000 · 16 / 8 by 300 · 16 / 8, not the size in the file.
    QTest::newRow("too wide at 16/8")
        << wide << QStringLiteral("Picture is too large: 20000 × 600") << 16;
}

void TestJpegDecoder::rejectsBadData() {
    QFETCH(Bytes, jpeg);
    QFETCH(QString, message);
    QFETCH(int, eighths);
    try {
        decodeJpeg(jpeg.data(), jpeg.size(), eighths);
        QFAIL("decoded without an error");
    } catch (const LabError& e) {
        const QString text = QString::fromStdString(e.message());
        // Only the start is compared, since libjpeg's own text may go on with details such as the
        // bytes it found.
        QVERIFY2(text.startsWith(message), qPrintable(text));
    }
}

// Random damage anywhere in a picture ends in a picture or a LabError, never in a crash.
void TestJpegDecoder::survivesDamagedData() {
    const Bytes pictures[] = {colourPicture(40, 24), colourPicture(40, 24, {.progressive = true})};
    std::mt19937 random(2024);
    int decoded = 0;
    int rejected = 0;
    for (const Bytes& original : pictures) {
        for (int i = 0; i < 300; ++i) {
            Bytes damaged = original;
            // One to four bytes are overwritten. A hit may repeat a place or write the value
            // already there, so some pictures stay whole and decode.
            const int hits = 1 + int(random() % 4);
            for (int h = 0; h < hits; ++h)
                damaged[random() % damaged.size()] = static_cast<unsigned char>(random());
            // Every third picture is also cut, to between one byte and its full length, so never
            // to nothing.
            if (i % 3 == 0)
                damaged.resize(1 + random() % damaged.size());
            try {
                const DecodedImage image = decode(damaged);
                // Damage may change the size in the header; the buffer must still fit whatever
                // size the image reports.
                QCOMPARE(image.pixels.size(), std::size_t(image.width) * std::size_t(image.height));
                ++decoded;
            } catch (const LabError&) {
                ++rejected;
            }
        }
    }
    // At least one refusal is required, to show that the damage has an effect; the number decoded
    // is only reported.
    QVERIFY(rejected > 0);
    qInfo("%d damaged pictures decoded, %d rejected", decoded, rejected);
}

QTEST_APPLESS_MAIN(TestJpegDecoder)
#include "test_jpeg_decoder.moc"
