#pragma once
// The ranges an experiment's results must lie in for the way on to open.

#include <cstdint>
#include <string_view>

namespace hookelab {

// One experiment's stored results, as the student's table gave them.
struct ExperimentValues {
    double Coefficient1 = 0.0;
    double Coefficient2 = 0.0;
    double Error1 = 0.0;
    double Error2 = 0.0;
};

enum class Experiment { One = 1, Two = 2, Three = 3 };

// One field's range, both bounds exclusive, as decimal text; low is empty where there is none.
struct RangeText {
    std::string_view low;
    std::string_view high;
};
struct ExperimentRanges {
    RangeText coefficient1, coefficient2, error1, error2;
};

// The accepted ranges of experiments I, II and III: the one place they are written.
inline constexpr ExperimentRanges kRanges[3] = {
    {{"36", "44"}, {"32.67", "39.93"}, {"", "11"}, {"", "11"}},
    {{"36", "44"}, {"36", "44"}, {"", "11"}, {"", "11"}},
    {{"36", "44"}, {"36", "44"}, {"", "11"}, {"", "11"}},
};

constexpr const ExperimentRanges& rangesOf(Experiment experiment) {
    return kRanges[static_cast<int>(experiment) - 1];
}

// True when all four values lie inside the experiment's ranges (every bound exclusive).
bool resultsInRange(Experiment experiment, const ExperimentValues& values);

// A positive bound held with a 64-bit significand: significand × 2^(exponent − 64), the top
// bit of the significand set. Compared exactly with a double, whatever long double is here.
struct ExtendedBound {
    std::uint64_t significand;
    int exponent;
    friend constexpr bool operator==(const ExtendedBound&, const ExtendedBound&) = default;
};

// The value nearest to a positive decimal text ("32.67": digits and at most one full stop, at
// most 18 digits) with a 64-bit significand, ties to even: exact long division, at compile time.
constexpr ExtendedBound extendedBound(std::string_view text) {
    std::uint64_t n = 0;
    std::uint64_t d = 1;
    bool fraction = false;
    for (const char c : text) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        n = n * 10 + std::uint64_t(c - '0');
        if (fraction)
            d *= 10;
    }
    // Scale until d <= n < 2d, so that the value is n/d × 2^(exponent − 1).
    int exponent = 1;
    while (n >= 2 * d) {
        d <<= 1;
        ++exponent;
    }
    while (n < d) {
        n <<= 1;
        --exponent;
    }
    std::uint64_t significand = 0;
    for (int bit = 0; bit < 64; ++bit) {
        significand <<= 1;
        if (n >= d) {
            n -= d;
            significand |= 1;
        }
        n <<= 1;
    }
    // n is now twice the remainder: above d rounds up, equal to d is a tie.
    if (n > d || (n == d && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t(1) << 63;
            ++exponent;
        }
    }
    return {significand, exponent};
}

// The bounds of experiment I's second row, which are not whole numbers.
inline constexpr ExtendedBound kBound32_67 = extendedBound(kRanges[0].coefficient2.low);
inline constexpr ExtendedBound kBound39_93 = extendedBound(kRanges[0].coefficient2.high);

// −1, 0 or 1 as d is below, equal to or above the bound.
int compareWithBound(double d, ExtendedBound bound);

} // namespace hookelab
