#include "NumberConversion.h"

#include "LabError.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace hookelab {

namespace {

// Significant digits kept exactly; later ones only count as "some are non-zero". Rounding to a
// 64-bit significand turns on the midpoints between neighbouring 64-bit values, M × 2^q with M
// odd and below 2^65. Only those at or above 2^-1077 can change the double in the end (anything
// smaller gives zero however it is rounded), and each of them written in decimal has at most
// 818 significant digits (M × 5^-q with q ≥ −1141). With N ≥ 818 no such midpoint lies strictly
// between the kept digits and the kept digits plus one unit in their last place, so standing
// in "kept digits followed by a 5" for a text with non-zero digits beyond them (N + 1 digits,
// hence never a midpoint itself) decides every rounding the same way as the full text.
constexpr std::size_t kKeptDigits = 820;

// Beyond these the double is certainly infinite (10^309 > 2^1024) or certainly zero
// (10^-330 < 2^-1076), whatever the digits; the value lies in [10^(P−1), 10^P).
constexpr std::int64_t kOverflowPosition = 310;
constexpr std::int64_t kZeroPosition = -330;

constexpr int kExponentStop = 500;

// Just enough unsigned big-integer arithmetic for one exact division; little-endian limbs,
// no zero limb on top.
class BigUint {
public:
    explicit BigUint(std::uint32_t value = 0) {
        if (value != 0)
            m_limbs.push_back(value);
    }

    void mulAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (auto& limb : m_limbs) {
            const std::uint64_t v = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
        trim();
    }

    void mulPowerOfTen(int n) {
        for (; n >= 9; n -= 9)
            mulAdd(1000000000u, 0);
        std::uint32_t rest = 1;
        for (; n > 0; --n)
            rest *= 10;
        mulAdd(rest, 0);
    }

    void shiftLeft(std::size_t bits) {
        if (m_limbs.empty())
            return;
        const std::size_t limbShift = bits / 32;
        const unsigned bitShift = bits % 32;
        if (bitShift != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : m_limbs) {
                const std::uint32_t next = limb >> (32 - bitShift);
                limb = (limb << bitShift) | carry;
                carry = next;
            }
            if (carry != 0)
                m_limbs.push_back(carry);
        }
        m_limbs.insert(m_limbs.begin(), limbShift, 0u);
    }

    void shiftRightOne() {
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            const std::uint32_t high = i + 1 < m_limbs.size() ? m_limbs[i + 1] << 31 : 0u;
            m_limbs[i] = (m_limbs[i] >> 1) | high;
        }
        trim();
    }

    // *this −= other; requires *this ≥ other.
    void subtract(const BigUint& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            std::int64_t v = std::int64_t{m_limbs[i]} - borrow -
                             (i < other.m_limbs.size() ? std::int64_t{other.m_limbs[i]} : 0);
            borrow = v < 0 ? 1 : 0;
            if (v < 0)
                v += std::int64_t{1} << 32;
            m_limbs[i] = static_cast<std::uint32_t>(v);
        }
        trim();
    }

    std::size_t bitLength() const {
        if (m_limbs.empty())
            return 0;
        return 32 * (m_limbs.size() - 1) + std::bit_width(m_limbs.back());
    }

    friend int compare(const BigUint& a, const BigUint& b) {
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        for (std::size_t i = a.m_limbs.size(); i-- > 0;) {
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        }
        return 0;
    }

private:
    void trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs;
};

// num / den (both non-zero) rounded to nearest, ties to even, as significand × 2^exponent with
// the significand in [2^63, 2^64).
struct Extended {
    std::uint64_t significand;
    int exponent;
};

Extended roundTo64Bits(const BigUint& num, const BigUint& den) {
    // num / den lies in (2^(bn − bd − 1), 2^(bn − bd + 1)), so the quotient below has 64 or 65
    // bits.
    int exponent = static_cast<int>(num.bitLength()) - static_cast<int>(den.bitLength()) - 64;
    for (;; ++exponent) {
        BigUint rest = num;
        BigUint divisor = den;
        if (exponent >= 0)
            divisor.shiftLeft(static_cast<std::size_t>(exponent));
        else
            rest.shiftLeft(static_cast<std::size_t>(-exponent));
        BigUint step = divisor;
        step.shiftLeft(64);
        if (compare(rest, step) >= 0)
            continue; // 65 bits: one binary place higher
        step = divisor;
        step.shiftLeft(63);
        std::uint64_t significand = 0;
        for (int bit = 63; bit >= 0; --bit) {
            if (compare(rest, step) >= 0) {
                rest.subtract(step);
                significand |= std::uint64_t{1} << bit;
            }
            step.shiftRightOne();
        }
        rest.shiftLeft(1);
        const int half = compare(rest, divisor);
        if (half > 0 || (half == 0 && (significand & 1) != 0)) {
            if (++significand == 0) {
                significand = std::uint64_t{1} << 63;
                ++exponent;
            }
        }
        return {significand, exponent};
    }
}

[[noreturn]] void throwOverflow() {
    throw OverflowError("Floating point overflow");
}

// The extended value rounded to the nearest double (ties to even), subnormals included.
double roundToDouble(Extended x, bool negative) {
    // x lies in [2^e, 2^(e+1)) with e = exponent + 63; a double keeps 53 bits there, or fewer
    // once its places would fall below 2^-1074.
    const int top = x.exponent + 63;
    const int dropped = top >= -1022 ? 11 : -1074 - x.exponent;
    std::uint64_t kept = 0;
    if (dropped >= 64) {
        kept = (dropped == 64 && x.significand > (std::uint64_t{1} << 63)) ? 1 : 0;
    } else {
        kept = x.significand >> dropped;
        const std::uint64_t rest = x.significand & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        if (rest > half || (rest == half && (kept & 1) != 0))
            ++kept;
    }
    const int exponent = x.exponent + dropped;
    if (kept != 0 && static_cast<int>(std::bit_width(kept)) - 1 + exponent >= 1024)
        throwOverflow();
    const double magnitude = std::ldexp(static_cast<double>(kept), exponent); // exact
    return negative ? -magnitude : magnitude;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void throwInvalid(std::u16string_view text) {
    throw ConversionError("'", toUtf8(text), "' is not a valid floating point value");
}

} // namespace

double textToDouble(std::u16string_view text, char16_t separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // The value is 0.d1d2d3… × 10^position, d1 the first non-zero digit. The position is
    // 64-bit: a pasted cell may hold millions of digits.
    std::string kept;
    bool stickyNonZero = false;
    std::int64_t position = 0;
    bool anyMantissa = false;
    auto takeDigit = [&](char16_t c, bool beforeSeparator) {
        anyMantissa = true;
        if (kept.empty() && c == u'0') {
            if (!beforeSeparator)
                --position;
            return;
        }
        if (beforeSeparator)
            ++position;
        if (kept.size() < kKeptDigits)
            kept += static_cast<char>(c);
        else if (c != u'0')
            stickyNonZero = true;
    };
    for (; i < n && isDigit(text[i]); ++i)
        takeDigit(text[i], true);
    if (i < n && text[i] == separator) {
        anyMantissa = true;
        for (++i; i < n && isDigit(text[i]); ++i)
            takeDigit(text[i], false);
    }
    if (!anyMantissa)
        throwInvalid(text);

    int exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        for (; i < n && isDigit(text[i]) && exponent < kExponentStop; ++i)
            exponent = exponent * 10 + (text[i] - u'0');
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        throwInvalid(text);

    const double zero = negative ? -0.0 : 0.0;
    if (kept.empty())
        return zero;
    position += exponent;
    if (position >= kOverflowPosition)
        throwOverflow();
    if (position <= kZeroPosition)
        return zero;

    if (stickyNonZero)
        kept += '5'; // stands between the kept digits and the next unit in their last place
    BigUint digits;
    std::size_t at = 0;
    if (const std::size_t head = kept.size() % 9; head != 0) {
        std::uint32_t chunk = 0;
        for (; at < head; ++at)
            chunk = chunk * 10 + static_cast<std::uint32_t>(kept[at] - '0');
        digits.mulAdd(1, chunk);
    }
    while (at < kept.size()) {
        std::uint32_t chunk = 0;
        for (const std::size_t end = at + 9; at < end; ++at)
            chunk = chunk * 10 + static_cast<std::uint32_t>(kept[at] - '0');
        digits.mulAdd(1000000000u, chunk);
    }
    // value = digits × 10^scale, |scale| bounded by the checks above and kKeptDigits.
    const int scale = static_cast<int>(position) - static_cast<int>(kept.size());
    BigUint divisor(1);
    if (scale >= 0)
        digits.mulPowerOfTen(scale);
    else
        divisor.mulPowerOfTen(-scale);
    return roundToDouble(roundTo64Bits(digits, divisor), negative);
}

} // namespace hookelab
