// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QDBusConnection;
class QObject;

namespace tamrelo::ui {

// Qt's bridge (6.4 to 6.8.2) joins the accessibility bus once. When that bus
// restarts (its daemon or its launcher ends, and a new launcher registers
// org.a11y.Bus on the session bus), Qt reads the status again, finds it
// unchanged and stays on the bus that is gone, and the name of its connection
// ("a11y") keeps the dead one: a reader started then never finds the program.
// From then on the program follows the bus: when org.a11y.Bus is registered
// again it asks the new address (without blocking, at most 1 s), connects to it
// off the window's thread under Qt's name, hands it to Qt's own connection
// object (its slot connectA11yBus, which then takes the connection of that
// name), so that Qt's bridge sends its events there, serves Qt's cache and key
// controller there, embeds the application with the new registry (without
// blocking) and calls `rejoin` with the connection, for the program's own
// pieces to move (the front, the registry link). Until `qtBridge` gives Qt's
// AT-SPI adaptor (the front has taken its place) nothing is followed: Qt joins
// the first bus itself. Qt's connection object is known by its class name
// (DBusConnection in 6.4, QAtSpiDBusConnection in 6.8) when it gets its first
// event; where it is not found (AT_SPI_BUS_ADDRESS names the bus: Qt connects
// at once, with no event), the program says so in the tamrelo.accessibility log
// at a restart and stays where Qt is.
// Can go when Qt's bridge follows a restarted bus itself (not in 6.8.2).
void followBusRestarts(QObject *owner, std::function<QObject *()> qtBridge,
                       std::function<void(const QDBusConnection &)> rejoin);

// Once the front serves the accessibility bus on `bus` (the follower of
// followBusRestarts() made with the same owner): the largest message the
// connection takes is bounded to 4 MiB. QtDBus unpacks a whole message into
// QVariants on its own thread before the program sees it (8,000,000
// one-character strings: 518 MB), and a filter of the program's own on the
// connection runs only after Qt's; at a larger message libdbus closes the
// connection before it reads it, and the program joins the bus again as after a
// restart (at once, or 1 s after the last join if the bus closed that one at
// once), so that a reader finds it anew. Only where the program can join again
// (Qt's connection object was found); says in the log if libdbus was not found.
void followConnection(QObject *owner, const QDBusConnection &bus);

} // namespace tamrelo::ui
