/*
 * Places a magnifying lens, fills its view by bilinear sampling and blends a ring over the edge.
 * Sampling turns both axes into lists of source pixel pairs with weights, mixes source rows
 * across, then mixes two such rows down for each view row. The ring is first reduced to shared
 * 256-value tables; a caller then lays it with the table functions, and the pixels that got no
 * table with the slower general blend. Laying works in place on view pixels, so the view must be
 * filled first and each ring pixel laid once. The functions share no global state.
 */
#include "Lens.h"

#include "PremultipliedPixel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace hookelab {

namespace {

// The lens's start along one axis: centred on p, then held inside [from, from + length).
int placeAlong(int p, int size, int from, int length) {
    // With 100 pixels from 0 and a size of 20, p = 5 gives −5, held to 0, and p = 95 gives 85,
    // held to 80. The size must not exceed the length, or the clamp's bounds would be reversed;
    // placeLens() shrinks it beforehand.
    const int start = p - size / 2;
    return std::clamp(start, from, from + length - size);
}

// The two neighbouring source pixels one view pixel is mixed from along one axis. At the source's
// last pixel both indices are the same, so no read goes past the end.
struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0; // of the second, in 256ths
    bool inside = false;
};

std::vector<Tap> taps(const ViewAxis& axis, int viewLength, int sourceLength) {
    std::vector<Tap> all(static_cast<std::size_t>(std::max(viewLength, 0)));
    for (int i = 0; i < viewLength; ++i) {
        // With origin 0 and step 0.5, view pixel 2 lies at 1.25. Source centres lie at k + 0.5, so
        // taking off the half gives 0.75: pixels 0 and 1, the second weighing 192 of 256.
        const double at = axis.origin + (i + 0.5) * axis.step;
        Tap& t = all[static_cast<std::size_t>(i)];
        t.inside = at >= 0 && at <= sourceLength;
        // Holding the position between the first and last centres is what repeats the edge pixels.
        // The source length must be at least 1 here, which the caller ensures by returning early
        // for an empty source.
        const double centred = std::clamp(at - 0.5, 0.0, double(sourceLength - 1));
        t.first = std::min(int(std::floor(centred)), sourceLength - 1);
        t.second = std::min(t.first + 1, sourceLength - 1);
        // Rounding can give a full 256, for instance from 0.999; the first pixel then weighs 0 and
        // the second is taken whole.
        t.weight = std::uint32_t(std::lround((centred - t.first) * 256));
    }
    return all;
}

// (a · (256 − w) + b · w + 128) / 256 for each colour channel, red and blue side by side in
// one word (each product fits its 16 bits), green apart.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    // The largest sum in a channel is 255 · 256 + 128 = 65408, below 65536, so blue cannot carry
    // into red and red cannot leave the word.
    const std::uint32_t redBlue =
        (((a & 0xff00ffu) * v + (b & 0xff00ffu) * w + 0x800080u) >> 8) & 0xff00ffu;
    // Green is multiplied in the low bits and its result is the sum's high byte, which is already
    // green's place in the pixel, so masking replaces a shift down and up again.
    const std::uint32_t green = (((a >> 8) & 0xffu) * v + ((b >> 8) & 0xffu) * w + 128) & 0xff00u;
    return 0xff000000u | redBlue | green;
}

// Two pixels at once, each channel in a 16-bit lane: the same sums as mix(), which fit.
using Channels = std::uint16_t __attribute__((vector_size(16)));
using PixelBytes = std::uint8_t __attribute__((vector_size(8)));

// The bytes are copied in memory order, so each pixel fills four neighbouring lanes whichever
// channel comes first; the mixing treats all lanes alike and needs no channel order.
Channels channelsOf(const std::uint32_t* two) {
    PixelBytes bytes;
    std::memcpy(&bytes, two, sizeof bytes);
    return __builtin_convertvector(bytes, Channels);
}

// out[i] = mix(a[i], b[i], weight of pixel i) for two pixels; `w` holds each pixel's weight
// in its four lanes and `v` 256 minus it.
void mixTwo(const std::uint32_t* a, const std::uint32_t* b, Channels w, Channels v,
            std::uint32_t* out) {
    const Channels sum = (channelsOf(a) * v + channelsOf(b) * w + 128) >> 8;
    const PixelBytes bytes = __builtin_convertvector(sum, PixelBytes);
    std::memcpy(out, &bytes, sizeof bytes);
    // The alpha lanes were mixed like colours; setting them on whole words gives the same opaque
    // result as mix().
    out[0] |= 0xff000000u;
    out[1] |= 0xff000000u;
}

Channels weightsOf(const std::uint32_t* two) {
    Channels w;
    for (int i = 0; i < 8; ++i)
        w[i] = std::uint16_t(two[i / 4]);
    return w;
}

} // namespace

LensPlace placeLens(Point pointer, Size largest, const Rect& visible) {
    LensPlace place;
    if (visible.width <= 0 || visible.height <= 0)
        return place;
    // The last pixel inside is x + width − 1: a range from 10 of width 100 holds the focus to 10 …
    // 109. The emptiness check above keeps these bounds in order.
    place.focus = {std::clamp(pointer.x, visible.x, visible.x + visible.width - 1),
                   std::clamp(pointer.y, visible.y, visible.y + visible.height - 1)};
    // A negative wish becomes 0, and the size never exceeds the visible part, as placeAlong()
    // requires.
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
    magnifyBilinearRows(source, sourceWidth, sourceHeight, sourceStride, columns, rows, outside,
                        view, viewWidth, viewHeight, viewStride, 0, viewHeight);
}

void magnifyBilinearRows(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                         int sourceStride, const ViewAxis& columns, const ViewAxis& rows,
                         std::uint32_t outside, std::uint32_t* view, int viewWidth, int viewHeight,
                         int viewStride, int top, int bottom) {
    // Rows outside the view are dropped, so a caller may split the view into bands without
    // trimming the last one.
    top = std::max(top, 0);
    bottom = std::min(bottom, viewHeight);
    if (sourceWidth <= 0 || sourceHeight <= 0) {
        for (int y = top; y < bottom; ++y)
            std::fill_n(view + std::ptrdiff_t(y) * viewStride, std::max(viewWidth, 0), outside);
        return;
    }
    const std::vector<Tap> across = taps(columns, viewWidth, sourceWidth);
    // Made for the whole view even when few rows are wanted, so that y indexes it directly and a
    // band samples exactly as the full view does.
    const std::vector<Tap> down = taps(rows, viewHeight, sourceHeight);
    // Each source row the view needs, mixed across once: neighbouring view rows share them.
    const std::size_t width = static_cast<std::size_t>(std::max(viewWidth, 0));
    std::vector<std::uint32_t> mixed[2] = {std::vector<std::uint32_t>(width),
                                           std::vector<std::uint32_t>(width)};
    // The source row each buffer holds; −1 matches no source row and marks it as empty.
    int mixedRow[2] = {-1, -1};
    // Each view column's two source pixels and weights, two columns at a time.
    const std::size_t pairs = width / 2 * 2;
    std::vector<std::uint32_t> weights(width);
    bool allInside = true;
    for (std::size_t x = 0; x < width; ++x) {
        weights[x] = across[x].weight;
        allInside = allInside && across[x].inside;
    }
    std::vector<Channels> pairWeights(pairs / 2);
    for (std::size_t x = 0; x < pairs; x += 2)
        pairWeights[x / 2] = weightsOf(weights.data() + x);
    std::vector<std::uint32_t> gathered[2] = {std::vector<std::uint32_t>(width),
                                              std::vector<std::uint32_t>(width)};
    // Returns a source row mixed across, from a buffer when it is still there. With rows 4 and 5
    // in buffers 0 and 1, a view row needing 5 and 6 finds 5 and puts 6 over 4.
    const auto across_ = [&](int sourceRow) -> const std::uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (mixedRow[k] == sourceRow)
                return mixed[k].data();
        // the one not used by the row before last
        const int k = mixedRow[0] == sourceRow - 1 ? 1 : 0;
        const std::uint32_t* line = source + std::ptrdiff_t(sourceRow) * sourceStride;
        std::uint32_t* out = mixed[k].data();
        std::uint32_t* first = gathered[0].data();
        std::uint32_t* second = gathered[1].data();
        // Source pixels are picked one by one because their indices may repeat or skip; once they
        // lie side by side, mixTwo() can load them in pairs.
        for (std::size_t x = 0; x < width; ++x) {
            first[x] = line[across[x].first];
            second[x] = line[across[x].second];
        }
        for (std::size_t x = 0; x < pairs; x += 2) {
            const Channels w = pairWeights[x / 2];
            mixTwo(first + x, second + x, w, 256 - w, out + x);
        }
        for (std::size_t x = pairs; x < width; ++x)
            out[x] = mix(first[x], second[x], weights[x]);
        mixedRow[k] = sourceRow;
        return out;
    };
    for (int y = top; y < bottom; ++y) {
        const Tap& r = down[static_cast<std::size_t>(y)];
        std::uint32_t* line = view + std::ptrdiff_t(y) * viewStride;
        if (!r.inside) {
            std::fill_n(line, width, outside);
            continue;
        }
        const std::uint32_t* upper = across_(r.first);
        // Must follow the upper row's call. This row is the same one or the next, and the buffer
        // choice spares the one holding the row before it, so `upper` stays valid.
        const std::uint32_t* lower = across_(r.second);
        const std::uint32_t w = r.weight;
        // Adding a scalar to a zero vector copies the weight into all eight lanes, since a whole
        // view row shares one vertical weight.
        const Channels wv = Channels{} + std::uint16_t(w);
        for (std::size_t x = 0; x < pairs; x += 2)
            mixTwo(upper + x, lower + x, wv, 256 - wv, line + x);
        for (std::size_t x = pairs; x < width; ++x)
            line[x] = mix(upper[x], lower[x], w);
        // Columns beyond the source were mixed from repeated edge pixels and are overwritten here;
        // the flag skips this pass when there are none.
        for (std::size_t x = 0; x < width && !allInside; ++x)
            if (!across[x].inside)
                line[x] = outside;
    }
}

namespace {

// x · a / 255 + y · b / 255 per channel, with one rounding; a + b is at most 255.
std::uint32_t mix(std::uint32_t x, std::uint32_t a, std::uint32_t y, std::uint32_t b) {
    // Unlike the three-argument mix(), this one divides by 255 and mixes alpha as well. For 200 at
    // 100 and 50 at 155 the sum is 27750; adding its own high byte 108 and 128 gives 27986, whose
    // high byte is 109, the rounded 108.8.
    std::uint32_t redBlue = (x & 0xff00ffu) * a + (y & 0xff00ffu) * b;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    std::uint32_t alphaGreen = ((x >> 8) & 0xff00ffu) * a + ((y >> 8) & 0xff00ffu) * b;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

} // namespace

std::uint32_t layOver(std::uint32_t premultiplied, std::uint32_t below) {
    if (premultiplied == 0)
        return below;
    // The plain addition relies on no colour channel exceeding the alpha: a channel of at most 128
    // at alpha 128 meets at most 127 from below, so no byte overflows into its neighbour.
    return premultiplied + timesAlpha(below, 255 - (premultiplied >> 24));
}

std::uint32_t covered(std::uint32_t premultiplied, std::uint32_t coverage) {
    return timesAlpha(premultiplied, coverage);
}

std::uint32_t rimOver(std::uint32_t view, std::uint32_t beneath, const RimPixel& rim,
                      const std::uint8_t* curves) {
    // The outline is applied before the strokes, so even a pixel with no cover still gets its
    // strokes, laid over `beneath`.
    std::uint32_t pixel = rim.cover == 255 ? view
                          : rim.cover == 0 ? beneath
                                           : mix(view, rim.cover, beneath, 255u - rim.cover);
    for (int stroke = 0; stroke < 2; ++stroke) {
        // A curve takes the place of that stroke's layer, which is then ignored. A stroke with
        // neither lays 0 and changes nothing.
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

namespace {

// A table's values for the three colour channels; the alpha stays opaque.
std::uint32_t throughTable(std::uint32_t pixel, const std::uint8_t* table) {
    return 0xFF000000u | std::uint32_t(table[(pixel >> 16) & 0xFF]) << 16 |
           std::uint32_t(table[(pixel >> 8) & 0xFF]) << 8 | table[pixel & 0xFF];
}

bool channelsAlike(std::uint32_t layer) {
    const std::uint32_t blue = layer & 0xFF;
    return ((layer >> 16) & 0xFF) == blue && ((layer >> 8) & 0xFF) == blue;
}

std::uint32_t greyOf(std::uint32_t level) {
    return 0xFF000000u | level * 0x010101u;
}

} // namespace

TabledRim tabulateRim(const std::vector<RimPixel>& pixels, const std::uint8_t* curves) {
    // Every step of rimOver() works on each channel alone (no sum carries into the next
    // channel), so a pixel's table is rimOver() itself run over the 256 greys.
    TabledRim rim;
    using Table = std::array<std::uint8_t, 256>;
    std::map<Table, std::uint16_t> known;
    // Pixels laid only with layers have few pairs of them: each pair's table is made once.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint16_t> byLayers;
    constexpr std::size_t kMostTables = 0x10000;
    for (const RimPixel& pixel : pixels) {
        // A spot stores its coordinates in 16 bits, so a pixel outside that range has to go to the
        // others.
        bool tabled = pixel.x >= 0 && pixel.x <= 0xFFFF && pixel.y >= 0 && pixel.y <= 0xFFFF;
        for (int stroke = 0; stroke < 2; ++stroke)
            tabled = tabled && (pixel.curves[stroke] >= 0 || channelsAlike(pixel.layers[stroke]));
        const bool layersOnly = pixel.curves[0] < 0 && pixel.curves[1] < 0;
        const auto layers = std::make_pair(pixel.layers[0], pixel.layers[1]);
        std::uint16_t index = 0;
        if (const auto it = byLayers.find(layers); tabled && layersOnly && it != byLayers.end()) {
            index = it->second;
        } else if (tabled) {
            // Full cover leaves just the strokes in the table. The cover is applied before the
            // lookup when the pixel is laid, so pixels of different cover can share one table.
            RimPixel whole = pixel;
            whole.cover = 255;
            Table table;
            for (std::uint32_t level = 0; level < 256; ++level)
                table[level] = std::uint8_t(rimOver(greyOf(level), greyOf(level), whole, curves));
            // Different layers or curves can still give the same 256 values; comparing the
            // finished tables lets them share one index.
            if (const auto found = known.find(table); found != known.end()) {
                index = found->second;
            } else if (known.size() < kMostTables) {
                // The index is taken before the insertion, so the first table gets 0 and the last
                // possible one 65535, which still fits. Tables are appended in the same order, so
                // table i starts at i · 256.
                index = std::uint16_t(known.size());
                known.emplace(table, index);
                rim.tables.insert(rim.tables.end(), table.begin(), table.end());
            } else {
                tabled = false;
            }
            if (tabled && layersOnly)
                byLayers.emplace(layers, index);
        }
        if (tabled) {
            rim.spots.push_back(
                {std::uint16_t(pixel.x), std::uint16_t(pixel.y), pixel.cover, index});
            continue;
        }
        // Its curves are copied and renumbered to point into the result's own list, so the result
        // does not depend on the caller's array. With 512 values already there, the next curve
        // becomes index 2.
        RimPixel other = pixel;
        for (int& curve : other.curves) {
            if (curve < 0)
                continue;
            const std::uint8_t* values = curves + std::size_t(curve) * 256;
            curve = int(rim.curves.size() / 256);
            rim.curves.insert(rim.curves.end(), values, values + 256);
        }
        rim.others.push_back(other);
    }
    return rim;
}

std::uint32_t spotOver(std::uint32_t view, std::uint32_t beneath, std::uint8_t cover,
                       const std::uint8_t* table) {
    // Cover 0 needs no case of its own: mix() then returns `beneath` exactly, as 200 · 255 = 51000
    // rounds back to 200.
    return throughTable(cover == 255 ? view : mix(view, cover, beneath, 255u - cover), table);
}

// How many pixels ahead of the one laid its view pixel is asked for: other threads have most
// often just written it.
constexpr std::size_t kAhead = 16;

void layCovered(std::uint32_t* lens, const RimAt* at, std::size_t count,
                const std::uint8_t* tables) {
    for (std::size_t i = 0; i < count; ++i) {
        // The check keeps the look-ahead from reading past the list's end; the 1 asks for the
        // cache line for writing, as the pixel is changed in place.
        if (i + kAhead < count)
            __builtin_prefetch(&lens[at[i + kAhead].offset], 1);
        std::uint32_t& pixel = lens[at[i].offset];
        // The entry's cover is not looked at, so a partly covered pixel passed here would show the
        // view at full strength.
        pixel = throughTable(pixel, tables + std::size_t(at[i].table) * 256);
    }
}

void layEdge(std::uint32_t* lens, const RimAt* at, const std::uint32_t* beneath, std::size_t count,
             const std::uint8_t* tables) {
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            __builtin_prefetch(&lens[at[i + kAhead].offset], 1);
        std::uint32_t& pixel = lens[at[i].offset];
        const std::uint32_t cover = at[i].cover;
        // `beneath` runs parallel to the list and is indexed by i, not by the pixel's offset. The
        // pixel must still hold the bare view, which is mixed with it before the strokes' table is
        // applied.
        pixel = throughTable(mix(pixel, cover, beneath[i], 255u - cover),
                             tables + std::size_t(at[i].table) * 256);
    }
}

} // namespace hookelab
