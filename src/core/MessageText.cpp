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
constexpr char16_t kLineSeparator = u'\u2028';
constexpr char16_t kWordJoiner = u'\u2060';

bool isBidiControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::size_t countLines(std::u32string_view text, std::size_t columns) {
    columns = std::max<std::size_t>(columns, 1);
    std::size_t lines = 0;
    std::size_t length = 0;
    const auto endLine = [&] {
        lines += length == 0 ? 1 : length / columns + (length % columns != 0 ? 1 : 0);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!breaksBoxLine(text[i])) {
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

// a × b, or the largest size where that does not fit.
std::size_t saturatedProduct(std::size_t a, std::size_t b) {
    if (a != 0 && b > static_cast<std::size_t>(-1) / a)
        return static_cast<std::size_t>(-1);
    return a * b;
}

} // namespace

bool breaksBoxLine(char32_t c) {
    return c == U'\n' || c == U'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2028 ||
           c == 0x2029 || c == U'\v' || c == U'\f';
}

std::string elideMiddle(std::string_view message, std::size_t maxChars) {
    const std::u32string text = toUtf32(message);
    if (text.size() <= maxChars)
        return std::string(message);
    return toUtf8(keepEnds(text, maxChars == 0 ? 0 : maxChars - 1));
}

std::size_t wrappedLineCount(std::string_view text, std::size_t columns) {
    return countLines(toUtf32(text), columns);
}

BoxTextFitter::BoxTextFitter(const BoxMessage& message) : m_quoted(message.quoted) {
    const std::string whole = message.before + message.quote + message.after;
    const std::string stop = boxMessage(whole).substr(whole.size());
    // Without a quote the whole message is what may be shortened.
    if (m_quoted) {
        m_before = toUtf32(message.before);
        m_quote = toUtf32(message.quote);
        m_after = toUtf32(message.after + stop);
    } else {
        m_quote = toUtf32(whole);
        m_after = toUtf32(stop);
    }
}

std::string BoxTextFitter::whole() const {
    return toUtf8(m_before) + toUtf8(m_quote) + toUtf8(m_after);
}

std::string BoxTextFitter::fitted(TextRoom room) const {
    // No line holds more than `columns` characters and its break (two for CR LF): a text
    // longer than this takes more lines than the room has, and is never laid out to see.
    const std::size_t most = saturatedProduct(
        room.lines, room.columns + 2 > room.columns ? room.columns + 2 : room.columns);
    const auto fits = [&](std::size_t keep) {
        const std::size_t shown = m_before.size() + std::min(keep, m_quote.size()) +
                                  (keep < m_quote.size() ? 1 : 0) + m_after.size();
        if (shown > most)
            return false;
        return countLines(m_before + keepEnds(m_quote, keep) + m_after, room.columns) <= room.lines;
    };
    std::size_t keep = m_quote.size();
    if (!m_quote.empty() && !fits(keep)) {
        // More kept characters never take fewer lines: the most that fit, found by halving
        // between none and as many as the room could ever hold.
        std::size_t low = 0;
        std::size_t high = std::min(m_quote.size() - 1, most);
        while (low < high) {
            const std::size_t middle = low + (high - low + 1) / 2;
            if (fits(middle))
                low = middle;
            else
                high = middle - 1;
        }
        keep = low;
    }
    return toUtf8(m_before) + toUtf8(keepEnds(m_quote, keep)) + toUtf8(m_after);
}

std::string fittedBoxText(const BoxMessage& message, TextRoom room) {
    return BoxTextFitter(message).fitted(room);
}

std::u16string boxLayoutText(std::u16string_view text) {
    std::u16string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char16_t c = out[i];
        if (c == u'\r' && i + 1 < out.size() && out[i + 1] == u'\n') {
            out[i] = kLineSeparator;
            out[++i] = kWordJoiner;
        } else if (breaksBoxLine(c)) {
            out[i] = kLineSeparator;
        } else if (isBidiControl(c)) {
            out[i] = kWordJoiner;
        }
    }
    return out;
}

} // namespace hookelab
