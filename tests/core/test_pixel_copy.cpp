// Copying rectangles of pixels between images: what lands where, with either kind of store.

#include "core/PixelCopy.h"

#include <QTest>

#include <vector>

using namespace hookelab;

// QTest carries column values in QVariant, so PixelStores is registered as a metatype before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(PixelStores)

namespace {

// A source whose every pixel differs, its alpha byte neither 0 nor 255 so that setting it shows.
std::uint32_t sourcePixel(int x, int y) {
    // The column sits in the low 12 bits and the row in the bits above, so pixels differ while
    // both stay under 4096. Pixel (5, 1) is 0x40001005, which lets a wrong value in a failure
    // message be read back as the place it was copied from.
    return 0x40000000u | std::uint32_t(y) << 12 | std::uint32_t(x);
}

// The top byte 0x12 matches neither the source pixels (0x40), nor their opaque form (0xff), nor
// the fill colour. A stray write and a skipped pixel therefore both show up as a mismatch.
constexpr std::uint32_t kUntouched = 0x12345678u;

QString wrongPixel(int x, int y, std::uint32_t pixel, std::uint32_t expected) {
    return QStringLiteral("pixel (%1, %2): %3, expected %4")
        .arg(x)
        .arg(y)
        .arg(pixel, 8, 16, QLatin1Char('0'))
        .arg(expected, 8, 16, QLatin1Char('0'));
}

} // namespace

// QTest pairs each slot with the one of the same name ending in _data and runs it once per row
// defined there. Both image tests use the same method: fill the target with kUntouched, run the
// function on an inner rectangle, then check the whole image, margins included, against a value
// worked out per pixel.
class TestPixelCopy : public QObject {
    Q_OBJECT
private slots:
    void copiesTheRectangleOnly_data();
    void copiesTheRectangleOnly();
    void fillsTheRectangleOnly_data();
    void fillsTheRectangleOnly();
    void bands_data();
    void bands();
};

void TestPixelCopy::copiesTheRectangleOnly_data() {
    // QTest checks the streamed values by type and position, so the order of the columns here must
    // match the order of the << values in the rows below.
    QTest::addColumn<PixelStores>("stores");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("toOffset"); // pixels from a 16-byte boundary where the target starts
    QTest::addColumn<int>("fromOffset");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Each case is run with both kinds of store, and the expected pixels don't depend on which one
    // is used.
    for (const auto& [stores, name] : {std::pair{PixelStores::Cached, "cached"},
                                       std::pair{PixelStores::BypassCache, "bypassing"}}) {
        // The helper streams the stores value itself, so the rows below start at the width column.
        // The reference return type is needed: a deduced type would be QTestData by value, which
        // can't be copied.
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::addRow("%s: %s", name, what) << stores;
        };
        row("one pixel") << 1 << 0 << 0 << false << 0 << 4;
        row("shorter than one store, unaligned") << 3 << 1 << 2 << false << 0 << 4;
        row("one store exactly, aligned") << 4 << 0 << 0 << false << 0 << 4;
        row("narrow: two moves of four and three pixels") << 11 << 1 << 0 << false << 0 << 4;
        row("narrow: the widest") << 15 << 2 << 3 << false << 0 << 4;
        row("one group of stores and a pixel") << 17 << 0 << 1 << false << 0 << 4;
        row("unaligned start, groups, single stores and a tail") << 45 << 3 << 0 << false << 0 << 4;
        row("a wide row") << 369 << 2 << 3 << false << 0 << 4;
        row("onto an image with alpha: set to 255") << 45 << 1 << 1 << true << 0 << 4;
        // Rows 1 and 2 are copied. Rows 0 and 3 belong to the rectangle but must keep kUntouched,
        // because last is exclusive.
        row("some rows only") << 33 << 0 << 0 << false << 1 << 3;
        // With a height of 4 the range -5 to 9 must come down to rows 0 to 3. Taken literally, it
        // would address memory before and after both images.
        row("rows asked beyond the rectangle: clamped") << 20 << 1 << 0 << false << -5 << 9;
        row("no rows") << 20 << 0 << 0 << false << 2 << 2;
        // The column test x >= 5 && x < 5 holds nowhere, so the whole target must stay untouched.
        row("no width") << 0 << 0 << 0 << false << 0 << 4;
    }
}

void TestPixelCopy::copiesTheRectangleOnly() {
    QFETCH(PixelStores, stores);
    QFETCH(int, width);
    QFETCH(int, toOffset);
    QFETCH(int, fromOffset);
    QFETCH(bool, opaque);
    QFETCH(int, first);
    QFETCH(int, last);
    const int height = 4;
    // The 24 extra pixels become 5 to the left of the rectangle and 19 to its right, enough to
    // catch a block write that runs past either end.
    const int stride = width + 24; // wider than the copy, with pixels either side
    // Over-allocated so that either image can start at a chosen offset from a 16-byte boundary.
    std::vector<std::uint32_t> fromStore(std::size_t(stride * height + 8));
    // The 8 spare pixels cover the shift of the start: at most 3 to reach the boundary plus an
    // offset of at most 3.
    std::vector<std::uint32_t> toStore(std::size_t(stride * height + 8), kUntouched);
    const auto aligned = [](std::uint32_t* p) {
        // Pixels are 4 bytes, so stepping one at a time meets a 16-byte boundary after at most 3
        // steps.
        while (reinterpret_cast<std::uintptr_t>(p) & 15u)
            ++p;
        return p;
    };
    std::uint32_t* from = aligned(fromStore.data()) + fromOffset;
    std::uint32_t* to = aligned(toStore.data()) + toOffset;
    // The margins of the source are filled too, so a copy that starts in the wrong column brings
    // in a recognisable value.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < stride; ++x)
            from[y * stride + x] = sourcePixel(x, y);
    const int left = 5; // the copy starts 5 pixels into both rows
    // Both pointers address the rectangle's first pixel, while the strides count pixels of the
    // full image rows.
    PixelRows rows;
    rows.from = from + left;
    rows.fromStride = stride;
    rows.to = to + left;
    rows.toStride = stride;
    rows.width = width;
    rows.height = height;
    copyPixelRows(rows, first, last, stores, opaque);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < stride; ++x) {
            // The limits are used here unclamped. As y runs only from 0 to 3, a range of -5 to 9
            // still selects exactly the four real rows.
            const bool copied = y >= first && y < last && x >= left && x < left + width;
            std::uint32_t expected = kUntouched;
            // Only the alpha byte changes: 0x40001005 is expected as 0xff001005.
            if (copied)
                expected = sourcePixel(x, y) | (opaque ? 0xff000000u : 0u);
            // QFAIL leaves the test at the first wrong pixel, so the message names the earliest
            // one in row order.
            if (to[y * stride + x] != expected)
                QFAIL(qPrintable(wrongPixel(x, y, to[y * stride + x], expected)));
        }
    }
}

void TestPixelCopy::fillsTheRectangleOnly_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("offset"); // pixels from a 16-byte boundary where the rectangle starts
    QTest::newRow("one pixel") << 1 << 1 << 0;
    QTest::newRow("a column of one pixel") << 1 << 5 << 3;
    QTest::newRow("two pixels") << 2 << 3 << 1;
    QTest::newRow("shorter than one store") << 3 << 2 << 1;
    QTest::newRow("one store exactly") << 4 << 2 << 0;
    QTest::newRow("two stores overlapping") << 5 << 3 << 3;
    QTest::newRow("two stores") << 8 << 2 << 2;
    QTest::newRow("three stores overlapping") << 9 << 2 << 1;
    QTest::newRow("stores of four and a tail") << 11 << 3 << 2;
    QTest::newRow("three stores") << 12 << 2 << 0;
    QTest::newRow("four stores overlapping") << 14 << 4 << 3;
    QTest::newRow("four stores") << 15 << 2 << 1;
    QTest::newRow("one group of stores") << 16 << 2 << 1;
    QTest::newRow("groups, single stores and a tail") << 39 << 3 << 3;
    QTest::newRow("a window's margin row") << 385 << 2 << 1;
    QTest::newRow("no width") << 0 << 3 << 0;
    QTest::newRow("no rows") << 20 << 0 << 0;
}

void TestPixelCopy::fillsTheRectangleOnly() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, offset);
    // One extra row above the rectangle and one below it catch a fill that runs over vertically.
    const int rows = height + 2;
    const int stride = width + 24;
    std::vector<std::uint32_t> store(std::size_t(stride * rows + 8), kUntouched);
    std::uint32_t* image = store.data();
    while (reinterpret_cast<std::uintptr_t>(image) & 15u)
        ++image;
    image += offset;
    const int left = 5;
    const int top = 1;
    // This differs from kUntouched in all four bytes, so even a partly written pixel is noticed.
    const std::uint32_t colour = 0xfff0f0f0u;
    fillPixelRows(image + top * stride + left, stride, width, height, colour);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < stride; ++x) {
            const bool filled = y >= top && y < top + height && x >= left && x < left + width;
            const std::uint32_t expected = filled ? colour : kUntouched;
            if (image[y * stride + x] != expected)
                QFAIL(qPrintable(wrongPixel(x, y, image[y * stride + x], expected)));
        }
    }
}

void TestPixelCopy::bands_data() {
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("bands");
    const qulonglong mb = 1 << 20;
    // The call below sets 2 MiB as the least a band is worth. 3 MiB holds only one such share, so
    // the work isn't split.
    QTest::newRow("smaller than two bands: one") << 3 * mb << 1000 << 8 << 1;
    QTest::newRow("two bands' worth") << 4 * mb << 1000 << 8 << 2;
    // 16 MiB would be worth 8 bands, but 4 threads limit it.
    QTest::newRow("as many as the threads") << 16 * mb << 1000 << 4 << 4;
    // 9 / 2 rounds down to 4, well under the 15 threads.
    QTest::newRow("as many as the bytes are worth") << 9 * mb << 1000 << 15 << 4;
    // The bytes are worth 32 bands and there are 15 threads, yet 3 rows can't be shared among more
    // than 3 bands.
    QTest::newRow("never more than the rows") << 64 * mb << 3 << 15 << 3;
    QTest::newRow("one thread: one") << 64 * mb << 1000 << 1 << 1;
    QTest::newRow("one row: one") << 64 * mb << 1 << 8 << 1;
}

void TestPixelCopy::bands() {
    QFETCH(qulonglong, bytes);
    QFETCH(int, rows);
    QFETCH(int, threads);
    QFETCH(int, bands);
    QCOMPARE(pixelCopyBands(std::size_t(bytes), rows, threads, std::size_t(2) << 20), bands);
}

// The tests need no application object, so the plain main is enough. The moc output is included
// after it because a Q_OBJECT class defined in a .cpp needs its generated code in the same
// translation unit.
QTEST_APPLESS_MAIN(TestPixelCopy)
#include "test_pixel_copy.moc"
