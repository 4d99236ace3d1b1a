#include "TypedKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace hookelab {

QString typedCharacters(const QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    switch (key) {
    case Qt::Key_Backspace:
        return QString(QChar(ctrl ? 127 : 8));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(ctrl ? 10 : 13));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return {};
    default:
        break;
    }
    if (ctrl && !alt) // Ctrl+Alt is AltGr on Windows, which types the key's third character
        return key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key - Qt::Key_A + 1))
                                                    : QString();
    // With Alt, AltGr or Meta a key types what it says it types, like any other: a line edit
    // would insert it, so it goes through the cell's filter like the rest.
    const QString text = event->text();
    const bool printable = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 32 && c.unicode() != 127;
    });
    return printable ? text : QString();
}

bool typesText(const QKeyEvent* event) {
    const QString text = event->text();
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c.unicode() >= 32 && c.unicode() != 127) || c.category() == QChar::Other_Format;
    });
}

void typeIntoEditor(QLineEdit& editor, QChar key) {
    switch (key.unicode()) {
    case 1:
        editor.selectAll();
        break;
    case 3:
        editor.copy();
        break;
    case 8:
        editor.backspace();
        break;
    case 22:
        editor.paste();
        break;
    case 24:
        editor.cut();
        break;
    case 26:
        editor.undo();
        break;
    default:
        if (key.unicode() >= 32 && key.unicode() != 127)
            editor.insert(QString(key));
        break;
    }
}

} // namespace hookelab
