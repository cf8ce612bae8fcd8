// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where Qt speaks no AT-SPI (Windows: UI Automation is Qt's own, and this
// program checks nothing of it), there is no call to check (the build takes
// this file instead of atspi_front.cpp there).
#include "atspi_front.h"

#include "accessibility_log.h"

namespace tamrelo::ui {

void guardAccessibilityBus()
{
    qCInfo(accessibilityLog, "AT-SPI front: none (no AT-SPI here)");
}

} // namespace tamrelo::ui
