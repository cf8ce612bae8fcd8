// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

namespace tamrelo::ui {

// A command button drawn flat in its own background colour, which fills the whole
// face. Pressed, the style draws the sunken panel over it; with the keyboard
// focus, a dotted frame, which a flat button would otherwise lack.
// Enter and Return press it while it has the focus, as Space does.
class CommandButton final : public QPushButton
{
public:
    CommandButton(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tamrelo::ui
