#pragma once
// Fitting a photo into its picture area with the aspect ratio kept, and the plain
// nearest-neighbour scaling that draws it there.

#include <cstdint>
#include <vector>

namespace hookelab {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The size a w × h photo is drawn at in a cw × ch area: the full height for a portrait (or
// square) photo and the full width for a landscape one, unless the other side would then
// overflow; every derived side is truncated. 0 × 0 when either size is empty.
Size scaleToFit(int w, int h, int cw, int ch);

// The source row or column that destination index d (0 … destLength − 1) shows when
// sourceLength pixels are spread over destLength: the one under the destination pixel's
// centre. Rows and columns are dropped or repeated, never averaged.
int nearestSourceIndex(int d, int destLength, int sourceLength);

// Scales a 32-bit image with nearestSourceIndex on both axes. Strides are in pixels.
void scaleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight, int sourceStride,
                  std::uint32_t* dest, int destWidth, int destHeight, int destStride);

// One axis of a photo drawn on a screen with `ratio` device pixels per logical pixel: the
// photo's own length, the logical length it is fitted to, and the length of the source it is
// taken from (the photo decoded at the screen's density).
struct DenseAxis {
    int naturalLength = 0;
    int fitLength = 0;
    double ratio = 1;
    int sourceLength = 0;
};

// The source index of each of deviceLength device pixels. Every logical pixel shows the photo
// pixel nearestSourceIndex gives it on an ordinary screen, and the device pixels over the
// logical ones showing that photo pixel show the finer source pixels it is made of, spread
// evenly. So at every density the same rows and columns are dropped or repeated, with the
// detail of the denser source. At a ratio of 1 from the photo itself it is nearestSourceIndex.
std::vector<int> denseSourceIndices(const DenseAxis& axis, int deviceLength);

// Scales a 32-bit image with denseSourceIndices on both axes. Strides are in pixels.
void scaleNearestDense(const std::uint32_t* source, int sourceStride, const DenseAxis& columns,
                       const DenseAxis& rows, std::uint32_t* dest, int destWidth, int destHeight,
                       int destStride);

} // namespace hookelab
