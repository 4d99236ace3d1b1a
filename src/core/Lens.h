#pragma once
// The photo windows' magnifier as rules: where its lens goes over the part of a photo that is
// seen, and how the magnified view inside it is sampled from the photo.

#include "Centring.h" // Point, Rect, Size

#include <cstdint>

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

} // namespace hookelab
