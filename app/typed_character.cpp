/*
 * Maps a Qt key event to one character code: fixed codes for Backspace, Enter and Escape first,
 * then Ctrl-only letters, then the event's text.
 */
#include "app/typed_character.h"

#include <QChar>
#include <QKeyEvent>

std::optional<char32_t> typedCharacter(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace: return backspaceCode;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }

    // Platforms differ in the text of Ctrl+letter; the code is what counts.
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier) {
        // Ctrl+Alt skips this branch and falls to the text, while Ctrl with a non-letter types
        // nothing.
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return static_cast<char32_t>(event.key() - Qt::Key_A + 1);
        return std::nullopt;
    }

    const QList<uint> codes = event.text().toUcs4();
    // Only the first code point counts, and an empty or unprintable text types nothing.
    if (codes.isEmpty() || !QChar::isPrint(static_cast<char32_t>(codes.first())))
        return std::nullopt;
    return static_cast<char32_t>(codes.first());
}
