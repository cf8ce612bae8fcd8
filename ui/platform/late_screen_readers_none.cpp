// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where Qt notices a screen reader started after the program by itself (Qt 6.8
// and later), or there is no AT-SPI bus (Windows): nothing to do (the build
// takes this file instead of late_screen_readers.cpp there).
#include "desktop_session.h"

#include "platform_log.h"

namespace tamrelo::ui {

void serveLateScreenReaders()
{
    qCInfo(platformLog, "late screen readers: left to Qt (it notices them itself, or there is "
                        "no AT-SPI bus)");
}

} // namespace tamrelo::ui
