// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "focus_left.h"

#include "accessibility_log.h"

#include <QAccessible>
#include <QWidget>

namespace tamrelo::ui {

// Sends a focus state change for the widget through QAccessible, or nothing while accessibility is
// inactive.
void tellFocusLeft(QWidget &widget)
{
    static bool said = false;
    if (!said) {
        said = true;
        qCInfo(accessibilityLog,
               "focus left: told to every AT-SPI reader while one listens (Qt tells only the "
               "readers that heard the focus come)");
    }
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // Marks which state changed, not its new value: that is read from the widget, which must have
    // lost the focus by now.
    changed.focused = true;
    QAccessibleStateChangeEvent left(&widget, changed);
    QAccessible::updateAccessibility(&left);
}

} // namespace tamrelo::ui
