#pragma once
// The program's cell number conversion in the MPFR reference's terms, for the test and the fuzz
// target that hold the two side by side: its outcome, its value and the message it fails with.

#include "MpfrOracle.h"
#include "core/LabError.h"
#include "core/NumberConversion.h"

#include <string>
#include <string_view>

namespace oracle {

// What the program makes of the text; a failure's message goes to `message` if given.
inline Result programConversion(std::u16string_view text, char16_t separator,
                                std::string* message = nullptr) {
    try {
        return {Outcome::Value, hookelab::textToDouble(text, separator)};
    } catch (const hookelab::ConversionError& e) {
        if (message)
            *message = e.message();
        return {Outcome::Invalid, 0.0};
    } catch (const hookelab::OverflowError& e) {
        if (message)
            *message = e.message();
        return {Outcome::Overflow, 0.0};
    }
}

// The message a failed conversion must carry: the whole text quoted, or the overflow's.
inline std::string expectedMessage(Outcome outcome, std::u16string_view text) {
    return outcome == Outcome::Invalid
               ? "'" + hookelab::toUtf8(text) + "' is not a valid floating point value"
               : "Floating point overflow";
}

} // namespace oracle
