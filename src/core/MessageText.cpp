#include "MessageText.h"

#include "Utf8.h"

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

std::string elideMiddle(std::string_view message, std::size_t maxChars) {
    // Character boundaries: every byte that does not continue a UTF-8 sequence.
    std::size_t count = 0;
    for (const char ch : message)
        count += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    if (count <= maxChars || maxChars < 3)
        return std::string(message);
    const std::size_t keepHead = (maxChars - 1) / 2;
    const std::size_t keepTail = maxChars - 1 - keepHead;
    const auto offsetOfChar = [&](std::size_t index) {
        std::size_t seen = 0;
        for (std::size_t i = 0; i < message.size(); ++i) {
            if ((static_cast<unsigned char>(message[i]) & 0xC0) != 0x80) {
                if (seen == index)
                    return i;
                ++seen;
            }
        }
        return message.size();
    };
    std::string out(message.substr(0, offsetOfChar(keepHead)));
    out += "\xE2\x80\xA6"; // …
    out += message.substr(offsetOfChar(count - keepTail));
    return out;
}

} // namespace hookelab
