// Fuzz target: the cell number conversion against the MPFR reference. For every input both
// must give the same double, bit for bit, or the same error with its exact message.
//
// Input: the first byte chooses the separator (bit 0: '.' if set, else ',') and how the rest is
// read (bit 1 set: UTF-16 code units, little-endian byte pairs, any value; clear: one character
// per byte from "0123456789,.eE+- x", a byte that is one of them standing for itself). Seeds are
// plain text: "036,3" is "36,3" with a comma separator, "11.5e3" is "1.5e3" with a full stop.

#include "ConversionOutcome.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kAlphabet[] = "0123456789,.eE+- x";
constexpr std::size_t kAlphabetSize = sizeof kAlphabet - 1;

char16_t fromAlphabet(unsigned char b) {
    if (std::memchr(kAlphabet, b, kAlphabetSize) != nullptr && b != 0)
        return b;
    return static_cast<unsigned char>(kAlphabet[b % kAlphabetSize]);
}

[[noreturn]] void disagree(const std::u16string& text, const char* what) {
    std::fprintf(stderr, "conversion and reference disagree (%s) on '%s'\n", what,
                 hookelab::toUtf8(text).c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const char16_t separator = (data[0] & 1) ? u'.' : u',';
    std::u16string text;
    if (data[0] & 2) {
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    } else {
        for (std::size_t i = 1; i < size; ++i)
            text.push_back(fromAlphabet(data[i]));
    }

    std::string message;
    const oracle::Result here = oracle::programConversion(text, separator, &message);
    // Any other exception escapes and ends the run as a crash.

    const oracle::Result reference = oracle::convert(text, separator);
    if (here.outcome != reference.outcome)
        disagree(text, "outcome");
    switch (here.outcome) {
    case oracle::Outcome::Value:
        if (std::bit_cast<std::uint64_t>(here.value) !=
            std::bit_cast<std::uint64_t>(reference.value))
            disagree(text, "value");
        break;
    case oracle::Outcome::Invalid: // the whole text, a U+0000 in it included
    case oracle::Outcome::Overflow:
        if (message != oracle::expectedMessage(here.outcome, text))
            disagree(text, "message");
        break;
    }
    return 0;
}
