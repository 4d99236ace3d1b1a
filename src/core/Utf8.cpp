/*
 * Converts between UTF-8, UTF-16 and code points. Each whole-text conversion alternates between
 * copyAsciiRun, which moves a stretch of ASCII in bulk, and the handling of the one character that
 * stopped it. Malformed input is replaced and never ends a conversion early.
 */
#include "Utf8.h"

#include <cstdint>

namespace hookelab {

// U+0416 takes the two-byte form: 0xC0 | 0x10 gives D0, and 0x80 | 0x16 gives 96.
void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Needs pos < s.size(), as the lead byte is read unchecked. On false, c may hold a partial value
// and must be ignored.
bool decodeUtf8At(std::string_view s, std::size_t& pos, char32_t& c) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    if (extra < 0 || s.size() - pos <= static_cast<std::size_t>(extra)) {
        ++pos;
        return false;
    }
    // The mask keeps the lead byte's payload: five, four or three bits for one, two or three
    // continuation bytes.
    c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // Moves past the lead byte only, so the byte that broke the sequence is tried as a
            // start of its own.
            ++pos;
            return false;
        }
        c = (c << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return true;
}

namespace {

// Copies the run of ASCII characters that starts at `pos` in one go and moves past it: pasted
// texts run to megabytes, mostly of digits and spaces.
template <class From, class To> void copyAsciiRun(From text, std::size_t& pos, To& out) {
    std::size_t end = pos;
    // A negative char becomes a huge unsigned value here, so bytes from 0x80 up end the run
    // whether char is signed or not.
    while (end < text.size() && static_cast<std::uint32_t>(text[end]) < 0x80)
        ++end;
    const std::size_t at = out.size();
    out.resize(at + (end - pos));
    for (std::size_t k = pos; k < end; ++k)
        out[at + (k - pos)] = static_cast<typename To::value_type>(text[k]);
    pos = end;
}

} // namespace

std::u32string toUtf32(std::string_view text) {
    std::u32string out;
    // Enough for the whole result, since each code point uses up at least one byte.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        copyAsciiRun(text, pos, out);
        // The run may have reached the end, where decodeUtf8At has no byte to read.
        if (pos == text.size())
            break;
        char32_t c = 0;
        out.push_back(decodeUtf8At(text, pos, c) ? c : U'\uFFFD');
    }
    return out;
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        copyAsciiRun(text, i, out);
        if (i < text.size())
            appendUtf8(text[i++], out);
    }
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        copyAsciiRun(text, i, out);
        if (i == text.size())
            break;
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step skips the second
            // half of the pair.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(c, out);
    }
    return out;
}

} // namespace hookelab
