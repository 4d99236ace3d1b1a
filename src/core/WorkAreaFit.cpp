#include "WorkAreaFit.h"

#include <cmath>
#include <cstdint>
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

namespace {

// A plain decimal number (digits, a point, an exponent) of at most 15 significant digits and a
// power of ten within 10^±22: both exact as doubles, so one multiplication or division is the
// correctly rounded value, as a stream reads it. Anything else is left to the stream, which
// brings the library's whole locale machinery in (some 380 KiB of its code).
std::optional<double> plainDecimal(std::string_view value) {
    constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t at = 0;
    std::uint64_t digits = 0;
    int significant = 0, exponent = 0, seen = 0;
    const auto isDigit = [&](std::size_t i) {
        return i < value.size() && value[i] >= '0' && value[i] <= '9';
    };
    const auto take = [&](bool fraction) {
        for (; isDigit(at); ++at, ++seen) {
            if (digits == 0 && value[at] == '0') {
                exponent -= fraction ? 1 : 0;
                continue;
            }
            if (++significant > 15)
                return false;
            digits = digits * 10 + std::uint64_t(value[at] - '0');
            exponent -= fraction ? 1 : 0;
        }
        return true;
    };
    if (!take(false))
        return {};
    if (at < value.size() && value[at] == '.') {
        ++at;
        if (!take(true))
            return {};
    }
    if (seen == 0)
        return {};
    if (at < value.size() && (value[at] == 'e' || value[at] == 'E')) {
        ++at;
        bool negative = false;
        if (at < value.size() && (value[at] == '+' || value[at] == '-'))
            negative = value[at++] == '-';
        if (!isDigit(at))
            return {};
        int power = 0;
        for (; isDigit(at); ++at)
            if ((power = power * 10 + (value[at] - '0')) > 400)
                return {};
        exponent += negative ? -power : power;
    }
    if (at != value.size())
        return {};
    if (digits == 0)
        return 0.0;
    if (exponent < -22 || exponent > 22)
        return {};
    return exponent < 0 ? double(digits) / kPowers[-exponent] : double(digits) * kPowers[exponent];
}

} // namespace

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
    if (const std::optional<double> plain = plainDecimal(value))
        return *plain > 0 ? plain : std::nullopt;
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
