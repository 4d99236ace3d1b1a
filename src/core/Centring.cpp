#include "Centring.h"

#include <algorithm>

namespace hookelab {

namespace {

int centred(int desktop, int outer) {
    // C++ division truncates toward zero, as the rule asks; the clamp then removes negatives.
    return std::max(0, (desktop - outer) / 2);
}

} // namespace

Point centredPosition(int desktopWidth, int desktopHeight, int outerWidth, int outerHeight) {
    return {centred(desktopWidth, outerWidth), centred(desktopHeight, outerHeight)};
}

Size largestOuterSize(Size available, Size designed) {
    return {std::max(available.width, designed.width), std::max(available.height, designed.height)};
}

} // namespace hookelab
