#pragma once
// The scale the whole program runs at: the screen's own, unless the framed main window would then
// not fit inside the work area (the screen without its panels and docks).

#include "Centring.h"
#include "ScaleToFit.h"

#include <optional>
#include <string_view>
#include <vector>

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
// How far below the lowest scale a window that misses the work area by a rounded-up half pixel
// is taken, so that its half pixels round down.
inline constexpr double kBelowLowestScale = 0.0001;

// The device size of a logical length at a scale, rounded to the nearest pixel as the toolkit
// rounds window sizes.
int deviceLength(int logical, double scale);

// The outer size, in device pixels, of a window whose logical client area is client.
Size framedSize(Size client, const FrameExtents& frame, double scale);

// The scale to run at on a screen of its own scale screenScale whose work area is workArea device
// pixels. Where the framed window fits at screenScale, screenScale itself, unchanged. Otherwise
// the largest whole percent below it at which the framed window fits with kWorkAreaMargin free
// on every side, but not below lowestPercent (where the window cannot be drawn smaller), other
// than by kBelowLowestScale where that alone makes the framed window fit.
double scaleToFitWorkArea(Size workArea, Size client, const FrameExtents& frame, double screenScale,
                          int lowestPercent = kLowestScalePercent);

// The monitor a window centred on the desktop (the bounding box of all monitors, origin taken as
// 0, 0, of size `desktop`) lands on: the first of `monitors` that holds the desktop's centre
// point; none where the centre falls between monitors.
std::optional<std::size_t> monitorAtDesktopCentre(Size desktop, const std::vector<Rect>& monitors);

// The program-wide scale factor a QT_SCALE_FACTOR value asks for: a positive finite number;
// none for anything else (empty, 0, negative, not a number), which is then as if it were unset.
std::optional<double> requestedScaleFactor(std::string_view value);

} // namespace hookelab
