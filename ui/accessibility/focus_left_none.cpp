// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where no reader needs to be told that the focus left (Windows, where UI
// Automation's focus event names the new focus; Qt before 6.8, whose AT-SPI
// bridge passes no focus state change on, and Orca 43 is not misled): nothing
// (the build takes this file instead of focus_left_atspi.cpp there).
#include "focus_left.h"

#include "accessibility_log.h"

namespace tamrelo::ui {

void tellFocusLeft(QWidget & /*widget*/)
{
    static bool said = false;
    if (!said) {
        said = true;
        qCInfo(accessibilityLog, "focus left: left to Qt (no AT-SPI reader to tell, or this Qt "
                                 "passes no focus state change on)");
    }
}

} // namespace tamrelo::ui
