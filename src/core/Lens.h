#pragma once
// The photo windows' magnifier as rules: where its lens goes over the part of a photo that is
// seen, and how the magnified view inside it is sampled from the photo.

#include "Centring.h" // Point, Rect, Size

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hookelab {

struct LensPlace {
    Rect lens;   // the lens, in the coordinates of `visible`
    Point focus; // the point it shows at its centre, the same coordinates
};

// The lens for the pointer at `pointer` over the `visible` part of a photo: at most `largest`,
// shrunk to what is visible, centred on the pointer as far as it then lies whole inside
// `visible`; near an edge it stops there. The focus is the pointer, held inside `visible`, so
// the view follows the mouse even where the lens no longer can. An empty `visible` gives an
// empty lens.
LensPlace placeLens(Point pointer, Size largest, const Rect& visible);

// One axis of a magnified view: device pixel i of the view shows the source at
// origin + (i + 0.5) · step, in source pixels (pixel k spans k … k + 1).
struct ViewAxis {
    double origin = 0;
    double step = 1;
};

// Fills a view of 32-bit pixels from a 32-bit source, each pixel sampled bilinearly between
// the four source pixel centres around its point, so a line between two source pixels shows
// on both, in proportion. Within half a pixel of the source's border the edge pixels are
// repeated; beyond the border the view shows `outside`. Strides are in pixels.
void magnifyBilinear(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                     int sourceStride, const ViewAxis& columns, const ViewAxis& rows,
                     std::uint32_t outside, std::uint32_t* view, int viewWidth, int viewHeight,
                     int viewStride);
// The same view's rows [top, bottom) alone, each as the whole view has it; `view` is still the
// view's first row.
void magnifyBilinearRows(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                         int sourceStride, const ViewAxis& columns, const ViewAxis& rows,
                         std::uint32_t outside, std::uint32_t* view, int viewWidth, int viewHeight,
                         int viewStride, int top, int bottom);

// One device pixel of the lens's rim: how much of it the lens's outline covers (0 … 255), and
// for each of the ring's two strokes, in the order they are laid, how it changes the pixel:
// either one premultiplied 0xAARRGGBB colour laid over it (0 for none), or, where a stroke
// lays its grey more than once on the pixel, a curve of 256 values that gives each channel's
// new value from its old one (an index into the curves handed to rimOver, −1 for none).
struct RimPixel {
    int x = 0;
    int y = 0;
    std::uint8_t cover = 0;
    std::uint32_t layers[2] = {0, 0};
    int curves[2] = {-1, -1};
};

// What a painter with 8-bit arithmetic makes of a rim pixel over an opaque pixel `beneath`: the
// opaque view pixel, clipped by the outline, then each stroke over it. `curves` holds 256 values
// for each curve index.
std::uint32_t rimOver(std::uint32_t view, std::uint32_t beneath, const RimPixel& rim,
                      const std::uint8_t* curves);

// The rim made ready to be laid quickly. Where both strokes of a pixel treat red, green and blue
// alike (grey layers; every curve does), all they do to it is one function of a channel's value:
// a table of 256 values, shared by every pixel whose strokes do the same.
struct RimSpot {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint8_t cover = 0;
    std::uint16_t table = 0;
};

struct TabledRim {
    std::vector<RimSpot> spots;       // the pixels with a table, in the order given
    std::vector<std::uint8_t> tables; // 256 values per table
    std::vector<RimPixel> others;     // the pixels without one, laid by rimOver()
    std::vector<std::uint8_t> curves; // the others' curves
};

// The rim `pixels`, their curves in `curves`, as tables where they can be.
TabledRim tabulateRim(const std::vector<RimPixel>& pixels, const std::uint8_t* curves);

// What rimOver() gives for a pixel with a table, over an opaque view and beneath.
std::uint32_t spotOver(std::uint32_t view, std::uint32_t beneath, std::uint8_t cover,
                       const std::uint8_t* table);

// A rim pixel of a lens in an image, from the lens's top-left pixel.
struct RimAt {
    std::uint32_t offset = 0;
    std::uint16_t table = 0;
    std::uint8_t cover = 0;
};

// Lays the rim's fully covered pixels `at` over the view in `lens`.
void layCovered(std::uint32_t* lens, const RimAt* at, std::size_t count,
                const std::uint8_t* tables);

// Lays the rim's partly covered pixels `at` over the view in `lens`, `beneath` holding what
// lay under each before the view.
void layEdge(std::uint32_t* lens, const RimAt* at, const std::uint32_t* beneath, std::size_t count,
             const std::uint8_t* tables);

// One premultiplied colour laid over a pixel, 8 bits a channel: colour + below · (255 − its
// alpha) / 255.
std::uint32_t layOver(std::uint32_t premultiplied, std::uint32_t below);

// A premultiplied colour's share `coverage` / 255, rounded as a painter rounds it.
std::uint32_t covered(std::uint32_t premultiplied, std::uint32_t coverage);

} // namespace hookelab
