#include "Lens.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hookelab {

namespace {

// The lens's start along one axis: centred on p, then held inside [from, from + length).
int placeAlong(int p, int size, int from, int length) {
    const int start = p - size / 2;
    return std::clamp(start, from, from + length - size);
}

struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0; // of the second, in 256ths
    bool inside = false;
};

std::vector<Tap> taps(const ViewAxis& axis, int viewLength, int sourceLength) {
    std::vector<Tap> all(static_cast<std::size_t>(std::max(viewLength, 0)));
    for (int i = 0; i < viewLength; ++i) {
        const double at = axis.origin + (i + 0.5) * axis.step;
        Tap& t = all[static_cast<std::size_t>(i)];
        t.inside = at >= 0 && at <= sourceLength;
        const double centred = std::clamp(at - 0.5, 0.0, double(sourceLength - 1));
        t.first = std::min(int(std::floor(centred)), sourceLength - 1);
        t.second = std::min(t.first + 1, sourceLength - 1);
        t.weight = std::uint32_t(std::lround((centred - t.first) * 256));
    }
    return all;
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    std::uint32_t out = 0xff000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t ca = (a >> shift) & 0xffu, cb = (b >> shift) & 0xffu;
        out |= ((ca * (256 - w) + cb * w + 128) >> 8) << shift;
    }
    return out;
}

} // namespace

LensPlace placeLens(Point pointer, Size largest, const Rect& visible) {
    LensPlace place;
    if (visible.width <= 0 || visible.height <= 0)
        return place;
    place.focus = {std::clamp(pointer.x, visible.x, visible.x + visible.width - 1),
                   std::clamp(pointer.y, visible.y, visible.y + visible.height - 1)};
    const int w = std::clamp(largest.width, 0, visible.width);
    const int h = std::clamp(largest.height, 0, visible.height);
    place.lens = {placeAlong(place.focus.x, w, visible.x, visible.width),
                  placeAlong(place.focus.y, h, visible.y, visible.height), w, h};
    return place;
}

void magnifyBilinear(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                     int sourceStride, const ViewAxis& columns, const ViewAxis& rows,
                     std::uint32_t outside, std::uint32_t* view, int viewWidth, int viewHeight,
                     int viewStride) {
    if (sourceWidth <= 0 || sourceHeight <= 0) {
        for (int y = 0; y < viewHeight; ++y)
            std::fill_n(view + std::ptrdiff_t(y) * viewStride, std::max(viewWidth, 0), outside);
        return;
    }
    const std::vector<Tap> across = taps(columns, viewWidth, sourceWidth);
    const std::vector<Tap> down = taps(rows, viewHeight, sourceHeight);
    for (int y = 0; y < viewHeight; ++y) {
        const Tap& r = down[static_cast<std::size_t>(y)];
        std::uint32_t* line = view + std::ptrdiff_t(y) * viewStride;
        const std::uint32_t* upper = source + std::ptrdiff_t(r.first) * sourceStride;
        const std::uint32_t* lower = source + std::ptrdiff_t(r.second) * sourceStride;
        for (int x = 0; x < viewWidth; ++x) {
            const Tap& c = across[static_cast<std::size_t>(x)];
            if (!r.inside || !c.inside) {
                line[x] = outside;
                continue;
            }
            line[x] = mix(mix(upper[c.first], upper[c.second], c.weight),
                          mix(lower[c.first], lower[c.second], c.weight), r.weight);
        }
    }
}

namespace {

// c · a / 255 per 8-bit channel, rounded the way raster painters round it.
std::uint32_t channelTimes(std::uint32_t c, std::uint32_t a) {
    const std::uint32_t t = c * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

std::uint32_t timesAlpha(std::uint32_t pixel, std::uint32_t a) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= channelTimes((pixel >> shift) & 0xFF, a) << shift;
    return out;
}

// x · a / 255 + y · b / 255 per channel, with one rounding.
std::uint32_t mix(std::uint32_t x, std::uint32_t a, std::uint32_t y, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t t = ((x >> shift) & 0xFF) * a + ((y >> shift) & 0xFF) * b;
        out |= (((t + (t >> 8) + 0x80) >> 8) & 0xFF) << shift;
    }
    return out;
}

} // namespace

std::uint32_t layOver(std::uint32_t premultiplied, std::uint32_t below) {
    if (premultiplied == 0)
        return below;
    return premultiplied + timesAlpha(below, 255 - (premultiplied >> 24));
}

std::uint32_t covered(std::uint32_t premultiplied, std::uint32_t coverage) {
    return timesAlpha(premultiplied, coverage);
}

std::uint32_t rimOver(std::uint32_t view, std::uint32_t beneath, const RimPixel& rim,
                      const std::uint8_t* curves) {
    std::uint32_t pixel = rim.cover == 255 ? view
                          : rim.cover == 0 ? beneath
                                           : mix(view, rim.cover, beneath, 255u - rim.cover);
    for (int stroke = 0; stroke < 2; ++stroke) {
        if (rim.curves[stroke] >= 0) {
            const std::uint8_t* curve = curves + std::size_t(rim.curves[stroke]) * 256;
            pixel = 0xFF000000u | std::uint32_t(curve[(pixel >> 16) & 0xFF]) << 16 |
                    std::uint32_t(curve[(pixel >> 8) & 0xFF]) << 8 | curve[pixel & 0xFF];
        } else {
            pixel = layOver(rim.layers[stroke], pixel);
        }
    }
    return pixel;
}

} // namespace hookelab
