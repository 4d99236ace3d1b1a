#pragma once
// Decoding of the built-in JPEG pictures into pixels ready for drawing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hookelab {

// A decoded picture. Every pixel is one 32-bit word 0xFFRRGGBB in the machine's byte order
// (blue first in memory on little-endian machines), rows top to bottom. This is the memory
// layout of Qt's RGB32 images, so the widgets draw it without converting.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int stride = 0; // bytes from one row to the next: width × 4, rows are not padded
    std::vector<std::uint32_t> pixels;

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

} // namespace hookelab
