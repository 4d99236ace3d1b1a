/*
 * Fits a photo into an area and picks, for each destination pixel, the source pixel to copy. Both
 * scalers turn each axis into source indices first and then copy row by row, so no colours are
 * mixed. nearestSourceIndex is the common rule: scaleNearest applies it directly, and
 * denseSourceIndices applies it to logical pixels before choosing among the finer source pixels.
 */
#include "ScaleToFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hookelab {

// For 1200 × 1600 in 300 × 500, the full height gives 375 × 500, which is too wide, so the width
// rules: 300 × 400. A very thin photo can truncate to a zero side (1 × 1000 in 100 × 100 gives 0 ×
// 100), which scaleNearest takes as nothing to draw.
Size scaleToFit(int w, int h, int cw, int ch) {
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0)
        return {};
    // Taken before w and h are overwritten with the fitted size below.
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

// For d within 0 … destLength − 1 the result stays below sourceLength. Three pixels shown on two
// give indices 0 and 2, so the middle one is dropped.
int nearestSourceIndex(int d, int destLength, int sourceLength) {
    // Centre of destination pixel d, (d + ½) × source / dest, in exact integer arithmetic.
    return static_cast<int>((2LL * d + 1) * sourceLength / (2LL * destLength));
}

void scaleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight, int sourceStride,
                  std::uint32_t* dest, int destWidth, int destHeight, int destStride) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || destWidth <= 0 || destHeight <= 0)
        return;
    // The column choice is the same for every row, so it is worked out once.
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

std::vector<int> denseSourceIndices(const DenseAxis& axis, int deviceLength) {
    // Written as !(ratio > 0) so that NaN is refused too.
    if (axis.naturalLength <= 0 || axis.fitLength <= 0 || axis.sourceLength <= 0 ||
        deviceLength <= 0 || !(axis.ratio > 0) || !std::isfinite(axis.ratio))
        return {};
    const double density = double(axis.sourceLength) / axis.naturalLength;
    std::vector<int> indices(static_cast<std::size_t>(deviceLength));
    // With naturalLength 4, fitLength 2, ratio 2 and sourceLength 8, four device pixels get 2, 3,
    // 6, 7: logical pixels show photo pixels 1 and 3, each made of two source pixels.
    for (int d = 0; d < deviceLength; ++d) {
        // The logical position of the device pixel's centre, and the photo pixel shown there.
        const double at = (d + 0.5) / axis.ratio;
        // A deviceLength rounded up can put the last centre past the fitted length.
        const int logical = std::clamp(static_cast<int>(std::floor(at)), 0, axis.fitLength - 1);
        const int photo = nearestSourceIndex(logical, axis.fitLength, axis.naturalLength);
        // The run of logical pixels showing that photo pixel (one, unless it is scaled up).
        int first = logical;
        while (first > 0 &&
               nearestSourceIndex(first - 1, axis.fitLength, axis.naturalLength) == photo)
            --first;
        int end = logical + 1;
        while (end < axis.fitLength &&
               nearestSourceIndex(end, axis.fitLength, axis.naturalLength) == photo)
            ++end;
        const double within = std::clamp((at - first) / (end - first), 0.0, 1.0);
        const int source = static_cast<int>(std::floor((photo + within) * density));
        // When within reaches 1 on the last photo pixel, the product equals sourceLength, one too
        // far.
        indices[std::size_t(d)] = std::clamp(source, 0, axis.sourceLength - 1);
    }
    return indices;
}

void scaleNearestDense(const std::uint32_t* source, int sourceStride, const DenseAxis& columns,
                       const DenseAxis& rows, std::uint32_t* dest, int destWidth, int destHeight,
                       int destStride) {
    const std::vector<int> xs = denseSourceIndices(columns, destWidth);
    const std::vector<int> ys = denseSourceIndices(rows, destHeight);
    // An empty list marks an unusable axis; dest is then left untouched.
    if (xs.empty() || ys.empty())
        return;
    for (int y = 0; y < destHeight; ++y) {
        const std::uint32_t* in =
            source + static_cast<long long>(ys[std::size_t(y)]) * sourceStride;
        std::uint32_t* out = dest + static_cast<long long>(y) * destStride;
        for (int x = 0; x < destWidth; ++x)
            out[x] = in[xs[std::size_t(x)]];
    }
}

} // namespace hookelab
