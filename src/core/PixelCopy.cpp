#include "PixelCopy.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hookelab {

namespace {

constexpr std::uint32_t kOpaque = 0xff000000u;

// Below this many pixels a row is copied in fixed moves of four and one pixels, which the
// compiler does inline: a call to memcpy for each of hundreds of short rows costs twice as long.
constexpr int kNarrowRow = 16;

void copyNarrowRow(const std::uint32_t* from, std::uint32_t* to, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4)
        std::memcpy(to + x, from + x, 4 * sizeof(std::uint32_t));
    for (; x < width; ++x)
        std::memcpy(to + x, from + x, sizeof(std::uint32_t));
}

void copyRowCached(const std::uint32_t* from, std::uint32_t* to, int width, bool opaque) {
    if (!opaque) {
        if (width < kNarrowRow)
            copyNarrowRow(from, to, width);
        else
            std::memcpy(to, from, std::size_t(width) * sizeof(std::uint32_t));
        return;
    }
    for (int x = 0; x < width; ++x)
        to[x] = from[x] | kOpaque;
}

#if defined(__SSE2__)
void copyRowStreamed(const std::uint32_t* from, std::uint32_t* to, int width, bool opaque) {
    int x = 0;
    // Streaming stores want 16-byte aligned targets: the pixels before the first one go plainly.
    while (x < width && (reinterpret_cast<std::uintptr_t>(to + x) & 15u) != 0) {
        to[x] = opaque ? from[x] | kOpaque : from[x];
        ++x;
    }
    const __m128i alpha = _mm_set1_epi32(opaque ? int(kOpaque) : 0);
    for (; x + 16 <= width; x += 16) {
        const auto* in = reinterpret_cast<const __m128i*>(from + x);
        auto* out = reinterpret_cast<__m128i*>(to + x);
        const __m128i a = _mm_or_si128(_mm_loadu_si128(in), alpha);
        const __m128i b = _mm_or_si128(_mm_loadu_si128(in + 1), alpha);
        const __m128i c = _mm_or_si128(_mm_loadu_si128(in + 2), alpha);
        const __m128i d = _mm_or_si128(_mm_loadu_si128(in + 3), alpha);
        _mm_stream_si128(out, a);
        _mm_stream_si128(out + 1, b);
        _mm_stream_si128(out + 2, c);
        _mm_stream_si128(out + 3, d);
    }
    for (; x + 4 <= width; x += 4)
        _mm_stream_si128(
            reinterpret_cast<__m128i*>(to + x),
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), alpha));
    for (; x < width; ++x)
        to[x] = opaque ? from[x] | kOpaque : from[x];
}
#endif

} // namespace

void copyPixelRows(const PixelRows& rows, int first, int last, PixelStores stores, bool opaque) {
    first = std::max(first, 0);
    last = std::min(last, rows.height);
    if (rows.width <= 0 || first >= last)
        return;
#if defined(__SSE2__)
    if (stores == PixelStores::BypassCache) {
        for (int y = first; y < last; ++y)
            copyRowStreamed(rows.from + y * rows.fromStride, rows.to + y * rows.toStride,
                            rows.width, opaque);
        // Streamed stores are weakly ordered: done before anyone else reads the pixels.
        _mm_sfence();
        return;
    }
#else
    (void)stores;
#endif
    if (!opaque && rows.width < kNarrowRow) {
        const std::uint32_t* from = rows.from + first * rows.fromStride;
        std::uint32_t* to = rows.to + first * rows.toStride;
        // Rows of four pixels (the frame strip beside the pages) take one move each.
        if (rows.width == 4) {
            for (int y = first; y < last; ++y, from += rows.fromStride, to += rows.toStride)
                std::memcpy(to, from, 4 * sizeof(std::uint32_t));
            return;
        }
        for (int y = first; y < last; ++y, from += rows.fromStride, to += rows.toStride)
            copyNarrowRow(from, to, rows.width);
        return;
    }
    const std::uint32_t* from = rows.from + first * rows.fromStride;
    std::uint32_t* to = rows.to + first * rows.toStride;
    if (!opaque) {
        // Wide rows, one call of the C library's copy each, with nothing else in the loop: a
        // photo's hundreds of rows cost less so than QPainter's copy of them.
        const std::size_t bytes = std::size_t(rows.width) * sizeof(std::uint32_t);
        for (int y = first; y < last; ++y, from += rows.fromStride, to += rows.toStride)
            std::memcpy(to, from, bytes);
        return;
    }
    for (int y = first; y < last; ++y, from += rows.fromStride, to += rows.toStride)
        copyRowCached(from, to, rows.width, opaque);
}

void fillPixelRows(std::uint32_t* to, std::ptrdiff_t stride, int width, int height,
                   std::uint32_t colour) {
    if (width <= 0)
        return;
    // Rows narrower than 16 pixels (the strips beside a photo, hundreds of rows of a few
    // pixels) take their few stores without a loop inside the row: set up per row, the loops
    // cost more than the stores.
    switch (width) {
    case 1:
        for (int y = 0; y < height; ++y, to += stride)
            to[0] = colour;
        return;
    case 2:
        for (int y = 0; y < height; ++y, to += stride)
            to[0] = to[1] = colour;
        return;
    case 3:
        for (int y = 0; y < height; ++y, to += stride)
            to[0] = to[1] = to[2] = colour;
        return;
    default:
        break;
    }
#if defined(__SSE2__)
    // Each row in stores of four pixels, the last one overlapping the one before where the
    // width is not a multiple of four.
    const __m128i four = _mm_set1_epi32(int(colour));
    const auto store = [four](std::uint32_t* at) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), four);
    };
    const int last = width - 4;
    if (width == 4) {
        for (int y = 0; y < height; ++y, to += stride)
            store(to);
        return;
    }
    if (width <= 8) {
        for (int y = 0; y < height; ++y, to += stride) {
            store(to);
            store(to + last);
        }
        return;
    }
    if (width <= 12) {
        for (int y = 0; y < height; ++y, to += stride) {
            store(to);
            store(to + 4);
            store(to + last);
        }
        return;
    }
    if (width < 16) {
        for (int y = 0; y < height; ++y, to += stride) {
            store(to);
            store(to + 4);
            store(to + 8);
            store(to + last);
        }
        return;
    }
    const int groups = width / 16;
    const int fours = width % 16 / 4;
    const bool tail = width % 4 != 0;
    for (int y = 0; y < height; ++y, to += stride) {
        std::uint32_t* out = to;
        for (int g = 0; g < groups; ++g, out += 16) {
            store(out);
            store(out + 4);
            store(out + 8);
            store(out + 12);
        }
        for (int i = 0; i < fours; ++i)
            store(out + 4 * i);
        if (tail)
            store(to + last);
    }
#else
    for (int y = 0; y < height; ++y, to += stride)
        std::fill_n(to, width, colour);
#endif
}

int pixelCopyBands(std::size_t bytes, int rows, int threads, std::size_t bandBytes) {
    if (rows <= 1 || threads <= 1 || bandBytes == 0 || bytes < 2 * bandBytes)
        return 1;
    const std::size_t worth = bytes / bandBytes;
    return int(std::min({worth, std::size_t(threads), std::size_t(rows)}));
}

} // namespace hookelab
