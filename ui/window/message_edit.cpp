// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_edit.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace tamrelo::ui {

// Moves the cursor by text blocks on plain or shifted Up and Down, leaves other keys to the base
// class, and signals when focus goes.
void MessageEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool up = event->key() == Qt::Key_Up;
    if ((!up && event->key() != Qt::Key_Down) ||
        (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const auto mode =
        modifiers == Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    QTextCursor cursor = textCursor();
    if (up) {
        // PreviousBlock fails on the first line, so this step is what brings the cursor to the
        // start there.
        cursor.movePosition(QTextCursor::StartOfBlock, mode);
        cursor.movePosition(QTextCursor::PreviousBlock, mode);
    } else if (!cursor.movePosition(QTextCursor::NextBlock, mode)) {
        cursor.movePosition(QTextCursor::EndOfBlock, mode);
    }
    // textCursor() gave a copy, so the move shows only once it is set back.
    setTextCursor(cursor);
    event->accept();
}

void MessageEdit::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit focusLeft();
}

} // namespace tamrelo::ui
