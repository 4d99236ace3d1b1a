#include "MessageText.h"

#include "Utf8.h"

#include <algorithm>

namespace hookelab {

namespace {

// Lower case for the scripts a file name of this program may plausibly use: Latin, Latin-1,
// Greek and Cyrillic. Anything else is kept.
char32_t toLower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

} // namespace

std::string applicationTitle(std::string_view executablePath) {
    const auto slash = executablePath.find_last_of("/\\");
    std::string_view name =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    std::string title;
    std::size_t pos = 0;
    bool first = true;
    while (pos < name.size()) {
        const std::size_t start = pos;
        char32_t c = 0;
        if (!decodeUtf8At(name, pos, c) || first) {
            title.append(name.substr(start, pos - start)); // kept byte for byte
        } else {
            appendUtf8(toLower(c), title);
        }
        first = false;
    }
    return title;
}

std::string boxMessage(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

namespace {

constexpr char32_t kEllipsis = U'\u2026';
constexpr char32_t kFirstStrongIsolate = U'\u2068';
constexpr char32_t kPopDirectionalIsolate = U'\u2069';
constexpr char32_t kZeroWidthSpace = U'\u200B';

// Characters that end a paragraph for the bidi algorithm (class B); CR LF is one break.
bool isParagraphBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

// What ends a line on screen: a paragraph break, or the line separator.
bool isLineBreak(char32_t c) {
    return isParagraphBreak(c) || c == 0x2028 || c == U'\v' || c == U'\f';
}

bool isIsolateInitiator(char32_t c) {
    return c >= 0x2066 && c <= 0x2068; // LRI, RLI, FSI
}

// Marks that belong to the character before them, and the joiners: no break may go between.
bool joinsPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
           (c >= 0x0591 && c <= 0x05C7) || (c >= 0x0610 && c <= 0x061A) ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) ||
           (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
           (c >= 0x0E31 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) || c == 0x200C ||
           c == 0x200D || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

std::size_t countLines(std::u32string_view text, std::size_t columns) {
    columns = std::max<std::size_t>(columns, 1);
    std::size_t lines = 0;
    std::size_t length = 0;
    const auto endLine = [&] {
        lines += length == 0 ? 1 : length / columns + (length % columns != 0 ? 1 : 0);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) {
            ++length;
            continue;
        }
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
            ++i;
        endLine();
        length = 0;
    }
    endLine();
    return lines;
}

// `keep` characters of the text, the first half from its start and the rest from its end, with
// an ellipsis between them; the whole text when it has no more than that.
std::u32string keepEnds(std::u32string_view text, std::size_t keep) {
    if (keep >= text.size())
        return std::u32string(text);
    const std::size_t head = keep / 2;
    const std::size_t tail = keep - head;
    std::u32string out(text.substr(0, head));
    out += kEllipsis;
    out += text.substr(text.size() - tail);
    return out;
}

void appendIsolated(std::u32string_view paragraph, std::u32string& out) {
    if (paragraph.empty())
        return;
    // Closers with no opener of their own in the paragraph would close ours: open one more
    // for each. Openers left open at its end are closed before ours.
    std::size_t depth = 0;
    std::size_t unmatchedClosers = 0;
    for (const char32_t c : paragraph) {
        if (isIsolateInitiator(c))
            ++depth;
        else if (c == kPopDirectionalIsolate && depth > 0)
            --depth;
        else if (c == kPopDirectionalIsolate)
            ++unmatchedClosers;
    }
    out.append(unmatchedClosers + 1, kFirstStrongIsolate);
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        out += paragraph[i];
        if (i + 1 < paragraph.size() && !joinsPrevious(paragraph[i + 1]) && paragraph[i] != 0x200D)
            out += kZeroWidthSpace;
    }
    out.append(depth + 1, kPopDirectionalIsolate);
}

std::u32string isolate(std::u32string_view quote) {
    std::u32string out;
    out.reserve(quote.size() * 2 + 4);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= quote.size(); ++i) {
        if (i < quote.size() && !isParagraphBreak(quote[i]))
            continue;
        appendIsolated(quote.substr(start, i - start), out);
        if (i < quote.size())
            out += quote[i];
        start = i + 1;
    }
    return out;
}

} // namespace

std::string elideMiddle(std::string_view message, std::size_t maxChars) {
    const std::u32string text = toUtf32(message);
    if (text.size() <= maxChars)
        return std::string(message);
    return toUtf8(keepEnds(text, maxChars == 0 ? 0 : maxChars - 1));
}

std::size_t wrappedLineCount(std::string_view text, std::size_t columns) {
    return countLines(toUtf32(text), columns);
}

std::string isolatedQuote(std::string_view quote) {
    return toUtf8(isolate(toUtf32(quote)));
}

std::string fittedBoxText(const BoxMessage& message, TextRoom room) {
    const std::string whole = message.before + message.quote + message.after;
    const std::string stop = boxMessage(whole).substr(whole.size());
    // Without a quote the whole message is what may be shortened.
    const std::u32string before = message.quoted ? toUtf32(message.before) : std::u32string();
    const std::u32string quote = toUtf32(message.quoted ? message.quote : whole);
    const std::u32string after = toUtf32(message.quoted ? message.after + stop : stop);
    const auto linesKeeping = [&](std::size_t keep) {
        return countLines(before + keepEnds(quote, keep) + after, room.columns);
    };
    std::size_t keep = quote.size();
    if (!quote.empty() && linesKeeping(keep) > room.lines) {
        // More kept characters never take fewer lines: the most that fit, found by halving.
        std::size_t low = 0;
        std::size_t high = quote.size() - 1;
        while (low < high) {
            const std::size_t middle = low + (high - low + 1) / 2;
            if (linesKeeping(middle) <= room.lines)
                low = middle;
            else
                high = middle - 1;
        }
        keep = low;
    }
    const std::u32string shown = keepEnds(quote, keep);
    return toUtf8(before) + (message.quoted ? toUtf8(isolate(shown)) : toUtf8(shown)) +
           toUtf8(after);
}

} // namespace hookelab
