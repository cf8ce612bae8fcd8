// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tamrelo::ui {

// Once `widget` has lost the focus: tells every screen reader on AT-SPI that it
// is no longer focused. Qt tells a reader that the focus left a control only
// when it told it that the focus came, and it tells only the readers listening
// at the time: a reader started after the program would keep the control as
// focused (Qt 6.8.2 still; this can go when Qt tells every reader). Elsewhere
// (Windows) this does nothing.
void tellFocusLeft(QWidget &widget);

} // namespace tamrelo::ui
