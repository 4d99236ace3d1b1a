#pragma once
// Where a window goes when it is first shown (centred on the desktop), and how large a
// sizeable window may grow.

#include "ScaleToFit.h" // Size

namespace hookelab {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Top-left corner of a window of outer size outerWidth × outerHeight centred on a desktop of
// desktopWidth × desktopHeight (the bounding box of all screens, its origin taken as 0, 0).
// Each coordinate is (desktop − outer) / 2 truncated toward zero and clamped at 0, so a window
// wider than the desktop sits at its left edge.
Point centredPosition(int desktopWidth, int desktopHeight, int outerWidth, int outerHeight);

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where a window of outer size outerWidth × outerHeight placed at `at` goes so that it lies inside
// the work area (the desktop without its panels). A window that lies inside stays where it is;
// one that does not is moved the least way in, by its top-left corner where it is larger.
Point keptInWorkArea(Point at, int outerWidth, int outerHeight, const Rect& workArea);

// The largest outer size a sizeable window may be given: the desktop's available area (all
// screens less their panels), so that nothing can make the window, and the memory behind it,
// arbitrarily large; but in each direction never less than the window's designed outer size,
// which it must always be able to take.
Size largestOuterSize(Size available, Size designed);

} // namespace hookelab
