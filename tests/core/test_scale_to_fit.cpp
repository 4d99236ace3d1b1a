/*
 * Checks the scaling of photos into an area: the fitted size, the choice of source pixel for each
 * output pixel, and the drawing itself. scaleToFit gives the output size, nearestSourceIndex maps
 * one axis from output back to source, and scaleNearest is compared with that mapping applied to
 * rows and columns. The dense functions do the same for screens with several device pixels to a
 * logical one, and must still show the photo pixels that the ordinary scaling picks. At ratio 1
 * both scalings are required to agree exactly.
 */
#include "ScaleToFit.h"

#include <QTest>

#include <vector>

using namespace hookelab;

class TestScaleToFit : public QObject {
    Q_OBJECT
private slots:
    void fits_data();
    void fits();
    void nearestIndexDropsAndRepeats_data();
    void nearestIndexDropsAndRepeats();
    void scalesWithoutAveraging();
    void denseKeepsTheOrdinaryChoice_data();
    void denseKeepsTheOrdinaryChoice();
    void denseAtOneIsTheOrdinaryScaling();
};

void TestScaleToFit::fits_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("cw");
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("fitWidth");
    QTest::addColumn<int>("fitHeight");
    // The photo windows' 369 × 609 area.
    QTest::newRow("482 x 793: width overflows, refit to width")
        << 482 << 793 << 369 << 609 << 369 << 607;
    QTest::newRow("419 x 712: full height") << 419 << 712 << 369 << 609 << 358 << 609;
    QTest::newRow("square in portrait area") << 100 << 100 << 369 << 609 << 369 << 369;
    QTest::newRow("square in landscape area") << 100 << 100 << 609 << 369 << 369 << 369;
    // 600 × 369 / 800 is 276.75; sizes are truncated, not rounded.
    QTest::newRow("landscape: full width") << 800 << 600 << 369 << 609 << 369 << 276;
    QTest::newRow("landscape: height overflows") << 400 << 300 << 609 << 369 << 492 << 369;
    QTest::newRow("small photo is scaled up") << 48 << 80 << 369 << 609 << 365 << 609;
    QTest::newRow("same aspect as area") << 738 << 1218 << 369 << 609 << 369 << 609;
    // 1 × 609 / 1000 truncates to 0, so a photo that isn't empty can still get a fit with no
    // width.
    QTest::newRow("sliver truncates to zero width") << 1 << 1000 << 369 << 609 << 0 << 609;
    QTest::newRow("empty photo") << 0 << 793 << 369 << 609 << 0 << 0;
    QTest::newRow("empty height") << 482 << 0 << 369 << 609 << 0 << 0;
    QTest::newRow("empty area") << 482 << 793 << 0 << 609 << 0 << 0;
    // Any side of zero or less gives 0 × 0, not a negative or half-filled size.
    QTest::newRow("negative size") << -482 << 793 << 369 << 609 << 0 << 0;
}

void TestScaleToFit::fits() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, cw);
    QFETCH(int, ch);
    QFETCH(int, fitWidth);
    QFETCH(int, fitHeight);
    const Size fit = scaleToFit(w, h, cw, ch);
    QCOMPARE(fit.width, fitWidth);
    QCOMPARE(fit.height, fitHeight);
}

void TestScaleToFit::nearestIndexDropsAndRepeats_data() {
    QTest::addColumn<int>("destLength");
    QTest::addColumn<int>("sourceLength");
    QTest::addColumn<std::vector<int>>("indices");
    QTest::newRow("same size") << 4 << 4 << std::vector<int>{0, 1, 2, 3};
    // The centre of each output pixel falls on a source boundary: the right-hand one is taken.
    QTest::newRow("halve: every other") << 4 << 8 << std::vector<int>{1, 3, 5, 7};
    QTest::newRow("double: each twice") << 6 << 3 << std::vector<int>{0, 0, 1, 1, 2, 2};
    // The index is the output pixel's centre scaled to the source and rounded down: 0.5, 1.5, 2.5
    // and 3.5 times 5/4 give 0.625, 1.875, 3.125 and 4.375, so pixel 2 is dropped.
    QTest::newRow("shrink by one") << 4 << 5 << std::vector<int>{0, 1, 3, 4};
    // The centres times 4/5 are 0.4, 1.2, 2.0, 2.8 and 3.6, so pixel 2 is shown twice.
    QTest::newRow("grow by one") << 5 << 4 << std::vector<int>{0, 1, 2, 2, 3};
    QTest::newRow("one pixel shows the middle") << 1 << 7 << std::vector<int>{3};
}

void TestScaleToFit::nearestIndexDropsAndRepeats() {
    QFETCH(int, destLength);
    QFETCH(int, sourceLength);
    QFETCH(std::vector<int>, indices);
    std::vector<int> got;
    for (int d = 0; d < destLength; ++d)
        got.push_back(nearestSourceIndex(d, destLength, sourceLength));
    QCOMPARE(got, indices);
}

// The 482 × 793 photos drawn at 369 × 607: each output pixel is one source pixel, the first
// and last rows and columns stay inside the photo, and strides are honoured.
void TestScaleToFit::scalesWithoutAveraging() {
    // Both strides exceed their widths, so mixing up width and stride on either side shifts the
    // rows and shows in the comparison.
    const int sw = 482, sh = 793, sourceStride = 490, dw = 369, dh = 607, destStride = 372;
    // The filler stays in the 8 padding columns. Its upper half is far above the last row number,
    // 792, so a pixel read from there can't pass for a real one.
    std::vector<std::uint32_t> source(std::size_t(sourceStride) * sh, 0xDEADBEEFu);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            source[std::size_t(y) * sourceStride + x] = std::uint32_t(y) << 16 | std::uint32_t(x);
    std::vector<std::uint32_t> dest(std::size_t(destStride) * dh, 0x12345678u);
    scaleNearest(source.data(), sw, sh, sourceStride, dest.data(), dw, dh, destStride);
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < destStride; ++x) {
            const std::uint32_t got = dest[std::size_t(y) * destStride + x];
            if (x >= dw) { // the padding is left alone
                QCOMPARE(got, 0x12345678u);
                continue;
            }
            // Row and column are chosen independently, and the source stores them in its upper and
            // lower 16 bits, so the expected value follows directly from the two indices.
            const std::uint32_t expected = std::uint32_t(nearestSourceIndex(y, dh, sh)) << 16 |
                                           std::uint32_t(nearestSourceIndex(x, dw, sw));
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
    QCOMPARE(dest[0], 0u);
    // The last output pixel must come from the photo's last row and column, 792 and 481.
    QCOMPARE(dest[std::size_t(dh - 1) * destStride + dw - 1], std::uint32_t(792) << 16 | 481u);
}

void TestScaleToFit::denseKeepsTheOrdinaryChoice_data() {
    // The first four columns describe one axis: the photo's length, its fitted logical length, the
    // device pixels per logical pixel, and the length of the source actually read. The device
    // column is the number of output pixels.
    QTest::addColumn<int>("natural");
    QTest::addColumn<int>("fit");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("device");
    QTest::addColumn<std::vector<int>>("indices");
    // Photo pixels 0, 1, 3, 4 on an ordinary screen ("shrink by one" above).
    QTest::newRow("1, own photo") << 5 << 4 << 1.0 << 5 << 4 << std::vector<int>{0, 1, 3, 4};
    // Device pixels 4 and 5 belong to logical pixel 2, which shows photo pixel 3, and that pixel
    // covers 6 and 7 in the double source. Photo pixel 2 stays dropped, so 4 and 5 are missing.
    QTest::newRow("2, double source: both halves of each")
        << 5 << 4 << 2.0 << 10 << 8 << std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9};
    QTest::newRow("3, source at 12/8 of the double")
        << 5 << 4 << 3.0 << 15 << 12 << std::vector<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14};
    // Logical pixels 0 and 1 show photo pixels 1 and 3, each 1.5 source pixels long. The centre of
    // device pixel 0 is a third into logical pixel 0, so it reads (1 + 1/3) × 1.5 = 2.
    QTest::newRow("1.5, source at 6/8 of the double")
        << 4 << 2 << 1.5 << 6 << 3 << std::vector<int>{2, 4, 5};
    // Scaled up, a photo pixel's finer pixels spread over all the logical pixels showing it.
    QTest::newRow("2, scaled up twice")
        << 3 << 6 << 2.0 << 6 << 12 << std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    // The source has no finer pixels to offer, so each chosen photo pixel is simply repeated.
    QTest::newRow("2, without a double source")
        << 5 << 4 << 2.0 << 5 << 8 << std::vector<int>{0, 0, 1, 1, 3, 3, 4, 4};
    // A device length rounded up past the fit stays on the last photo pixel.
    QTest::newRow("1.5, rounded up") << 3 << 3 << 1.5 << 5 << 5 << std::vector<int>{0, 1, 2, 3, 4};
    // With nothing to read from, the result is an empty list, not eight indices into an empty
    // image.
    QTest::newRow("empty source") << 5 << 4 << 2.0 << 0 << 8 << std::vector<int>{};
}

void TestScaleToFit::denseKeepsTheOrdinaryChoice() {
    QFETCH(int, natural);
    QFETCH(int, fit);
    QFETCH(double, ratio);
    QFETCH(int, source);
    QFETCH(int, device);
    QFETCH(std::vector<int>, indices);
    QCOMPARE(denseSourceIndices({natural, fit, ratio, source}, device), indices);
}

// At ratio 1 from the photo itself, the dense scaling is the plain one, pixel for pixel.
void TestScaleToFit::denseAtOneIsTheOrdinaryScaling() {
    // The first two photos are reduced and the third is enlarged, from 20 × 30 to 369 × 553, so
    // both directions are covered.
    for (const auto& [w, h] : {std::pair{482, 793}, std::pair{419, 712}, std::pair{20, 30}}) {
        const Size fit = scaleToFit(w, h, 369, 609);
        std::vector<std::uint32_t> source(std::size_t(w) * h);
        // Each source pixel holds its own position, so equal outputs mean that the same pixels
        // were picked, not just similar colours.
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = std::uint32_t(i);
        std::vector<std::uint32_t> plain(std::size_t(fit.width) * fit.height);
        std::vector<std::uint32_t> dense(plain.size());
        scaleNearest(source.data(), w, h, w, plain.data(), fit.width, fit.height, fit.width);
        // Each axis gets its own description, with the photo itself as the source, so the natural
        // and source lengths are equal.
        scaleNearestDense(source.data(), w, {w, fit.width, 1.0, w}, {h, fit.height, 1.0, h},
                          dense.data(), fit.width, fit.height, fit.width);
        QVERIFY(plain == dense);
    }
}

QTEST_APPLESS_MAIN(TestScaleToFit)
#include "test_scale_to_fit.moc"
