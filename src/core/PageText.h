#pragma once
// The text sources of the page pictures use a small line markup (headings, centred lines,
// formulas, indented answer lines). The same sources give the pictures' plain-text
// descriptions for screen readers.

#include <string>
#include <string_view>

namespace hookelab {

// The plain text of a page source: line markers dropped, trailing spaces trimmed, runs of
// blank lines kept to one. UTF-8 in and out.
std::string pagePlainText(std::string_view source);

// The plain text of a picture without what another picture lying on top of it says again:
// everything from the line that opens `cover` on is dropped, and the blank lines before it.
// Unchanged when `cover` is empty or its first line is not a line of `text`.
std::string textNotRepeatedBy(std::string_view text, std::string_view cover);

} // namespace hookelab
