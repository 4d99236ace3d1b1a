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

// The lines a text takes when every line holds `columns` characters: each line break (LF, CR,
// CR LF, and the other paragraph and line separators) starts a new line, an empty line counts,
// and a longer line wraps onto as many as it needs.
std::size_t wrappedLineCount(std::string_view text, std::size_t columns);

// The quote as the box shows it: every paragraph of it (line breaks stay between them) in a
// first-strong isolate, U+2068 … U+2069, with as many more isolates opened and closed as the
// paragraph's own unmatched isolate controls need, so that no control in it, and no bidi
// class of its letters, can reorder the text around the quote. A U+200B after every character
// (but before a combining mark or after a joiner) lets an unbroken run wrap anywhere.
std::string isolatedQuote(std::string_view quote);

// The text the box shows: the message with its full stop (see boxMessage()), the quote
// shortened in its middle ("…" for what is left out) only as far as the whole then takes at
// most room.lines lines of room.columns characters, and isolated as above. A message without
// a quote is shortened as a whole. Whole whenever it fits.
std::string fittedBoxText(const BoxMessage& message, TextRoom room);

} // namespace hookelab
