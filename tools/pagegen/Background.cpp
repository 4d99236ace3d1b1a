#include "Background.h"

#include <algorithm>
#include <cmath>

namespace pagegen {

namespace {

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scale(Rgb c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}

double smoothstep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

int toByte(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// Pale in the lower middle, where the eye rests on the page, deeper blue towards the corners.
// (x, y) is a point of the page in picture pixels, such as a pixel's centre.
Rgb gradient(double x, double y) {
    const Rgb centre{236, 245, 253};
    const Rgb edge{163, 199, 233};
    const double dx = (x - 640.0) / 980.0;
    const double dy = (y - 610.0) / 760.0;
    const double t = smoothstep(std::sqrt(dx * dx + dy * dy));
    return mix(centre, edge, t);
}

// A fine graph-paper grid: a faint line every 8 px and a slightly stronger one every 40 px.
double gridShade(int x, int y) {
    const bool majorX = x % 40 == 0;
    const bool majorY = y % 40 == 0;
    const bool minorX = x % 8 == 0;
    const bool minorY = y % 8 == 0;
    if (majorX || majorY)
        return 0.955;
    if (minorX || minorY)
        return 0.976;
    return 1.0;
}

} // namespace

QImage renderBackground(int density) {
    QImage image(kBackgroundWidth * density, kBackgroundHeight * density, QImage::Format_RGB32);
    const Rgb white{255, 255, 255};
    const Rgb bottomLine{88, 128, 176};
    for (int dy = 0; dy < image.height(); ++dy) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(dy));
        // The grid lines, the top band and the bottom line cover whole picture pixels, so at a
        // higher density they keep their width; the gradient is sampled at each pixel's centre.
        const int y = dy / density;
        const double cy = (dy + 0.5) / density;
        for (int dx = 0; dx < image.width(); ++dx) {
            const int x = dx / density;
            const Rgb shade = gradient((dx + 0.5) / density, cy);
            Rgb c = scale(shade, gridShade(x, y));
            if (y < 4) {
                // The lit top band, brightest at the very edge.
                static constexpr double kLift[4] = {0.72, 0.62, 0.55, 0.45};
                c = mix(shade, white, kLift[y]);
            } else if (y == 4) {
                c = scale(shade, 0.93);
            } else if (y >= kBackgroundHeight - 2) {
                c = bottomLine;
            } else if (y == kBackgroundHeight - 3) {
                c = mix(c, bottomLine, 0.35);
            }
            row[dx] = qRgb(toByte(c.r), toByte(c.g), toByte(c.b));
        }
    }
    return image;
}

} // namespace pagegen
