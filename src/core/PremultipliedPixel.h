#pragma once
// Arithmetic on 32-bit premultiplied ARGB pixels, as Qt's raster painter does it.

#include <cstdint>

namespace hookelab {

// c · a / 255 for each 8-bit channel, rounded the way raster painters round it:
// (t + t / 256 + 128) / 256 with t = c · a. Two channels share a word, each in 16 bits, which
// the sum never overflows.
inline std::uint32_t timesAlpha(std::uint32_t pixel, std::uint32_t a) {
    std::uint32_t redBlue = (pixel & 0xff00ffu) * a;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    std::uint32_t alphaGreen = ((pixel >> 8) & 0xff00ffu) * a;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

} // namespace hookelab
