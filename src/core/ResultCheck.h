#pragma once
// The ranges an experiment's results must lie in for the way on to open.

#include <cstdint>

namespace hookelab {

// One experiment's stored results, as the student's table gave them.
struct ExperimentValues {
    double Coefficient1 = 0.0;
    double Coefficient2 = 0.0;
    double Error1 = 0.0;
    double Error2 = 0.0;
};

enum class Experiment { One = 1, Two = 2, Three = 3 };

// True when all four values lie inside the experiment's ranges (every bound exclusive).
bool resultsInRange(Experiment experiment, const ExperimentValues& values);

// A positive bound held with a 64-bit significand: significand × 2^(exponent − 64), the top
// bit of the significand set. Compared exactly with a double, whatever long double is here.
struct ExtendedBound {
    std::uint64_t significand;
    int exponent;
};

// The values nearest to 32.67 and 39.93 with a 64-bit significand.
inline constexpr ExtendedBound kBound32_67{0x82ae147ae147ae14ULL, 6};
inline constexpr ExtendedBound kBound39_93{0x9fb851eb851eb852ULL, 6};

// −1, 0 or 1 as d is below, equal to or above the bound.
int compareWithBound(double d, ExtendedBound bound);

} // namespace hookelab
