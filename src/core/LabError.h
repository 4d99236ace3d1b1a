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
    // The whole message; what() stops at a NUL, which a pasted cell quoted here may hold.
    const std::string& message() const { return m_message; }

private:
    std::string m_message;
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
