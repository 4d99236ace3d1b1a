#include "WorkAreaFit.h"

#include <cmath>

namespace hookelab {

int deviceLength(int logical, double scale) {
    return static_cast<int>(std::floor(logical * scale + 0.5));
}

Size framedSize(Size client, const FrameExtents& frame, double scale) {
    return {deviceLength(client.width, scale) + frame.left + frame.right,
            deviceLength(client.height, scale) + frame.top + frame.bottom};
}

double scaleToFitWorkArea(Size workArea, Size client, const FrameExtents& frame, double screenScale,
                          int kLowestScalePercent) {
    const auto fitsWithin = [&](double scale, int margin) {
        const Size outer = framedSize(client, frame, scale);
        return outer.width + 2 * margin <= workArea.width &&
               outer.height + 2 * margin <= workArea.height;
    };
    if (fitsWithin(screenScale, 0))
        return screenScale;
    // The whole percents below the screen's own scale, largest first (1.5 tries 1.49 first).
    int percent = static_cast<int>(std::floor(screenScale * 100 - 1e-9));
    for (; percent > kLowestScalePercent; --percent) {
        if (fitsWithin(percent / 100.0, kWorkAreaMargin))
            break;
    }
    // A screen already below the lowest scale keeps its own: the fit never enlarges.
    if (percent < kLowestScalePercent)
        return screenScale;
    return percent / 100.0;
}

} // namespace hookelab
