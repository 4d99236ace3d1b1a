#pragma once
// The texts of the error box: its caption (the application title) and its message.

#include <cstddef>
#include <string>
#include <string_view>

namespace hookelab {

// The application title from the executable's path: the file name without its directory, cut
// at its first dot, the first character kept as it is and every later one in lower case.
// "/usr/bin/hookelab" gives "hookelab", "LabWork.v2" gives "Labwork". UTF-8 in and out.
std::string applicationTitle(std::string_view executablePath);

// The message as the box shows it: a full stop is appended when the last character sorts
// after "." (so a message ending in a letter or digit gains one, one ending in "." or "!"
// does not).
std::string boxMessage(std::string_view message);

// The message shortened in its middle to at most maxChars characters (an ellipsis in place of
// what is left out; at least the ellipsis is left).
std::string elideMiddle(std::string_view message, std::size_t maxChars);

// A message as the error box gets it: the whole text, and the part of it that quotes what the
// student typed or pasted (empty and not quoted for the lab's own messages). UTF-8.
struct BoxMessage {
    std::string before;
    std::string quote;
    std::string after;
    bool quoted = false;
};

// The room the box has for its text: whole lines, and characters on each line.
struct TextRoom {
    std::size_t lines;
    std::size_t columns;
};
inline constexpr TextRoom kUnlimitedRoom{static_cast<std::size_t>(-1),
                                         static_cast<std::size_t>(-1)};

// What ends a line of the box: LF, CR (CR LF is one break), the information separators
// U+001C … U+001E, NEL, the line and paragraph separators, and the vertical tab and form feed.
bool breaksBoxLine(char32_t c);

// The lines a text takes when every line holds `columns` characters: each line break (see
// breaksBoxLine()) starts a new line, an empty line counts, and a longer line wraps onto as
// many as it needs.
std::size_t wrappedLineCount(std::string_view text, std::size_t columns);

// The text the box shows: the message with its full stop (see boxMessage()), the quote
// shortened in its middle ("…" for what is left out) only as far as the whole then takes at
// most room.lines lines of room.columns characters. A message without a quote is shortened as
// a whole. Whole whenever it fits; nothing is ever added but the full stop and the ellipsis.
std::string fittedBoxText(const BoxMessage& message, TextRoom room);

// The same for many rooms of one message: the message is decoded once, and each room costs
// time by the size of the room, not of the message (a pasted quote may run to megabytes).
class BoxTextFitter {
public:
    explicit BoxTextFitter(const BoxMessage& message);
    std::string fitted(TextRoom room) const;
    // The whole message with its full stop, as fitted() gives it when it fits.
    std::string whole() const;

private:
    std::u32string m_before;
    std::u32string m_quote; // what may be shortened: the quote, or the whole of an own message
    std::u32string m_after; // with the full stop
    bool m_quoted;
};

// The box's text as its layout takes it, one UTF-16 unit for each of the text's: every line
// break becomes U+2028 (the LF of a CR LF becomes U+2060, which takes no room), and the bidi
// embedding, override and isolate controls become U+2060 too, so that the paragraph's
// direction, set left to right by the box, holds for every line and nothing pasted can turn
// the sentence around. Letters of any script keep their own order inside the quote.
std::u16string boxLayoutText(std::u16string_view text);

} // namespace hookelab
