/*
 * Pins down the arithmetic that chooses a picture file and a decoder scale for a screen's pixel
 * ratio. The main test gives pictureDecoding a natural size, a ratio and whether a double-size
 * file exists, then compares the chosen file, the scale in eighths, the size the decoder delivers
 * and the size the screen needs. The roundings behind the last two are also checked on their own,
 * through decoderOutputSize and deviceSize. Only numbers are compared; no picture is opened.
 */
#include "PictureDensity.h"

#include <QTest>

#include <limits>

using namespace hookelab;

// Lets Qt Test carry Size in data columns. It has to stand at global scope and ahead of the first
// addColumn<Size>.
Q_DECLARE_METATYPE(Size)

namespace {

// The odd sides among these sizes (1179, 793 and 419) are what bring rounding into play; the page
// size stays whole at the common ratios.
const Size kPage{1280, 800};
const Size kList{1179, 360};
const Size kPhoto{482, 793};
const Size kShortPhoto{419, 712};

} // namespace

class TestPictureDensity : public QObject {
    Q_OBJECT
private slots:
    void choosesFileAndScale_data();
    void choosesFileAndScale();
    void decoderRoundsUp_data();
    void decoderRoundsUp();
    void deviceSizeCoversTheLogicalOne_data();
    void deviceSizeCoversTheLogicalOne();
};

// haveDouble is what is on offer and doubleSource what should be picked; they differ at ratios of
// 1 and below. Expected eighths are the ratio times 8 for the own file and times 4 for the double
// file, rounded up and held between 1 and 16.
void TestPictureDensity::choosesFileAndScale_data() {
    QTest::addColumn<Size>("natural");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("haveDouble");
    QTest::addColumn<bool>("doubleSource");
    QTest::addColumn<int>("eighths");
    QTest::addColumn<Size>("decoded");
    QTest::addColumn<Size>("device");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    // An ordinary screen decodes the picture's own file at full size, double file or not.
    QTest::newRow("1: own file, full size") << kPage << 1.0 << true << false << 8 << kPage << kPage;
    QTest::newRow("1: list picture") << kList << 1.0 << true << false << 8 << kList << kList;
    QTest::newRow("1: photo") << kPhoto << 1.0 << true << false << 8 << kPhoto << kPhoto;
    // NaN compares false with everything, so a check for ratio <= 0 alone would let it through.
    QTest::newRow("not a number: as 1") << kPage << nan << true << false << 8 << kPage << kPage;
    QTest::newRow("infinite: as 1") << kPage << inf << true << false << 8 << kPage << kPage;
    QTest::newRow("zero: as 1") << kPage << 0.0 << true << false << 8 << kPage << kPage;
    QTest::newRow("negative: as 1") << kPage << -2.0 << true << false << 8 << kPage << kPage;

    // Above 1 the double file, scaled by the decoder where an eighth is the ratio.
    QTest::newRow("2: double file, full size")
        << kPage << 2.0 << true << true << 8 << Size{2560, 1600} << Size{2560, 1600};
    // 1280 * 1.5 is 1920, which is 6/8 of the double file's 2560, so the decoder hits the device
    // size without resampling.
    QTest::newRow("1.5: double file at 6/8")
        << kPage << 1.5 << true << true << 6 << Size{1920, 1200} << Size{1920, 1200};
    QTest::newRow("1.25: double file at 5/8")
        << kPage << 1.25 << true << true << 5 << Size{1600, 1000} << Size{1600, 1000};
    QTest::newRow("1.75: double file at 7/8")
        << kPage << 1.75 << true << true << 7 << Size{2240, 1400} << Size{2240, 1400};
    // Above 2 the decoder enlarges the double file: 2560 * 12/8 is 3840, three times 1280.
    QTest::newRow("3: double file at 12/8")
        << kPage << 3.0 << true << true << 12 << Size{3840, 2400} << Size{3840, 2400};
    QTest::newRow("4: double file at 16/8")
        << kPage << 4.0 << true << true << 16 << Size{5120, 3200} << Size{5120, 3200};
    // The list picture's odd sides: the decoder rounds 1768.5 up, as the device size does.
    QTest::newRow("1.5: list picture")
        << kList << 1.5 << true << true << 6 << Size{1769, 540} << Size{1769, 540};
    // Both routes reach 1473.75 and round up to 1474: 1179 * 1.25 and 2358 * 5/8.
    QTest::newRow("1.25: list picture")
        << kList << 1.25 << true << true << 5 << Size{1474, 450} << Size{1474, 450};
    // The height is the odd side here: 793 * 1.5 and 1586 * 6/8 both give 1189.5, so 1190.
    QTest::newRow("1.5: photo") << kPhoto << 1.5 << true << true << 6 << Size{723, 1190}
                                << Size{723, 1190};
    QTest::newRow("2: short photo")
        << kShortPhoto << 2.0 << true << true << 8 << Size{838, 1424} << Size{838, 1424};

    // Between eighths: the next larger one, then resampled down to the device size.
    QTest::newRow("1.1: 5/8, resampled")
        << kPage << 1.1 << true << true << 5 << Size{1600, 1000} << Size{1408, 880};
    // 4/3 is 5.33 eighths of the double file, so 6 is taken. The device size rounds 1706.67 up to
    // 1707 and 1066.67 up to 1067.
    QTest::newRow("4/3: 6/8, resampled")
        << kPage << 4 / 3.0 << true << true << 6 << Size{1920, 1200} << Size{1707, 1067};
    // Just above 1 the double file is already used: 4.04 eighths go up to 5, since 4/8 would give
    // 1280 columns where 1293 are needed.
    QTest::newRow("1.01: 5/8, resampled")
        << kPage << 1.01 << true << true << 5 << Size{1600, 1000} << Size{1293, 808};
    // The own file at 9/8 would be the size exactly, but less sharp than the double file.
    QTest::newRow("1.125: 5/8, resampled")
        << kPage << 1.125 << true << true << 5 << Size{1600, 1000} << Size{1440, 900};
    // Beyond what the decoder scales to: 16/8, resampled up.
    QTest::newRow("5: 16/8, resampled up")
        << kPage << 5.0 << true << true << 16 << Size{5120, 3200} << Size{6400, 4000};

    // Without a double file the picture's own file is scaled, up as well as down.
    QTest::newRow("2 without double file: own at 16/8")
        << kPage << 2.0 << false << false << 16 << Size{2560, 1600} << Size{2560, 1600};
    // The own file needs twice the eighths of the double one for the same ratio: 1280 * 12/8 is
    // 1920.
    QTest::newRow("1.5 without double file: own at 12/8")
        << kPage << 1.5 << false << false << 12 << Size{1920, 1200} << Size{1920, 1200};

    // Below 1 always the own file, made smaller by the decoder, never by dropping rows.
    QTest::newRow("0.75: own at 6/8")
        << kPage << 0.75 << true << false << 6 << Size{960, 600} << Size{960, 600};
    QTest::newRow("0.5: own at 4/8")
        << kPage << 0.5 << true << false << 4 << Size{640, 400} << Size{640, 400};
    QTest::newRow("0.8: 7/8, resampled")
        << kPage << 0.8 << true << false << 7 << Size{1120, 700} << Size{1024, 640};
    // 7.2 eighths round up to 8, so the file is decoded in full and then reduced to 1152 by 720.
    QTest::newRow("0.9: 8/8, resampled")
        << kPage << 0.9 << true << false << 8 << kPage << Size{1152, 720};
    // All four sides round up: 421.75 and 693.875 for the decoder, 409.7 and 674.05 for the
    // device.
    QTest::newRow("0.85: photo, 7/8, resampled")
        << kPhoto << 0.85 << true << false << 7 << Size{422, 694} << Size{410, 675};
    // 0.05 is 0.4 eighths; the scale must not reach 0, for which decoderOutputSize is expected to
    // give an empty size.
    QTest::newRow("0.05: 1/8 at the least, resampled")
        << kPage << 0.05 << true << false << 1 << Size{160, 100} << Size{64, 40};
    // One zero side is enough to empty both sizes, while the file and the eighths still follow
    // from the ratio.
    QTest::newRow("empty picture") << Size{0, 800} << 1.5 << true << true << 6 << Size{} << Size{};
}

void TestPictureDensity::choosesFileAndScale() {
    QFETCH(Size, natural);
    QFETCH(double, ratio);
    QFETCH(bool, haveDouble);
    QFETCH(bool, doubleSource);
    QFETCH(int, eighths);
    QFETCH(Size, decoded);
    QFETCH(Size, device);
    const PictureDecoding plan = pictureDecoding(natural, ratio, haveDouble);
    QCOMPARE(plan.doubleSource, doubleSource);
    QCOMPARE(plan.eighths, eighths);
    QCOMPARE(plan.decoded, decoded);
    QCOMPARE(plan.device, device);
    // Resampling must be reported exactly when the decoder's size differs from the device size, so
    // no separate column is needed.
    QCOMPARE(plan.resampled(), !(decoded == device));
}

void TestPictureDensity::decoderRoundsUp_data() {
    QTest::addColumn<Size>("file");
    QTest::addColumn<int>("eighths");
    QTest::addColumn<Size>("output");
    QTest::newRow("8/8 is the file") << Size{2358, 720} << 8 << Size{2358, 720};
    QTest::newRow("6/8 rounds up") << Size{2358, 720} << 6 << Size{1769, 540};
    QTest::newRow("1/8 of one pixel") << Size{1, 1} << 1 << Size{1, 1};
    // 17/8 is 2.125 and 9/8 is 1.125; rounding up gives 3 by 2, where rounding to nearest would
    // give 2 by 1.
    QTest::newRow("1/8 of 17") << Size{17, 9} << 1 << Size{3, 2};
    QTest::newRow("16/8 doubles") << Size{17, 9} << 16 << Size{34, 18};
    QTest::newRow("no scale") << Size{17, 9} << 0 << Size{};
    QTest::newRow("empty file") << Size{0, 9} << 8 << Size{};
}

void TestPictureDensity::decoderRoundsUp() {
    QFETCH(Size, file);
    QFETCH(int, eighths);
    QFETCH(Size, output);
    QCOMPARE(decoderOutputSize(file.width, file.height, eighths), output);
}

void TestPictureDensity::deviceSizeCoversTheLogicalOne_data() {
    QTest::addColumn<Size>("logical");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<Size>("device");
    QTest::newRow("1") << Size{369, 607} << 1.0 << Size{369, 607};
    QTest::newRow("2") << Size{369, 607} << 2.0 << Size{738, 1214};
    // 553.5 and 910.5 both go up, so the device pixels cover the logical area to its edge.
    QTest::newRow("1.5 rounds up") << Size{369, 607} << 1.5 << Size{554, 911};
    // 1.1 × 1280 is 1408.0000000000002 in doubles: no extra column for that.
    QTest::newRow("1.1 is not inflated") << Size{1280, 800} << 1.1 << Size{1408, 880};
    // 3 * 0.01 is 0.03, which still rounds up to one pixel; a picture that is not empty keeps a
    // size.
    QTest::newRow("small ratio keeps a pixel") << Size{3, 3} << 0.01 << Size{1, 1};
    QTest::newRow("unusable ratio: as 1") << Size{369, 607} << -1.0 << Size{369, 607};
    QTest::newRow("empty") << Size{0, 607} << 2.0 << Size{};
}

void TestPictureDensity::deviceSizeCoversTheLogicalOne() {
    QFETCH(Size, logical);
    QFETCH(double, ratio);
    QFETCH(Size, device);
    QCOMPARE(deviceSize(logical, ratio), device);
}

// The functions under test need no application object, so none is created.
QTEST_APPLESS_MAIN(TestPictureDensity)
#include "test_picture_density.moc"
