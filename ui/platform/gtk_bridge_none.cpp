// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

namespace tamrelo::ui {

// Qt starts no GTK here.
void keepGtkBridgeOff()
{
    qCInfo(platformLog, "GTK's accessibility bridge: none (Qt starts no GTK here)");
}

} // namespace tamrelo::ui
