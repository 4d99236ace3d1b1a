#pragma once
// Small JPEG pictures made by the tests themselves with libjpeg.

#include <cstdint>
#include <vector>

namespace hookelab::testjpeg {

using Bytes = std::vector<unsigned char>;

// Interleaved samples, `components` (1, 3 or 4) per pixel: smooth gradients with a little
// deterministic noise, so that every pixel differs from its neighbours.
Bytes pattern(int width, int height, int components, std::uint32_t seed = 1);

struct Options {
    int components = 3; // 1 grey, 3 colour (YCbCr, chroma 2 × 2), 4 CMYK
    int quality = 90;
    bool progressive = false;
    bool exifOrientation = false; // an APP1 Exif block asking for a quarter turn
};

Bytes encode(const Bytes& samples, int width, int height, const Options& options = {});

// The same coefficients rewritten as a progressive file (lossless, like jpegtran -progressive).
Bytes toProgressive(const Bytes& jpeg);

// True when the data holds a progressive frame header (SOF2).
bool isProgressive(const Bytes& jpeg);

// Offset of the first byte after the first frame header's length field, or -1.
long frameHeaderOffset(const Bytes& jpeg);

// Offset of the first entropy-coded byte (after the first SOS header), or -1.
long scanDataOffset(const Bytes& jpeg);

} // namespace hookelab::testjpeg
