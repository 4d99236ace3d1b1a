// Fuzz target: the error box's text for a quoted cell of any content and a room of any size.
// For every input the box text must be the message with its full stop, the quote shortened by
// keeping the most characters of its two ends that still fit the room (all of it when it
// fits), and nothing else added; and the text as the box's layout takes it must keep every
// unit in its place, break its lines exactly where the room's count does, and hold no bidi
// control that could turn the sentence around.
//
// Input: byte 0 gives the lines (1 … 64), byte 1 the characters per line (1 … 128); every
// further byte is one character of the quote: printable ASCII stands for itself, the others
// choose from line breaks, tabs, bidi controls, marks, joiners and letters of other scripts.

#include "core/MessageText.h"
#include "core/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char32_t kSpecial[] = {
    U'\n',  U'\r',  U'\t',  0x1C,   0x85,    0x2028,  0x2029, 0x202A, 0x202B, 0x202C, 0x202D,
    0x202E, 0x2066, 0x2067, 0x2068, 0x2069,  0x200B,  0x200D, 0x200E, 0x200F, 0x0301, 0xFE0F,
    0x05D0, 0x0627, 0x0436, 0x2026, 0x1F600, 0x1F3FB, U'\v',  U'\f',  0x061C, 0xFFFD,
};
constexpr std::size_t kSpecialCount = sizeof kSpecial / sizeof kSpecial[0];

std::string utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text)
        hookelab::appendUtf8(c, out);
    return out;
}

std::u32string decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// The two ends of the quote around an ellipsis, `keep` characters in all.
std::u32string keepEnds(const std::u32string& quote, std::size_t keep) {
    if (keep >= quote.size())
        return quote;
    const std::size_t head = keep / 2;
    return quote.substr(0, head) + U'\u2026' + quote.substr(quote.size() - (keep - head));
}

[[noreturn]] void fail(const char* what, const std::u32string& quote) {
    std::fprintf(stderr, "box text: %s for a quote of %zu characters: '%s'\n", what, quote.size(),
                 utf8(quote).c_str());
    std::abort();
}

// The layout's text: one unit for each of the shown text's, a line separator for every line
// break the count sees (and a word joiner for the LF of a CR LF), a word joiner for every bidi
// embedding, override and isolate control, and every other unit as it was.
void checkLayoutText(const std::string& shown, const std::u32string& quote) {
    std::u16string units;
    for (const char32_t c : decode(shown)) {
        if (c >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    const std::u16string laidOut = hookelab::boxLayoutText(units);
    if (laidOut.size() != units.size())
        fail("the layout's text is not unit for unit", quote);
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        const char16_t l = laidOut[i];
        const bool crlf = c == u'\n' && i > 0 && units[i - 1] == u'\r';
        const bool bidi = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        if (crlf || bidi) {
            if (l != 0x2060)
                fail("a CR LF or bidi control not laid out as a joiner", quote);
        } else if (hookelab::breaksBoxLine(c)) {
            if (l != 0x2028)
                fail("a line break not laid out as one", quote);
            ++breaks;
        } else if (l != c) {
            fail("a character changed in the layout", quote);
        }
        if ((l >= 0x202A && l <= 0x202E) || (l >= 0x2066 && l <= 0x2069))
            fail("a bidi control left in the layout", quote);
    }
    // As many lines as the count gives when nothing wraps.
    if (breaks + 1 != hookelab::wrappedLineCount(shown, static_cast<std::size_t>(-1)))
        fail("the layout breaks lines where the count does not", quote);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const hookelab::TextRoom room{1 + data[0] % 64u, 1 + data[1] % 128u};
    std::u32string quote;
    for (std::size_t i = 2; i < size; ++i)
        quote.push_back(data[i] >= 0x20 && data[i] < 0x7F ? data[i]
                                                          : kSpecial[data[i] % kSpecialCount]);
    const std::string before = "'";
    const std::string after = "' is not a valid floating point value";
    const std::string shown = hookelab::fittedBoxText({before, utf8(quote), after, true}, room);

    // Around the quote: the message's own parts, whole.
    const std::string stopAfter = after + ".";
    if (shown.compare(0, before.size(), before) != 0 ||
        shown.size() < before.size() + stopAfter.size() ||
        shown.compare(shown.size() - stopAfter.size(), stopAfter.size(), stopAfter) != 0)
        fail("the message around the quote changed", quote);
    const std::u32string inner =
        decode(shown.substr(before.size(), shown.size() - before.size() - stopAfter.size()));

    // Which ends of the quote it shows: all of it, or `keep` characters and the ellipsis,
    // exactly (more than one `keep` can give the text where the quote's own characters look
    // like the cut). A kept character always lengthens the text by one.
    std::vector<std::size_t> candidates;
    if (quote == inner)
        candidates.push_back(quote.size());
    if (!inner.empty() && inner.size() <= quote.size() &&
        keepEnds(quote, inner.size() - 1) == inner)
        candidates.push_back(inner.size() - 1);
    if (candidates.empty())
        fail("the quote is not its two ends", quote);

    // As much as fits, and all of it when it all fits.
    const auto fits = [&](std::size_t k) {
        return hookelab::wrappedLineCount(before + utf8(keepEnds(quote, k)) + stopAfter,
                                          room.columns) <= room.lines;
    };
    bool right = false;
    for (const std::size_t k : candidates) {
        if ((k == 0 || fits(k)) && (k == quote.size() || !fits(k + 1)))
            right = true;
    }
    if (!right)
        fail(fits(candidates.front()) ? "cut further than needed" : "the text does not fit", quote);

    checkLayoutText(shown, quote);
    return 0;
}
