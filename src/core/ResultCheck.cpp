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

bool between(double v, double low, double high) {
    return v > low && v < high;
}

} // namespace

bool resultsInRange(Experiment experiment, const ExperimentValues& values) {
    const bool secondInRange = experiment == Experiment::One
                                   ? compareWithBound(values.Coefficient2, kBound32_67) > 0 &&
                                         compareWithBound(values.Coefficient2, kBound39_93) < 0
                                   : between(values.Coefficient2, 36.0, 44.0);
    return between(values.Coefficient1, 36.0, 44.0) && secondInRange && values.Error1 < 11.0 &&
           values.Error2 < 11.0;
}

} // namespace hookelab
