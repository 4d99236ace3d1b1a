#pragma once
// Copying a rectangle of 32-bit pixels between two images, row by row. A copy much larger than
// the processor's cache can bypass it: its stores then go straight to memory, without first
// reading the lines they overwrite, and leave the cache to what is read again.

#include <cstddef>
#include <cstdint>

namespace hookelab {

struct PixelRows {
    const std::uint32_t* from = nullptr; // the first pixel of the first row to copy
    std::ptrdiff_t fromStride = 0;       // in pixels
    std::uint32_t* to = nullptr;         // where that pixel goes
    std::ptrdiff_t toStride = 0;         // in pixels
    int width = 0;                       // pixels of each row
    int height = 0;                      // rows
};

enum class PixelStores {
    Cached,      // ordinary stores
    BypassCache, // streaming stores where the processor has them; ordinary ones elsewhere
};

// Copies rows [first, last) of `rows`. With `opaque`, every copied pixel's alpha is set to 255,
// as drawing opaque pixels onto an image with an alpha channel does. The two areas must not
// overlap. Rows outside 0 … height are not copied.
void copyPixelRows(const PixelRows& rows, int first, int last, PixelStores stores,
                   bool opaque = false);

// Sets every pixel of a rectangle of `height` rows of `width` pixels, `stride` pixels apart, to
// `colour`, four pixels a store where the processor has such stores.
void fillPixelRows(std::uint32_t* to, std::ptrdiff_t stride, int width, int height,
                   std::uint32_t colour);

// How many bands of rows a copy of `bytes` is worth splitting into for `threads` threads, each
// band at least `bandBytes`: 1 for a copy smaller than two bands, never more than the rows.
int pixelCopyBands(std::size_t bytes, int rows, int threads, std::size_t bandBytes);

} // namespace hookelab
