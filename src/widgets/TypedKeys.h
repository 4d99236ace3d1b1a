#pragma once
// Keys as the characters they type, and what an edit control does with each character, as a
// Windows keyboard and edit control behave; the measurement tables' cells follow both.

#include <QString>

class QKeyEvent;
class QLineEdit;

namespace hookelab {

// The characters a key press types: the printable text, Backspace 8, Enter 13, Escape 27,
// Ctrl+letter its control code (Ctrl+C 3, Ctrl+V 22 …), and the same printable text with Alt,
// AltGr or Meta held. Empty for keys that type nothing (cursor keys, Delete, F2, Alt+F4).
QString typedCharacters(const QKeyEvent* event);

// Whether the event carries text a line edit would insert (a printable or format character).
bool typesText(const QKeyEvent* event);

// Applies one typed character to an open editor: Ctrl+A selects all, Ctrl+C copies,
// Backspace deletes, Ctrl+V pastes, Ctrl+X cuts, Ctrl+Z undoes, a printable character is
// inserted, every other control code does nothing.
void typeIntoEditor(QLineEdit& editor, QChar key);

} // namespace hookelab
