#pragma once
// The scale the whole program runs at: the screen's own, unless the framed main window would then
// not fit inside the work area (the screen without its panels and docks).

#include "ScaleToFit.h"

namespace hookelab {

// The window manager's frame around a window's client area, in device pixels. A frame drawn by
// the window manager does not grow with the program's own scale.
struct FrameExtents {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Free room kept on each side of the framed window when its scale is lowered to fit.
inline constexpr int kWorkAreaMargin = 8;
// Below half size the texts can no longer be read; a smaller work area is not fitted further.
inline constexpr int kLowestScalePercent = 50;

// The device size of a logical length at a scale, rounded to the nearest pixel as the toolkit
// rounds window sizes.
int deviceLength(int logical, double scale);

// The outer size, in device pixels, of a window whose logical client area is client.
Size framedSize(Size client, const FrameExtents& frame, double scale);

// The scale to run at on a screen of its own scale screenScale whose work area is workArea device
// pixels. Where the framed window fits at screenScale, screenScale itself, unchanged. Otherwise
// the largest whole percent below it at which the framed window fits with kWorkAreaMargin free
// on every side, but not below lowestPercent (where the window cannot be drawn smaller).
double scaleToFitWorkArea(Size workArea, Size client, const FrameExtents& frame, double screenScale,
                          int lowestPercent = kLowestScalePercent);

} // namespace hookelab
