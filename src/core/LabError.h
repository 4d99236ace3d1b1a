#pragma once
// Errors the program's rules raise. Handlers let them travel up to the one guard that shows
// them in the error box; nothing below the guard catches them.

#include <stdexcept>
#include <string>

namespace hookelab {

// message() is UTF-8 text, shown to the student as it stands (the guard adds the full stop).
class LabError : public std::runtime_error {
public:
    explicit LabError(const std::string& message)
        : std::runtime_error(message), m_message(message) {}
    // A message that quotes text the program was given (a cell's text, which may hold
    // anything pasted): `before` + `quoted` + `after`. The box shows the quote apart from the
    // rest, so that nothing in it can change how the rest reads.
    LabError(const std::string& before, const std::string& quoted, const std::string& after)
        : LabError(before + quoted + after) {
        m_quoteBegin = before.size();
        m_quoteSize = quoted.size();
        m_hasQuote = true;
    }
    // The whole message; what() stops at a NUL, which a pasted cell quoted here may hold.
    const std::string& message() const { return m_message; }
    bool hasQuote() const { return m_hasQuote; }
    // Byte offset and length of the quote within message().
    std::size_t quoteBegin() const { return m_quoteBegin; }
    std::size_t quoteSize() const { return m_quoteSize; }

private:
    std::string m_message;
    std::size_t m_quoteBegin = 0;
    std::size_t m_quoteSize = 0;
    bool m_hasQuote = false;
};

// A cell's text is not a number.
class ConversionError : public LabError {
public:
    using LabError::LabError;
};

// A number too large to be stored as a double.
class OverflowError : public LabError {
public:
    using LabError::LabError;
};

} // namespace hookelab
