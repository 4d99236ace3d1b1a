#pragma once
// Reference for the cell number conversion, built on GNU MPFR and kept as plain as possible:
// the text is read by the rules in the most direct way, MPFR rounds its exact value to the
// x87 extended format (64-bit significand, its exponent range and subnormals) and that to a
// double. Test-only.

#include <mpfr.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace oracle {

enum class Outcome { Value, Invalid, Overflow };

struct Result {
    Outcome outcome = Outcome::Invalid;
    double value = 0.0;
};

// Sets MPFR's exponent range for a scope (emin/emax follow mpfr_subnormalize's convention:
// the value is 0.1xxx × 2^e).
class ExponentRange {
public:
    ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax)
        : m_oldMin(mpfr_get_emin()), m_oldMax(mpfr_get_emax()) {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    ~ExponentRange() {
        mpfr_set_emin(m_oldMin);
        mpfr_set_emax(m_oldMax);
    }
    ExponentRange(const ExponentRange&) = delete;
    ExponentRange& operator=(const ExponentRange&) = delete;

private:
    mpfr_exp_t m_oldMin;
    mpfr_exp_t m_oldMax;
};

// Extended: normal numbers from 2^-16382, subnormals down to 2^-16445, below 2^16384.
inline constexpr mpfr_exp_t kExtendedEmin = -16444;
inline constexpr mpfr_exp_t kExtendedEmax = 16384;
// Double: subnormals down to 2^-1074, below 2^1024.
inline constexpr mpfr_exp_t kDoubleEmin = -1073;
inline constexpr mpfr_exp_t kDoubleEmax = 1024;

// Rounds a number MPFR can read (ASCII, '.' as the point) to precision `bits` within the
// current exponent range, as a format with subnormals would.
inline void readRounded(mpfr_t x, const std::string& decimal) {
    char* end = nullptr;
    int t = mpfr_strtofr(x, decimal.c_str(), &end, 10, MPFR_RNDN);
    t = mpfr_check_range(x, t, MPFR_RNDN);
    mpfr_subnormalize(x, t, MPFR_RNDN);
}

// An MPFR number of a given precision for one scope.
class Number {
public:
    explicit Number(mpfr_prec_t bits) { mpfr_init2(m_value, bits); }
    ~Number() { mpfr_clear(m_value); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    mpfr_ptr get() { return m_value; }

private:
    mpfr_t m_value;
};

// A number already rounded to a double's precision and range, as a result: an infinity is an
// overflow.
inline Result doubleResult(mpfr_t d) {
    if (mpfr_inf_p(d))
        return {Outcome::Overflow, 0.0};
    return {Outcome::Value, mpfr_get_d(d, MPFR_RNDN)};
}

// The 64-bit value rounded to a double, the double's range applied afterwards.
inline Result extendedToDouble(mpfr_t extended) {
    if (mpfr_inf_p(extended))
        return {Outcome::Overflow, 0.0};
    Number d(53);
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    const int t = mpfr_set(d.get(), extended, MPFR_RNDN);
    ExponentRange doubleRange(kDoubleEmin, kDoubleEmax);
    const int u = mpfr_check_range(d.get(), t, MPFR_RNDN);
    mpfr_subnormalize(d.get(), u, MPFR_RNDN);
    return doubleResult(d.get());
}

// The reference conversion. The grammar read straight from the rules; the number handed to
// MPFR as "<sign>0<digits>.<digits>0e<exponent>".
inline Result convert(std::u16string_view text, char16_t separator) {
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return k < text.size() ? text[k] : char16_t{0}; };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    while (at(i) == u' ' && i < text.size())
        ++i;
    std::string number;
    if (at(i) == u'+' || at(i) == u'-')
        number += static_cast<char>(text[i++]);
    number += '0';
    bool mantissa = false;
    while (i < text.size() && isDigit(text[i])) {
        number += static_cast<char>(text[i++]);
        mantissa = true;
    }
    number += '.';
    if (i < text.size() && text[i] == separator) {
        ++i;
        mantissa = true;
        while (i < text.size() && isDigit(text[i]))
            number += static_cast<char>(text[i++]);
    }
    number += '0';
    if (!mantissa)
        return {Outcome::Invalid, 0.0};
    int exponent = 0;
    if (at(i) == u'e' || at(i) == u'E') {
        ++i;
        bool negative = false;
        if (at(i) == u'+' || at(i) == u'-')
            negative = text[i++] == u'-';
        while (i < text.size() && isDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - u'0');
        if (negative)
            exponent = -exponent;
    }
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i != text.size())
        return {Outcome::Invalid, 0.0};
    number += 'e' + std::to_string(exponent);

    Number x(64);
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    readRounded(x.get(), number);
    return extendedToDouble(x.get());
}

// The same decimal (MPFR syntax) rounded once, straight to a double: what a conversion without
// the extended step would give.
inline Result nearestDouble(const std::string& decimal) {
    Number d(53);
    ExponentRange range(kDoubleEmin, kDoubleEmax);
    readRounded(d.get(), decimal);
    return doubleResult(d.get());
}

// The exact decimal digits of x (non-zero, a binary number) and its decimal exponent:
// x = 0.<digits> × 10^exponent. 1500 digits hold any number the tests build exactly.
inline std::string exactDigits(mpfr_t x, long& exponent) {
    mpfr_exp_t e = 0;
    char* s = mpfr_get_str(nullptr, &e, 10, 1500, x, MPFR_RNDN);
    std::string digits = s[0] == '-' ? s + 1 : s;
    mpfr_free_str(s);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.size() >= 1500)
        throw std::logic_error("not a short enough binary number to write exactly");
    exponent = static_cast<long>(e);
    return digits;
}

} // namespace oracle
