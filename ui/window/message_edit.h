// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

namespace tamrelo::ui {

// The message box. Up and Down move the cursor by a whole line of the text (to
// the start of the previous or the next line break's line), not by a line of the
// screen: a screen reader reads the line the cursor is on, and the task text's
// long lines wrap, so moving by screen lines would read a long line again for
// each of its screen lines. Shift with them extends the selection the same way.
class MessageEdit final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MessageEdit(QWidget *parent = nullptr) : QPlainTextEdit(parent) {}

signals:
    // The box has lost the focus, and has handled that itself.
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace tamrelo::ui
