// The scale the program runs at on a screen whose work area is too small for the framed window.

#include "core/Centring.h"
#include "core/WorkAreaFit.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

using namespace hookelab;

// Checks the arithmetic that picks a scale for a window on a given work area, finds the monitor at
// the desktop's centre, reads a scale factor from text and keeps a window inside the work area.
// Most checks run once per table row, with sizes and places passed in as plain numbers, so no
// screen is needed. The scale and framedSize checks share one client size and one frame, and the
// scale check uses framedSize to confirm that the chosen scale fits.
Q_DECLARE_METATYPE(std::vector<hookelab::Rect>)

namespace {
// With the frame below, which adds 2 to the width and 21 to the height, the framed size at scale 1
// is 1279 × 781. The expected numbers in the scale and framedSize rows depend on both constants.
constexpr Size kClient{1277, 760};
constexpr FrameExtents kOpenbox{1, 20, 1, 1}; // the window manager's frame used in the X11 test
} // namespace

class WorkAreaFit : public QObject {
    Q_OBJECT
private slots:
    // A window that fits at the screen's scale keeps it, with no margin asked for. Otherwise the
    // scale drops to the highest whole percent that fits with the margin on both sides, but not
    // below half size.
    void scale_data() {
        QTest::addColumn<int>("workWidth");
        QTest::addColumn<int>("workHeight");
        QTest::addColumn<double>("screenScale");
        QTest::addColumn<double>("scale");
        QTest::newRow("full HD fits, unchanged") << 1920 << 1080 << 1.0 << 1.0;
        QTest::newRow("full HD at 125 % fits") << 1920 << 1080 << 1.25 << 1.25;
        QTest::newRow("4K at 200 % fits") << 3840 << 2160 << 2.0 << 2.0;
        QTest::newRow("2560 x 1440 at 150 % fits") << 2560 << 1440 << 1.5 << 1.5;
        QTest::newRow("1280 wide fits with a pixel to spare") << 1280 << 1024 << 1.0 << 1.0;
        QTest::newRow("exactly the framed size fits") << 1279 << 781 << 1.0 << 1.0;
        // (1032 − 16 − 21) / 760 = 1.309…: 1.31 gives 996 + 21 = 1017, one too many.
        QTest::newRow("full HD at 150 % with a 48 px panel") << 1920 << 1032 << 1.5 << 1.30;
        // The margin counts only once the scale has to drop, hence the jump from 1.0: (780 − 16 −
        // 21) / 760 = 0.977, which is cut to 0.97.
        QTest::newRow("one pixel short lowers the scale") << 1279 << 780 << 1.0 << 0.97;
        QTest::newRow("1366 x 768 with a 40 px panel") << 1366 << 728 << 1.0 << 0.90;
        QTest::newRow("1280 x 720") << 1280 << 720 << 1.0 << 0.89;
        // Here the width is the tighter direction: (1024 − 16 − 2) / 1277 = 0.787, cut to 0.78.
        QTest::newRow("width decides on a tall narrow screen") << 1024 << 1280 << 1.0 << 0.78;
        QTest::newRow("never below half size") << 320 << 240 << 1.0 << 0.50;
        // At half size 1277 px rounds up to 639, and its 2 px frame is then 641 wide.
        QTest::newRow("640 x 480: half size with its half pixel rounded down")
            << 640 << 480 << 1.0 << 0.4999;
        // Rounding the half pixel down gives a framed width of 640, still too wide for 639, so the
        // plain half size is kept.
        QTest::newRow("a pixel narrower still stays at half size") << 639 << 480 << 1.0 << 0.50;
        QTest::newRow("a screen already below the lowest keeps its scale")
            << 320 << 240 << 0.4 << 0.4;
        QTest::newRow("a screen scale between percents") << 1920 << 1032 << 1.333 << 1.30;
        QTest::newRow("a high-DPI screen may go below 1") << 1280 << 720 << 2.0 << 0.89;
    }
    void scale() {
        QFETCH(int, workWidth);
        QFETCH(int, workHeight);
        QFETCH(double, screenScale);
        QFETCH(double, scale);
        const double fitted =
            scaleToFitWorkArea({workWidth, workHeight}, kClient, kOpenbox, screenScale);
        QCOMPARE(fitted, scale);
        // Where it was lowered the framed window fits with the margin, and one percent more would
        // not fit; where it was kept it fits as it is.
        if (fitted < screenScale && fitted * 100 > kLowestScalePercent + 0.5) {
            // Example for the row one pixel short: at 0.97 the height is 737 + 21 = 758, and 774
            // with the margins, within 780. At 0.98 it is 745 + 21 + 16 = 782, too much. Results
            // at the lowest scale are left out, since there the window need not fit.
            const Size outer = hookelab::framedSize(kClient, kOpenbox, fitted);
            QVERIFY(outer.width + 2 * kWorkAreaMargin <= workWidth);
            QVERIFY(outer.height + 2 * kWorkAreaMargin <= workHeight);
            const Size larger = hookelab::framedSize(kClient, kOpenbox, fitted + 0.01);
            // Overflowing in one direction is enough, as the tighter one alone sets the scale.
            QVERIFY(larger.width + 2 * kWorkAreaMargin > workWidth ||
                    larger.height + 2 * kWorkAreaMargin > workHeight);
        }
    }

    void halfSizeRoundedDownFits() {
        QCOMPARE(hookelab::framedSize(kClient, kOpenbox, 0.5), (Size{641, 401}));
        // Only the width changes: 1277 × 0.4999 = 638.4 rounds to 638, while 760 × 0.4999 = 379.9
        // still rounds to 380.
        QCOMPARE(hookelab::framedSize(kClient, kOpenbox, 0.4999), (Size{640, 401}));
    }

    // The monitor is the one containing the point at half the desktop's width and height. A
    // monitor's right edge is not part of it: with two of 1920 side by side the point is at x =
    // 1920, the first column of the second.
    void monitorAtDesktopCentre_data() {
        QTest::addColumn<int>("desktopWidth");
        QTest::addColumn<int>("desktopHeight");
        QTest::addColumn<std::vector<Rect>>("monitors");
        QTest::addColumn<int>("monitor"); // −1: none
        using List = std::vector<Rect>;
        QTest::newRow("one monitor") << 1920 << 1080 << List{{0, 0, 1920, 1080}} << 0;
        QTest::newRow("a small primary left of a large one")
            << 3200 << 1080 << List{{0, 0, 1280, 720}, {1280, 0, 1920, 1080}} << 1;
        QTest::newRow("a large primary left of a small one")
            << 3200 << 1080 << List{{0, 0, 1920, 1080}, {1920, 0, 1280, 720}} << 0;
        QTest::newRow("two alike: the centre is the right one's first column")
            << 3840 << 1080 << List{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}} << 1;
        QTest::newRow("stacked") << 1920 << 1800 << List{{0, 0, 1920, 1080}, {320, 1080, 1280, 720}}
                                 << 0;
        // The point (1290, 730) lies in the gap between x = 1280 and x = 1300, so no monitor is
        // reported, and no nearest one is chosen.
        QTest::newRow("the centre between monitors")
            << 2580 << 1460 << List{{0, 0, 1280, 720}, {1300, 740, 1280, 720}} << -1;
        QTest::newRow("no monitors") << 0 << 0 << List{} << -1;
    }
    void monitorAtDesktopCentre() {
        QFETCH(int, desktopWidth);
        QFETCH(int, desktopHeight);
        QFETCH(std::vector<Rect>, monitors);
        QFETCH(int, monitor);
        const std::optional<std::size_t> at =
            hookelab::monitorAtDesktopCentre({desktopWidth, desktopHeight}, monitors);
        QCOMPARE(at ? int(*at) : -1, monitor);
    }

    // Only a finite number above zero is taken, with blanks around it allowed and anything else
    // after it refused. Zero can stand for a refused value in the table because it is never a
    // valid factor.
    void requestedScaleFactor_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("factor"); // 0: as if unset
        QTest::newRow("1") << "1" << 1.0;
        QTest::newRow("1.5") << "1.5" << 1.5;
        QTest::newRow("below 1") << "0.89" << 0.89;
        QTest::newRow("blanks around") << " 2 " << 2.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("negative") << "-1" << 0.0;
        QTest::newRow("negative zero") << "-0" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("not a number") << "big" << 0.0;
        QTest::newRow("a number and more") << "1.5x" << 0.0;
        QTest::newRow("a comma") << "1,5" << 0.0;
        QTest::newRow("infinite") << "inf" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
    }
    void requestedScaleFactor() {
        QFETCH(QString, value);
        QFETCH(double, factor);
        QCOMPARE(hookelab::requestedScaleFactor(value.toStdString()).value_or(0), factor);
    }

    // Read without a stream where it can be, the factor is still the very double a stream in
    // the classic locale reads.
    void scaleFactorIsTheDoubleAStreamReads_data() {
        // There is no column for the expected result, as the stream decides it. The rows mix short
        // decimals, long digit strings, large and small exponents, and incomplete or non-positive
        // numbers. Keep blanks out of them: the check below refuses a trailing blank, which
        // requestedScaleFactor accepts.
        QTest::addColumn<QString>("value");
        for (const char* value : {"0.89",
                                  "0.9",
                                  "0.1",
                                  "1.25",
                                  "1.3333333333333",
                                  "2.",
                                  ".5",
                                  "00001.5",
                                  "1e0",
                                  "15e-1",
                                  "2E+0",
                                  "7e-3",
                                  "0.000000000000000000000125e22",
                                  "123456789012345",
                                  "1234567890123456",
                                  "123456789012345.6",
                                  "1.0000000000000000001",
                                  "1e23",
                                  "1e-30",
                                  "0.0000000000000000000000001",
                                  "1e400",
                                  "1e",
                                  "1.5e+",
                                  ".",
                                  "1..5",
                                  "-0.5",
                                  "0e5"})
            QTest::newRow(value) << QString::fromLatin1(value);
    }
    void scaleFactorIsTheDoubleAStreamReads() {
        QFETCH(QString, value);
        std::istringstream in(value.toStdString());
        // A new stream takes the global locale, which could expect another decimal sign.
        in.imbue(std::locale::classic());
        double read = 0;
        in >> read;
        // The order matters: peek() at the end of the text can itself set the fail state, so
        // fail() has to be asked first. The peek refuses numbers with something left behind them.
        const bool taken = !in.fail() && in.peek() == std::char_traits<char>::eof() &&
                           std::isfinite(read) && read > 0;
        const std::optional<double> factor = hookelab::requestedScaleFactor(value.toStdString());
        // Compared first, so that the factor is dereferenced only when it holds a value. The bits
        // are compared after that because QCOMPARE accepts doubles that are merely close.
        QCOMPARE(factor.has_value(), taken);
        if (taken)
            QCOMPARE(std::bit_cast<quint64>(*factor), std::bit_cast<quint64>(read));
    }

    // The client size is scaled and rounded first, and the frame is then added unscaled. At 1.5
    // the width is 1915.5, rounded to 1916, plus 2 makes 1918.
    void framedSize_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1") << 1.0 << 1279 << 781;
        QTest::newRow("1.5 rounds the half up") << 1.5 << 1918 << 1161;
        QTest::newRow("1.25") << 1.25 << 1598 << 971;
        QTest::newRow("2") << 2.0 << 2556 << 1541;
        QTest::newRow("0.9") << 0.9 << 1151 << 705;
    }
    void framedSize() {
        QFETCH(double, scale);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(hookelab::framedSize(kClient, kOpenbox, scale), (Size{width, height}));
    }

    // A window reaching past the right or bottom edge moves back just far enough: at y = 31 with
    // height 1017 it would end at 1048, so y becomes 1032 − 1017 = 15. The top-left limit wins
    // when the window is larger than the area.
    void keptInWorkArea_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("outerWidth");
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("keptX");
        QTest::addColumn<int>("keptY");
        // A work area of 1920 × 1032 at the origin: a 48 px panel at the bottom.
        QTest::newRow("inside stays") << 320 << 149 << 1279 << 781 << 320 << 149;
        QTest::newRow("touching the panel's edge stays") << 0 << 251 << 1279 << 781 << 0 << 251;
        QTest::newRow("under the panel moves up") << 122 << 31 << 1676 << 1017 << 122 << 15;
        QTest::newRow("right of the area moves left") << 1000 << 0 << 1279 << 781 << 641 << 0;
        QTest::newRow("larger than the area keeps its top-left in view")
            << 0 << 0 << 2000 << 1100 << 0 << 0;
    }
    void keptInWorkArea() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, outerWidth);
        QFETCH(int, outerHeight);
        QFETCH(int, keptX);
        QFETCH(int, keptY);
        QCOMPARE(hookelab::keptInWorkArea({x, y}, outerWidth, outerHeight, {0, 0, 1920, 1032}),
                 (Point{keptX, keptY}));
    }

    // Unlike the rows above, this moves a window that would fit right and down, to the area's own
    // corner.
    void keptInAnOffsetWorkArea() {
        // A panel on the left and one on top: the work area does not start at the origin.
        QCOMPARE(hookelab::keptInWorkArea({0, 0}, 400, 300, {64, 32, 1856, 1048}), (Point{64, 32}));
    }
};

QTEST_APPLESS_MAIN(WorkAreaFit)
#include "test_work_area_fit.moc"
