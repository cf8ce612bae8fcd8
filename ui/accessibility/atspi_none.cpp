// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where Qt speaks no AT-SPI (Windows: UI Automation is Qt's own, and this
// program checks nothing of it), the fixes for AT-SPI's clients have nothing to
// do (the build takes this file instead of atspi_front.cpp and
// focus_left_atspi.cpp there).
#include "atspi_front.h"
#include "focus_left.h"
#include "platform_log.h"

namespace tamrelo::ui {

void guardAccessibilityBus()
{
    qCInfo(platformLog, "AT-SPI front: none (no AT-SPI here)");
}

void tellFocusLeft(QWidget & /*widget*/) {}

} // namespace tamrelo::ui
