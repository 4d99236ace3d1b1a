#pragma once
// UTF-8 for the texts the core hands to the program's boxes and labels.

#include <string>
#include <string_view>

namespace hookelab {

// Appends the UTF-8 bytes of one code point.
void appendUtf8(char32_t codePoint, std::string& out);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

} // namespace hookelab
