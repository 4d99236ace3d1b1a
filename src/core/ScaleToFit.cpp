#include "ScaleToFit.h"

#include <vector>

namespace hookelab {

Size scaleToFit(int w, int h, int cw, int ch) {
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0)
        return {};
    const double aspect = static_cast<double>(w) / static_cast<double>(h);
    // The casts truncate towards zero, and every value here is positive.
    if (h >= w) {
        h = ch;
        w = static_cast<int>(ch * aspect);
        if (w > cw) {
            w = cw;
            h = static_cast<int>(cw / aspect);
        }
    } else {
        w = cw;
        h = static_cast<int>(cw / aspect);
        if (h > ch) {
            h = ch;
            w = static_cast<int>(ch * aspect);
        }
    }
    return {w, h};
}

int nearestSourceIndex(int d, int destLength, int sourceLength) {
    // Centre of destination pixel d, (d + ½) × source / dest, in exact integer arithmetic.
    return static_cast<int>((2LL * d + 1) * sourceLength / (2LL * destLength));
}

void scaleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight, int sourceStride,
                  std::uint32_t* dest, int destWidth, int destHeight, int destStride) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || destWidth <= 0 || destHeight <= 0)
        return;
    std::vector<int> columns(static_cast<std::size_t>(destWidth));
    for (int x = 0; x < destWidth; ++x)
        columns[std::size_t(x)] = nearestSourceIndex(x, destWidth, sourceWidth);
    for (int y = 0; y < destHeight; ++y) {
        const std::uint32_t* in =
            source +
            static_cast<long long>(nearestSourceIndex(y, destHeight, sourceHeight)) * sourceStride;
        std::uint32_t* out = dest + static_cast<long long>(y) * destStride;
        for (int x = 0; x < destWidth; ++x)
            out[x] = in[columns[std::size_t(x)]];
    }
}

} // namespace hookelab
