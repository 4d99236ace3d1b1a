#pragma once
// Turning the text of a table cell into the number the result check judges.

#include "Utf8.h"

#include <string>
#include <string_view>

namespace hookelab {

// Converts a cell's text as the lab's tables hold it; `separator` is the locale's decimal
// separator. The text is: optional spaces, an optional sign, digits with at most one separator,
// an optional exponent ("E" or "e", optional sign, digits; reading its digits stops once the
// exponent reaches 500), optional spaces. Its exact value is rounded to a 64-bit significand
// first and then to a double, both to nearest with ties to even, on every platform alike.
// Throws ConversionError for any other text and OverflowError when the double would be infinite.
double textToDouble(std::u16string_view text, char16_t separator);

} // namespace hookelab
