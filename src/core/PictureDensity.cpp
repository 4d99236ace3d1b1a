#include "PictureDensity.h"

#include <algorithm>
#include <cmath>

namespace hookelab {

namespace {

// Ratios come from the window system as doubles such as 1.25 or 4 / 3.0; a product within
// this of a whole number is that number.
constexpr double kSlack = 1e-6;

// Bounded, so that no absurd ratio overflows the conversion.
int roundUp(double v) {
    return static_cast<int>(std::clamp(std::ceil(v - kSlack), -1e9, 1e9));
}

} // namespace

double usableRatio(double ratio) {
    if (!std::isfinite(ratio) || ratio <= 0 || std::abs(ratio - 1) < kSlack)
        return 1;
    return ratio;
}

Size decoderOutputSize(int w, int h, int eighths) {
    if (w <= 0 || h <= 0 || eighths <= 0)
        return {};
    const auto side = [eighths](int s) {
        return static_cast<int>((static_cast<long long>(s) * eighths + 7) / 8);
    };
    return {side(w), side(h)};
}

Size deviceSize(Size logical, double ratio) {
    if (logical.width <= 0 || logical.height <= 0)
        return {};
    ratio = usableRatio(ratio);
    return {std::max(1, roundUp(logical.width * ratio)),
            std::max(1, roundUp(logical.height * ratio))};
}

PictureDecoding pictureDecoding(Size natural, double ratio, bool haveDouble) {
    PictureDecoding plan;
    ratio = usableRatio(ratio);
    if (ratio == 1) {
        plan.decoded = plan.device = natural;
        return plan;
    }
    plan.doubleSource = haveDouble && ratio > 1;
    const int factor = plan.doubleSource ? 2 : 1;
    const double eighths = ratio / factor * 8;
    plan.eighths = std::clamp(roundUp(eighths), 1, kMaxDecoderEighths);
    plan.decoded = decoderOutputSize(natural.width * factor, natural.height * factor, plan.eighths);
    // Where an eighth is the ratio itself, the decoder's rounding is the device size.
    plan.device =
        std::abs(plan.eighths - eighths) < kSlack ? plan.decoded : deviceSize(natural, ratio);
    return plan;
}

} // namespace hookelab
