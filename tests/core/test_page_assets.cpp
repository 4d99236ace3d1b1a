// The committed page pictures: the JPEG forms the program's decoder is built for, and the text
// sources they are drawn from; and the double-size forms of the pictures and photos.

#include "core/JpegErrors.h"

#include <QFile>
#include <QtTest>

#include <vector>

using hookelab::JpegErrors;

namespace {

// The macro is joined to the literal at compile time, so the tests read the pictures from the
// source tree. The trailing slash matters: callers append a bare file name.
QString pagesDir() {
    return QStringLiteral(HOOKELAB_SOURCE_DIR "/assets/pages/");
}

// A file that cannot be opened and a file with no bytes both come back as an empty array, so
// callers treat empty as failure.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The zero defaults double as the sign of a failed read. No picture expected here has zero width
// or zero components, so a file that could not be read fails the comparisons instead of passing
// unnoticed.
struct JpegFacts {
    int width = 0;
    int height = 0;
    int components = 0;
    int precision = 0;
    bool progressive = false;
    // Indexed by component, then 0 for the horizontal and 1 for the vertical factor. Entries
    // beyond the file's component count stay 0.
    int sampling[3][2] = {};
    std::vector<unsigned char> pixels; // RGB rows, only when decoded
};

// Reads the header and, when asked, decodes with the decoder's defaults. Returns false with the
// library's message on a malformed file.
bool readJpeg(const QByteArray& data, bool decode, JpegFacts& facts, JpegErrors& errors) {
    jpeg_decompress_struct info{};
    // The error handler has to be in place before jpeg_create_decompress, which can itself report
    // an error through it.
    info.err = hookelab::useJpegErrors(errors);
    // The first pass returns 0 and goes on; a jump back from a library error returns nonzero and
    // ends here, with facts possibly half filled. The jump skips destructors, so no local that
    // owns memory may be created in this function below this line. The pixel vector belongs to the
    // caller for that reason.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads straight from this buffer without copying it, so data must stay alive and
    // unchanged until the decompressor is destroyed.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    // TRUE makes a stream that holds tables but no image an error.
    jpeg_read_header(&info, TRUE);
    facts.width = static_cast<int>(info.image_width);
    facts.height = static_cast<int>(info.image_height);
    facts.components = info.num_components;
    facts.precision = info.data_precision;
    facts.progressive = info.progressive_mode != 0;
    // The bound of 3 protects the sampling array when a file has four components, as CMYK does;
    // components still records the true count.
    for (int c = 0; c < info.num_components && c < 3; ++c) {
        facts.sampling[c][0] = info.comp_info[c].h_samp_factor;
        facts.sampling[c][1] = info.comp_info[c].v_samp_factor;
    }
    if (decode) {
        jpeg_start_decompress(&info);
        // The output fields are final once decompression has started, so this cannot move above
        // that call. Rows are packed without padding: 1280 pixels of 3 bytes give a stride of
        // 3840, and 800 rows give 3,072,000 bytes.
        const std::size_t stride = std::size_t(info.output_width) * info.output_components;
        facts.pixels.resize(stride * info.output_height);
        // The library advances output_scanline as it delivers rows, so the row pointer is worked
        // out anew on each turn and the loop needs no counter.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = facts.pixels.data() + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        // Valid only after all rows were read; stopping early would make this call raise an error.
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

// Failure gives a warning, not a test failure: the reason goes to the log, and the caller's
// comparisons then fail on the facts. The empty check comes first, so the decoder never sees an
// empty buffer, and an empty file is logged as missing too.
JpegFacts loadFile(const QString& path, bool decode) {
    const QByteArray data = readAll(path);
    JpegFacts facts;
    JpegErrors errors;
    if (data.isEmpty() || !readJpeg(data, decode, facts, errors))
        qWarning("%s: %s", qPrintable(path), data.isEmpty() ? "missing" : errors.message);
    return facts;
}

JpegFacts load(const QString& name, bool decode) {
    return loadFile(pagesDir() + name + QStringLiteral(".jpg"), decode);
}

} // namespace

class TestPageAssets : public QObject {
    Q_OBJECT

private slots:
    void pictureFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("progressive");
        for (const char* name :
             {"Image1", "Image2", "Image3", "Image5", "Image6", "Image7", "Image8", "Image9"})
            QTest::newRow(name) << QString::fromLatin1(name) << 1280 << 800 << false;
        // The one picture expected to be progressive; its size is that of the others in the loop.
        QTest::newRow("Image4") << QStringLiteral("Image4") << 1280 << 800 << true;
        QTest::newRow("img1") << QStringLiteral("img1") << 1179 << 360 << false;
    }

    void pictureFormat() {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, progressive);
        // The header holds all the facts compared here, so the pixels are left undecoded.
        const JpegFacts facts = load(name, false);
        QCOMPARE(facts.width, width);
        QCOMPARE(facts.height, height);
        QCOMPARE(facts.components, 3);
        QCOMPARE(facts.precision, 8);
        QCOMPARE(facts.progressive, progressive);
        // Luma at twice the resolution of both chroma planes in each direction.
        QCOMPARE(facts.sampling[0][0], 2);
        QCOMPARE(facts.sampling[0][1], 2);
        for (int c = 1; c < 3; ++c) {
            QCOMPARE(facts.sampling[c][0], 1);
            QCOMPARE(facts.sampling[c][1], 1);
        }
    }

    // The test page shows the title page's background, only stored progressively.
    void progressiveBackgroundDecodesToThePlainOne() {
        const JpegFacts plain = load(QStringLiteral("Image1"), true);
        const JpegFacts progressive = load(QStringLiteral("Image4"), true);
        // Must come before the comparison below: two failed loads would both have empty pixels and
        // count as equal.
        QCOMPARE(plain.pixels.size(), std::size_t(1280) * 800 * 3);
        QVERIFY(plain.pixels == progressive.pixels);
    }

    // Paths are stored without an extension, because the test adds both .jpg and @2x.jpg to the
    // same stem.
    void doubleSizeFormIsTwiceThePicture_data() {
        QTest::addColumn<QString>("path");
        const QString root = QStringLiteral(HOOKELAB_SOURCE_DIR "/assets/");
        for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6",
                                 "Image7", "Image8", "Image9", "img1"})
            QTest::newRow(name) << root + QStringLiteral("pages/") + QString::fromLatin1(name);
        for (int i = 1; i <= 9; ++i)
            QTest::newRow(qPrintable(QStringLiteral("ris%1").arg(i)))
                << root + QStringLiteral("photos/ris%1").arg(i);
    }

    // The same form as the picture itself, at twice its width and height.
    void doubleSizeFormIsTwiceThePicture() {
        QFETCH(QString, path);
        const JpegFacts own = loadFile(path + QStringLiteral(".jpg"), false);
        const JpegFacts twice = loadFile(path + QStringLiteral("@2x.jpg"), false);
        // Without this check two unreadable files would pass, since 0 equals 0 * 2 and the
        // remaining facts would match as defaults.
        QVERIFY(own.width > 0);
        QCOMPARE(twice.width, own.width * 2);
        QCOMPARE(twice.height, own.height * 2);
        QCOMPARE(twice.components, own.components);
        QCOMPARE(twice.precision, own.precision);
        QCOMPARE(twice.progressive, own.progressive);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(twice.sampling[c][0], own.sampling[c][0]);
            QCOMPARE(twice.sampling[c][1], own.sampling[c][1]);
        }
    }

    void doubleSizeProgressiveBackgroundDecodesToThePlainOne() {
        const JpegFacts plain = load(QStringLiteral("Image1@2x"), true);
        const JpegFacts progressive = load(QStringLiteral("Image4@2x"), true);
        // 2560 * 1600 * 3 is 12,288,000 bytes; as in the smaller test, this rules out two empty
        // results being equal.
        QCOMPARE(plain.pixels.size(), std::size_t(2560) * 1600 * 3);
        QVERIFY(plain.pixels == progressive.pixels);
    }

    // The leading line break in the answer lines ties them to the start of a line, so the same
    // words further along a line do not count, and neither would a match on the file's very first
    // line.
    void textSourceHoldsItsFixedLines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        // The answer lines the student completes in the table; trailing spaces do not show.
        const QStringList answerLines{QStringLiteral("\n> Fтяж ="), QStringLiteral("\n> X0 ="),
                                      QStringLiteral("\n> X1=")};
        QTest::newRow("Image3") << QStringLiteral("Image3")
                                << QStringList{QStringLiteral("ε=Δl/l0"), QStringLiteral("δ=F/S")};
        QTest::newRow("Image6") << QStringLiteral("Image6")
                                << QStringList{QStringLiteral("F=k*Δl"), QStringLiteral("k=E*S/l")};
        QTest::newRow("Image5") << QStringLiteral("Image5") << answerLines;
        QTest::newRow("Image7") << QStringLiteral("Image7") << answerLines;
        QTest::newRow("Image8") << QStringLiteral("Image8") << answerLines;
        QTest::newRow("Image9") << QStringLiteral("Image9") << QStringList{QStringLiteral("IIII.")};
    }

    void textSourceHoldsItsFixedLines() {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        const QString text = QString::fromUtf8(readAll(pagesDir() + name + QStringLiteral(".txt")));
        // Reports a missing or empty source by its name, before the line checks would fail with a
        // less telling message.
        QVERIFY2(!text.isEmpty(), qPrintable(name));
        for (const QString& line : lines)
            QVERIFY2(text.contains(line), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestPageAssets)
#include "test_page_assets.moc"
