// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

namespace tamrelo::ui {

// Qt before 6.8 reads the accessibility status only when the bus appears, and
// not at all while QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set (late screen
// readers); elsewhere there is no AT-SPI bus.
void serveWithoutStatusReads()
{
    qCInfo(platformLog, "status reads: left to Qt (it reads the accessibility status only when "
                        "the bus appears, or there is no AT-SPI bus)");
}

} // namespace tamrelo::ui
