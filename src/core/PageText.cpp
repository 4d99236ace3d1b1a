/*
 * Both functions walk their text line by line: one builds a cleaned string, the other cuts a text
 * at the first line equal to another text's opening line. Whole lines are compared, so a marker or
 * trailing space left in just one of the texts prevents the match.
 */
#include "PageText.h"

#include <algorithm>
#include <array>

namespace hookelab {

std::string pagePlainText(std::string_view source) {
    // Longest first, so "## " is not read as "# ".
    constexpr std::array<std::string_view, 5> markers{"## ", "# ", "= ", "! ", "> "};
    std::string out;
    bool lastBlank = true; // no blank lines at the start either
    while (!source.empty()) {
        const auto end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        for (const std::string_view marker : markers) {
            if (line.substr(0, marker.size()) == marker) {
                line.remove_prefix(marker.size());
                break;
            }
        }
        // Trimming waits until the marker is gone: "# " alone then counts as blank, whereas
        // trimmed first it would stay as "#".
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        const bool blank = line.empty();
        if (blank && lastBlank)
            continue;
        out.append(line);
        out += '\n';
        lastBlank = blank;
    }
    // The result ends without a newline, and a source of blank lines gives an empty string.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

std::string textNotRepeatedBy(std::string_view text, std::string_view cover) {
    const std::string_view opening = cover.substr(0, cover.find('\n'));
    if (opening.empty())
        return std::string(text);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text.substr(start, end - start) == opening) {
            std::string_view kept = text.substr(0, start);
            while (!kept.empty() && kept.back() == '\n')
                kept.remove_suffix(1);
            return std::string(kept);
        }
        // After the last line end equals text.size(), so start passes it and the loop stops.
        start = end + 1;
    }
    return std::string(text);
}

} // namespace hookelab
