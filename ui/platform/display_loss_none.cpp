// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where Qt does not end the program when its display goes away (Windows):
// nothing to do (the build takes this file instead of display_loss.cpp there).
#include "display_opening.h"

#include "platform_log.h"

namespace tamrelo::ui {

void endWhenDisplayGoes()
{
    qCInfo(platformLog, "display loss: left to Qt (it does not end the program on it here)");
}

} // namespace tamrelo::ui
