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
// through, so that the connection reads on after messages that are over the
// hold together (a single message over 4 MiB closes the connection before it is
// read, and the program joins the bus again: atspi_restart.h). Says once in the
// tamrelo.accessibility log whether it could. Debian 13 (Qt 6.8.2, libdbus
// 1.16) reads on by itself: there, nothing (atspi_connection_none.cpp); it goes
// with Qt 6.4.
void keepReadingAfterLargeMessages(const QDBusConnection &bus);

} // namespace tamrelo::ui
