#pragma once
// Where a window goes when it is first shown: centred on the desktop.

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
};

// Where a window of outer size outerWidth × outerHeight placed at `at` goes so that it lies inside
// the work area (the desktop without its panels). A window that lies inside stays where it is;
// one that does not is moved the least way in, by its top-left corner where it is larger.
Point keptInWorkArea(Point at, int outerWidth, int outerHeight, const Rect& workArea);

} // namespace hookelab
