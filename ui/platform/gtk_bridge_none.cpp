// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gtk_bridge.h"

#include "platform_log.h"

namespace tamrelo::ui {

// Qt starts no GTK here.
GtkBridgeOff::GtkBridgeOff()
{
    qCInfo(platformLog, "GTK's accessibility bridge: none (Qt starts no GTK here)");
}

GtkBridgeOff::~GtkBridgeOff() = default;

} // namespace tamrelo::ui
