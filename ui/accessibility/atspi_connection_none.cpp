// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspi_connection.h"

namespace tamrelo::ui {

// The connection reads on after a large message by itself (Qt 6.8, libdbus 1.16).
void keepReadingAfterLargeMessages(const QDBusConnection & /*bus*/) {}

} // namespace tamrelo::ui
