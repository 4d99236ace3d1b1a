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
// what is left out), so that a box quoting a pasted cell of any length still fits the screen.
std::string elideMiddle(std::string_view message, std::size_t maxChars);

} // namespace hookelab
