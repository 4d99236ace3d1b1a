#pragma once
// Decoding of the built-in JPEG pictures into pixels ready for drawing.

#include "ScaleToFit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace hookelab {

// Leaves new elements uninitialised: the decoder writes every pixel, so zero-filling the
// buffer first would only cost time.
template <class T> struct UninitialisedAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = UninitialisedAllocator<U>; };
    UninitialisedAllocator() = default;
    template <class U> UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelBuffer = std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>>;

// A decoded picture. Every pixel is one 32-bit word 0xFFRRGGBB in the machine's byte order
// (blue first in memory on little-endian machines), rows top to bottom. This is the memory
// layout of Qt's RGB32 images, so the widgets draw it without converting.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int stride = 0; // bytes from one row to the next: width × 4, rows are not padded
    PixelBuffer pixels;

    const std::uint32_t* row(int y) const {
        return pixels.data() + std::size_t(y) * std::size_t(width);
    }
};

// Largest picture side and area we agree to decode, so damaged size fields cannot make us
// allocate gigabytes.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;

// Decodes a baseline or progressive JPEG (colour or greyscale) completely at full size, with
// the accurate integer transform and smooth chroma upsampling; orientation tags are ignored.
// Empty, damaged, truncated, unsupported or oversized data throws LabError.
DecodedImage decodeJpeg(const unsigned char* data, std::size_t size);

// The same, scaled by eighths / 8 (1 … 16) in the decoder itself: each side of the output is
// the picture's side times eighths / 8, rounded up. At 8 this is the full-size decoding above.
DecodedImage decodeJpeg(const unsigned char* data, std::size_t size, int eighths);

// The width and height in the header, without decoding; damaged or empty data throws LabError.
Size readJpegSize(const unsigned char* data, std::size_t size);

} // namespace hookelab
