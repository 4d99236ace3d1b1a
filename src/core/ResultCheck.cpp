#include "ResultCheck.h"

#include <cmath>

namespace hookelab {

int compareWithBound(double d, ExtendedBound bound) {
    if (std::isnan(d))
        return -1; // never inside a range
    if (d <= 0.0)
        return -1;
    if (std::isinf(d))
        return 1;
    int e = 0;
    const double fraction = std::frexp(d, &e); // d = fraction × 2^e, fraction in [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64 - 11)) << 11;
    if (e != bound.exponent)
        return e < bound.exponent ? -1 : 1;
    if (significand != bound.significand)
        return significand < bound.significand ? -1 : 1;
    return 0;
}

namespace {

// Inside a range given as text: above its low bound (where it has one) and below its high one.
// A NaN lies in no range.
bool inside(double v, const RangeText& range) {
    if (std::isnan(v))
        return false;
    return (range.low.empty() || compareWithBound(v, extendedBound(range.low)) > 0) &&
           compareWithBound(v, extendedBound(range.high)) < 0;
}

} // namespace

bool resultsInRange(Experiment experiment, const ExperimentValues& values) {
    const ExperimentRanges& r = rangesOf(experiment);
    return inside(values.Coefficient1, r.coefficient1) &&
           inside(values.Coefficient2, r.coefficient2) && inside(values.Error1, r.error1) &&
           inside(values.Error2, r.error2);
}

} // namespace hookelab
