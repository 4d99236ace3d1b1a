#pragma once
// UTF-8 for the texts the core hands to the program's boxes and labels, and reads back from
// them: encoding, decoding, and UTF-16 to UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace hookelab {

// Appends the UTF-8 bytes of one code point.
void appendUtf8(char32_t codePoint, std::string& out);

// Decodes one UTF-8 sequence at `pos` and moves past it. A malformed byte yields nothing and
// is skipped over one byte at a time, so the caller can copy it unchanged.
bool decodeUtf8At(std::string_view text, std::size_t& pos, char32_t& codePoint);

// UTF-8 to code points; each malformed byte becomes U+FFFD.
std::u32string toUtf32(std::string_view text);

// Code points to UTF-8.
std::string toUtf8(std::u32string_view text);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

} // namespace hookelab
