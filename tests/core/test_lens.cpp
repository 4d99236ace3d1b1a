// The magnifier's rules: where its lens goes over the seen part of a photo, and how the view
// inside it is sampled.

#include "core/Lens.h"

#include <QTest>

#include <vector>

using namespace hookelab;

Q_DECLARE_METATYPE(Point)
Q_DECLARE_METATYPE(Size)
Q_DECLARE_METATYPE(Rect)

namespace hookelab {

char* toString(const Rect& r) {
    return QTest::toString(
        QStringLiteral("(%1, %2) %3 × %4").arg(r.x).arg(r.y).arg(r.width).arg(r.height));
}

char* toString(const Point& p) {
    return QTest::toString(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y));
}

} // namespace hookelab

namespace {

std::uint32_t grey(int level) {
    const auto v = std::uint32_t(level);
    return 0xff000000u | v << 16 | v << 8 | v;
}

int level(std::uint32_t pixel) {
    return int(pixel & 0xffu);
}

} // namespace

class TestLens : public QObject {
    Q_OBJECT
private slots:
    void placeLens_data();
    void placeLens();
    void lineBetweenTwoPixelsShowsOnBoth();
    void samplesAtPixelCentresExactly();
    void beyondTheSourceShowsOutside();
    void rimPixel_data();
    void rimPixel();
    void wideViewsSampleLikeOnePixelAtATime();
    void rowsAloneSampleAsTheWholeView_data();
    void rowsAloneSampleAsTheWholeView();
    void tabledRimLaysAsRimOver();
};

void TestLens::placeLens_data() {
    QTest::addColumn<Point>("pointer");
    QTest::addColumn<Size>("largest");
    QTest::addColumn<Rect>("visible");
    QTest::addColumn<Rect>("lens");
    QTest::addColumn<Point>("focus");
    const Size lens{300, 190};
    const Rect photo{0, 0, 369, 607};
    QTest::newRow("room all round: centred")
        << Point{180, 300} << lens << photo << Rect{30, 205, 300, 190} << Point{180, 300};
    QTest::newRow("near the right edge: stops there, the view goes on")
        << Point{340, 300} << lens << photo << Rect{69, 205, 300, 190} << Point{340, 300};
    QTest::newRow("near the left edge")
        << Point{10, 300} << lens << photo << Rect{0, 205, 300, 190} << Point{10, 300};
    QTest::newRow("top-left corner")
        << Point{0, 0} << lens << photo << Rect{0, 0, 300, 190} << Point{0, 0};
    QTest::newRow("bottom-right corner")
        << Point{368, 606} << lens << photo << Rect{69, 417, 300, 190} << Point{368, 606};
    QTest::newRow("pointer beyond the seen part: held at its edge")
        << Point{500, -40} << lens << photo << Rect{69, 0, 300, 190} << Point{368, 0};
    QTest::newRow("a seen part smaller than the lens: the lens shrinks to it")
        << Point{120, 100} << lens << Rect{0, 0, 233, 262} << Rect{0, 5, 233, 190}
        << Point{120, 100};
    QTest::newRow("a seen part not at the origin (a scrolled viewport)")
        << Point{60, 250} << lens << Rect{-20, 40, 250, 400} << Rect{-20, 155, 250, 190}
        << Point{60, 250};
    QTest::newRow("nothing seen") << Point{10, 10} << lens << Rect{0, 0, 0, 0} << Rect{} << Point{};
}

void TestLens::placeLens() {
    QFETCH(Point, pointer);
    QFETCH(Size, largest);
    QFETCH(Rect, visible);
    QFETCH(Rect, lens);
    QFETCH(Point, focus);
    const LensPlace place = hookelab::placeLens(pointer, largest, visible);
    QCOMPARE(place.lens, lens);
    QCOMPARE(place.focus, focus);
}

void TestLens::lineBetweenTwoPixelsShowsOnBoth() {
    // A dark line on the border of rows 4 and 5 of a light source, seen three times larger at a
    // step that is no whole fraction: it shows on the view's rows round y = 5 · 3, grey on both
    // sides in proportion, never on one row only.
    const int w = 4, h = 10;
    std::vector<std::uint32_t> source(std::size_t(w * h), grey(200));
    for (int x = 0; x < w; ++x) {
        source[std::size_t(4 * w + x)] = grey(50);
        source[std::size_t(5 * w + x)] = grey(50);
    }
    const int vh = 30;
    std::vector<std::uint32_t> view(std::size_t(vh), 0);
    hookelab::magnifyBilinear(source.data(), w, h, w, {1.0, 1.0}, {0.0, 1.0 / 3}, grey(0),
                              view.data(), 1, vh, 1);
    // symmetric about the border at view y = 15, darkest at the line's centre
    for (int y = 0; y < 15; ++y)
        QCOMPARE(level(view[std::size_t(y)]), level(view[std::size_t(29 - y)]));
    QCOMPARE(level(view[14]), 50);
    QVERIFY(level(view[11]) > 50 && level(view[11]) < 200);
    QCOMPARE(level(view[0]), 200);
}

void TestLens::samplesAtPixelCentresExactly() {
    const std::vector<std::uint32_t> source{grey(10), grey(20), grey(30), grey(40)};
    std::vector<std::uint32_t> view(4, 0);
    hookelab::magnifyBilinear(source.data(), 4, 1, 4, {0.0, 1.0}, {0.0, 1.0}, grey(0), view.data(),
                              4, 1, 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(level(view[std::size_t(i)]), 10 * (i + 1));
    // halfway between two centres: the mean
    hookelab::magnifyBilinear(source.data(), 4, 1, 4, {0.5, 1.0}, {0.0, 1.0}, grey(0), view.data(),
                              3, 1, 3);
    QCOMPARE(level(view[0]), 15);
    QCOMPARE(level(view[2]), 35);
}

void TestLens::beyondTheSourceShowsOutside() {
    const std::vector<std::uint32_t> source(4, grey(100));
    std::vector<std::uint32_t> view(6, 0);
    // points at −1.5 … 3.5 across a source two pixels wide
    hookelab::magnifyBilinear(source.data(), 2, 2, 2, {-2.0, 1.0}, {0.0, 1.0}, grey(7), view.data(),
                              6, 1, 6);
    const std::vector<int> expected{7, 7, 100, 100, 7, 7};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(level(view[std::size_t(i)]), expected[std::size_t(i)]);
}

// A rim pixel over the pixel beneath, as a painter with 8-bit channels makes it.
void TestLens::rimPixel_data() {
    QTest::addColumn<int>("cover");
    QTest::addColumn<quint32>("outer");
    QTest::addColumn<quint32>("inner");
    QTest::addColumn<int>("expected"); // the grey level, with view 200 and beneath 100
    QTest::newRow("inside, no ring: the view") << 255 << 0u << 0u << 200;
    QTest::newRow("outside, no ring: what is beneath") << 0 << 0u << 0u << 100;
    // 200 · 128 / 255 + 100 · 127 / 255 = 150.2
    QTest::newRow("half covered: the two mixed") << 128 << 0u << 0u << 150;
    // black at alpha 128 over 200: 200 · 127 / 255 = 99.6
    QTest::newRow("a dark layer over the view") << 255 << 0x80000000u << 0u << 100;
    // then white at alpha 64 (premultiplied 64): 64 + 100 · 191 / 255 = 138.9
    QTest::newRow("two layers, in order") << 255 << 0x80000000u << 0x40404040u << 139;
    // the layer over a half-covered pixel: 150 · 127 / 255 = 74.7
    QTest::newRow("a layer over the outline's edge") << 128 << 0x80000000u << 0u << 75;
}

void TestLens::rimPixel() {
    QFETCH(int, cover);
    QFETCH(quint32, outer);
    QFETCH(quint32, inner);
    QFETCH(int, expected);
    RimPixel rim;
    rim.cover = std::uint8_t(cover);
    rim.layers[0] = outer;
    rim.layers[1] = inner;
    QCOMPARE(level(rimOver(grey(200), grey(100), rim, nullptr)), expected);
    QCOMPARE(rimOver(grey(200), grey(100), rim, nullptr) >> 24, 0xffu);
}

// The view is made two pixels at a time where it can: every width, odd ones too, and every
// zoom give the pixels the one-pixel view at each place gives.
void TestLens::wideViewsSampleLikeOnePixelAtATime() {
    const int w = 23, h = 17;
    std::vector<std::uint32_t> source(std::size_t(w * h));
    for (int i = 0; i < w * h; ++i)
        source[std::size_t(i)] = 0xff000000u | std::uint32_t(i * 2654435761u) >> 8;
    for (const int width : {1, 2, 7, 40}) {
        for (const double step : {0.37, 1.0, 1.7}) {
            const ViewAxis columns{-1.0, step};
            const ViewAxis rows{0.5, step};
            const int height = 9;
            std::vector<std::uint32_t> wide(std::size_t(width * height), 0);
            magnifyBilinear(source.data(), w, h, w, columns, rows, 0xff123456u, wide.data(), width,
                            height, width);
            for (int x = 0; x < width; ++x) {
                std::vector<std::uint32_t> one(std::size_t(height), 0);
                magnifyBilinear(source.data(), w, h, w, {columns.origin + x * step, step}, rows,
                                0xff123456u, one.data(), 1, height, 1);
                for (int y = 0; y < height; ++y)
                    QCOMPARE(wide[std::size_t(y * width + x)], one[std::size_t(y)]);
            }
        }
    }
}

void TestLens::rowsAloneSampleAsTheWholeView_data() {
    QTest::addColumn<double>("origin");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("all rows") << 0.5 << 0.37 << 0 << 20;
    QTest::newRow("a band in the middle") << 0.5 << 0.37 << 7 << 13;
    QTest::newRow("one row") << 2.0 << 1.0 << 9 << 10;
    QTest::newRow("the last band, asked past the end") << 0.5 << 1.7 << 16 << 64;
    QTest::newRow("rows above the source") << -4.0 << 0.37 << 0 << 12;
    QTest::newRow("rows below the source") << 9.0 << 1.7 << 3 << 20;
}

void TestLens::rowsAloneSampleAsTheWholeView() {
    // The magnifier shares the view's rows among threads in bands: each band's rows come out as
    // the whole view has them, and no other row is touched.
    QFETCH(double, origin);
    QFETCH(double, step);
    QFETCH(int, top);
    QFETCH(int, bottom);
    const int w = 23, h = 17, width = 11, height = 20;
    std::vector<std::uint32_t> source(std::size_t(w * h));
    for (int i = 0; i < w * h; ++i)
        source[std::size_t(i)] = 0xff000000u | std::uint32_t(i * 2654435761u) >> 8;
    const ViewAxis columns{-1.0, 0.6};
    const ViewAxis rows{origin, step};
    std::vector<std::uint32_t> whole(std::size_t(width * height), 0);
    magnifyBilinear(source.data(), w, h, w, columns, rows, 0xff123456u, whole.data(), width, height,
                    width);
    constexpr std::uint32_t kUntouched = 0x01020304u;
    std::vector<std::uint32_t> band(std::size_t(width * height), kUntouched);
    magnifyBilinearRows(source.data(), w, h, w, columns, rows, 0xff123456u, band.data(), width,
                        height, width, top, bottom);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y * width + x);
            QCOMPARE(band[i], y >= top && y < bottom ? whole[i] : kUntouched);
        }
    }
}

// Rim pixels of every kind laid through their tables, over every grey and a spread of colours
// beneath and in the view, as rimOver() lays them; those whose layers are not grey keep
// rimOver(), and pixels whose strokes do the same share one table.
void TestLens::tabledRimLaysAsRimOver() {
    std::vector<std::uint8_t> curves(2 * 256);
    for (int v = 0; v < 256; ++v) {
        curves[std::size_t(v)] = std::uint8_t(255 - v / 2);
        curves[std::size_t(256 + v)] = std::uint8_t(v * v / 255);
    }
    const auto pixel = [](int x, int cover, std::uint32_t outer, std::uint32_t inner,
                          int outerCurve = -1, int innerCurve = -1) {
        RimPixel rim;
        rim.x = x;
        rim.y = 3;
        rim.cover = std::uint8_t(cover);
        rim.layers[0] = outer;
        rim.layers[1] = inner;
        rim.curves[0] = outerCurve;
        rim.curves[1] = innerCurve;
        return rim;
    };
    const std::uint32_t dark = 0xc8202020u; // grey 40 at alpha 200, premultiplied
    const std::uint32_t light = 0x8c8c8c8cu;
    const std::vector<RimPixel> pixels = {
        pixel(0, 255, 0, 0),                 // neither stroke
        pixel(1, 255, dark, 0),              // the outer stroke alone
        pixel(2, 255, dark, light),          // both
        pixel(3, 128, dark, light),          // both, over the outline's edge: shares 2's table
        pixel(4, 0, 0, 0x40404040u),         // beyond the outline
        pixel(5, 255, dark, 0, -1, 1),       // the inner stroke laid twice: a curve
        pixel(6, 17, 0, 0, 0, 1),            // two curves, over the edge
        pixel(7, 255, 0x80402010u, light),   // a coloured layer: no table
        pixel(8, 200, 0x80402010u, 0, -1, 0) // a coloured layer and a curve: no table
    };
    const TabledRim laid = tabulateRim(pixels, curves.data());
    QCOMPARE(laid.spots.size(), std::size_t(7));
    QCOMPARE(laid.others.size(), std::size_t(2));
    QCOMPARE(laid.spots[3].table, laid.spots[2].table);
    QCOMPARE(laid.tables.size(), std::size_t(6 * 256));
    std::vector<std::uint32_t> values;
    for (int v = 0; v < 256; ++v)
        values.push_back(grey(v));
    for (std::uint32_t v = 1; v < 400; ++v)
        values.push_back(0xff000000u | (v * 2654435761u) >> 8);
    for (const RimSpot& spot : laid.spots) {
        const RimPixel& rim = pixels[spot.x];
        QCOMPARE(spot.cover, rim.cover);
        const std::uint8_t* table = laid.tables.data() + std::size_t(spot.table) * 256;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::uint32_t view = values[i];
            const std::uint32_t beneath = values[values.size() - 1 - i];
            QCOMPARE(spotOver(view, beneath, spot.cover, table),
                     rimOver(view, beneath, rim, curves.data()));
        }
    }
    // the others keep their own curves
    for (const RimPixel& other : laid.others) {
        const RimPixel& rim = pixels[std::size_t(other.x)];
        for (std::size_t i = 0; i < values.size(); ++i)
            QCOMPARE(rimOver(values[i], grey(90), other, laid.curves.data()),
                     rimOver(values[i], grey(90), rim, curves.data()));
    }
    // laid in place from a list: the covered pixels, then the edge's over what lay beneath
    std::vector<std::uint32_t> lens(values.begin(), values.begin() + 9);
    const std::vector<std::uint32_t> view = lens;
    std::vector<RimAt> covered, edge;
    std::vector<std::uint32_t> beneath;
    for (const RimSpot& spot : laid.spots) {
        (spot.cover == 255 ? covered : edge).push_back({spot.x, spot.table, spot.cover});
        if (spot.cover != 255)
            beneath.push_back(grey(spot.x * 20));
    }
    layCovered(lens.data(), covered.data(), covered.size(), laid.tables.data());
    layEdge(lens.data(), edge.data(), beneath.data(), edge.size(), laid.tables.data());
    for (const RimSpot& spot : laid.spots)
        QCOMPARE(lens[spot.x],
                 rimOver(view[spot.x], grey(spot.x * 20), pixels[spot.x], curves.data()));
}

QTEST_APPLESS_MAIN(TestLens)
#include "test_lens.moc"
