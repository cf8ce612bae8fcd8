// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_edit.h"

#include "focus_left.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace tamrelo::ui {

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
        cursor.movePosition(QTextCursor::StartOfBlock, mode);
        cursor.movePosition(QTextCursor::PreviousBlock, mode);
    } else if (!cursor.movePosition(QTextCursor::NextBlock, mode)) {
        cursor.movePosition(QTextCursor::EndOfBlock, mode);
    }
    setTextCursor(cursor);
    event->accept();
}

void MessageEdit::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // The box has the focus at start: a screen reader started after the
    // program would keep it as focused, and take the next change of the box's
    // text (a relation's echo, moving the caret) for the pupil's focus, dropping
    // what the control that really has the focus reports (Qt 6.8's AT-SPI bridge
    // passes this on as "focused" off; 6.4's has no such event, and Orca 43 is
    // not misled).
    tellFocusLeft(*this);
}

} // namespace tamrelo::ui
