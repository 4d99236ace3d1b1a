#include "WorkAreaFit.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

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
    if (percent == kLowestScalePercent) {
        // Half of an odd length rounds up, and that pixel can be the one the framed window is
        // too large by (1277 px at half size on a 640 px screen); a hair below half, it rounds
        // down. Never further.
        const double floor = percent / 100.0;
        const double justBelow = floor - kBelowLowestScale;
        if (!fitsWithin(floor, 0) && fitsWithin(justBelow, 0))
            return justBelow;
        return floor;
    }
    return percent / 100.0;
}

std::optional<std::size_t> monitorAtDesktopCentre(Size desktop, const std::vector<Rect>& monitors) {
    const int x = desktop.width / 2;
    const int y = desktop.height / 2;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Rect& m = monitors[i];
        if (x >= m.x && x < m.x + m.width && y >= m.y && y < m.y + m.height)
            return i;
    }
    return {};
}

std::optional<double> requestedScaleFactor(std::string_view value) {
    // As Qt reads it: surrounding blanks allowed, the whole rest a number.
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    if (value.empty())
        return {};
    // With '.' as the decimal point in every locale, as Qt reads it. A stream in the classic
    // locale rather than std::from_chars, which GCC 10's library (Debian 11, the portable
    // build) has only for integers; the sign, as from_chars, only '-'.
    if (value.front() == '+')
        return {};
    std::istringstream in{std::string(value)};
    in.imbue(std::locale::classic());
    double factor = 0;
    in >> factor;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(factor) ||
        factor <= 0)
        return {};
    return factor;
}

} // namespace hookelab
