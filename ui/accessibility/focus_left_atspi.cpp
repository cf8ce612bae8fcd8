// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "focus_left.h"

#include <QAccessible>
#include <QWidget>

namespace tamrelo::ui {

void tellFocusLeft(QWidget &widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.focused = true;
    QAccessibleStateChangeEvent left(&widget, changed);
    QAccessible::updateAccessibility(&left);
}

} // namespace tamrelo::ui
