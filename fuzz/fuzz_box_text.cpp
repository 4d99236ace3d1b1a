// Fuzz target: the error box's text for a quoted cell of any content and a room of any size.
// For every input the box text must be the message with its full stop, the quote shortened by
// keeping the most characters of its two ends that still fit the room (all of it when it
// fits), each paragraph of the quote in an isolate that only the paragraph's own last closer
// ends: nothing inside can close it early or leave it open.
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

bool isParagraphBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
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

// Each paragraph of an isolated quote opens at its start and closes at its very end, by the
// bidi algorithm's matching of isolate openers and closers.
void checkIsolates(const std::u32string& shown, const std::u32string& quote) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= shown.size(); ++i) {
        if (i < shown.size() && !isParagraphBreak(shown[i]))
            continue;
        if (i > start) {
            if (shown[start] != 0x2068 || shown[i - 1] != 0x2069)
                fail("a paragraph not in an isolate", quote);
            std::size_t depth = 0;
            for (std::size_t k = start; k < i; ++k) {
                const char32_t c = shown[k];
                if (c >= 0x2066 && c <= 0x2068)
                    ++depth;
                else if (c == 0x2069 && depth > 0)
                    --depth;
                if (depth == 0 && k + 1 < i)
                    fail("an isolate closed before the end of its paragraph", quote);
            }
            if (depth != 0)
                fail("an isolate left open", quote);
        }
        start = i + 1;
    }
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

    // Which ends of the quote it shows: all of it, or `keep` characters and the ellipsis. A
    // kept character never shortens the isolated text (a joiner can leave its length as it
    // was), so the candidates are the run of `keep` whose isolated text is as long as the
    // one shown, and all of the quote; some of them give exactly that text (more than one
    // where the quote's own characters look like the cut).
    const auto isolatedKeeping = [&](std::size_t keep) {
        return decode(hookelab::isolatedQuote(utf8(keepEnds(quote, keep))));
    };
    std::vector<std::size_t> candidates;
    if (isolatedKeeping(quote.size()) == inner)
        candidates.push_back(quote.size());
    std::size_t low = 0;
    std::size_t high = quote.empty() ? 0 : quote.size() - 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (isolatedKeeping(middle).size() < inner.size())
            low = middle + 1;
        else
            high = middle;
    }
    for (std::size_t k = low; k < std::max<std::size_t>(quote.size(), 1); ++k) {
        const std::u32string text = isolatedKeeping(k);
        if (text.size() != inner.size())
            break;
        if (text == inner)
            candidates.push_back(k);
    }
    if (candidates.empty())
        fail("the quote is not its two ends", quote);

    // As much as fits, and all of it when it all fits.
    const auto fits = [&](std::size_t k) {
        return hookelab::wrappedLineCount(before + utf8(keepEnds(quote, k)) + stopAfter,
                                          room.columns) <= room.lines;
    };
    bool right = false;
    std::size_t keep = 0;
    for (const std::size_t k : candidates) {
        if ((k == 0 || fits(k)) && (k == quote.size() || !fits(k + 1))) {
            right = true;
            keep = k;
        }
    }
    if (!right)
        fail(fits(candidates.front()) ? "cut further than needed" : "the text does not fit", quote);
    const std::u32string kept = keepEnds(quote, keep);

    // The isolated quote itself: the kept characters in order, each paragraph isolated.
    const std::u32string isolated = decode(hookelab::isolatedQuote(utf8(kept)));
    const auto withoutMarks = [](const std::u32string& text) {
        std::u32string out;
        for (const char32_t c : text) {
            if (c != 0x2068 && c != 0x2069 && c != 0x200B)
                out.push_back(c);
        }
        return out;
    };
    if (withoutMarks(isolated) != withoutMarks(kept))
        fail("characters lost or added", quote);
    checkIsolates(isolated, quote);
    return 0;
}
