#include "Centring.h"

#include <algorithm>

namespace hookelab {

namespace {

int centred(int desktop, int outer) {
    // C++ division truncates toward zero, as the rule asks; the clamp then removes negatives.
    return std::max(0, (desktop - outer) / 2);
}

int keptIn(int at, int outer, int start, int length) {
    // The far edge first, so that a window larger than the area keeps its near edge in view.
    return std::max(std::min(at, start + length - outer), start);
}

} // namespace

Point keptInWorkArea(Point at, int outerWidth, int outerHeight, const Rect& workArea) {
    return {keptIn(at.x, outerWidth, workArea.x, workArea.width),
            keptIn(at.y, outerHeight, workArea.y, workArea.height)};
}

Point centredPosition(int desktopWidth, int desktopHeight, int outerWidth, int outerHeight) {
    return {centred(desktopWidth, outerWidth), centred(desktopHeight, outerHeight)};
}

Size largestOuterSize(Size available, Size designed) {
    return {std::max(available.width, designed.width), std::max(available.height, designed.height)};
}

} // namespace hookelab
