// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDBusConnection;

namespace tamrelo::ui {

// libdbus holds at most 63 MiB of received messages on a connection by default
// and stops reading it while it holds more; on Qt's connection to the
// accessibility bus (Debian 12: Qt 6.4.2, libdbus 1.14) it never reads again
// after one message over that size, so that no client gets an answer from the
// program any more.
// The hold is raised to the largest message the accessibility bus lets
// through, so that such a message is read, refused and forgotten like any
// other; what it costs to unpack stays Qt's. Says in the tamrelo.platform log
// whether it could. Debian 13 (Qt 6.8.2, libdbus 1.16) reads on by itself:
// there, nothing (atspi_connection_none.cpp); it goes with Qt 6.4.
void keepReadingAfterLargeMessages(const QDBusConnection &bus);

} // namespace tamrelo::ui
