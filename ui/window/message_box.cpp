// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTextCursor>

namespace tamrelo::ui {

void MessageBox::keyPressEvent(QKeyEvent *event)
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

void MessageBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // The box has the focus at start. Qt tells a screen reader that the focus
    // left a control only when it told it that the focus came, and it tells only
    // the readers listening at the time: a reader started after the program
    // would keep the box as focused, and take the next change of the box's text
    // (a relation's echo, moving the caret) for the pupil's focus, dropping what
    // the control that really has the focus reports. Say so here for every reader
    // (Qt 6.8's AT-SPI bridge passes it on as "focused" off; 6.4's has no such
    // event, and Orca 43 is not misled).
#ifdef Q_OS_LINUX
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.focused = true;
        QAccessibleStateChangeEvent left(this, changed);
        QAccessible::updateAccessibility(&left);
    }
#endif
}

} // namespace tamrelo::ui
