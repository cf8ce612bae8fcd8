// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspi_connection.h"

#include "accessibility_log.h"

#include <QDBusConnection>

#include <utility>

#include <dlfcn.h>

namespace tamrelo::ui {

namespace {

// The accessibility bus's own largest message (at-spi2-core's
// accessibility.conf: max_message_size 1000000000).
constexpr long busLargestMessage = 1000000000L;

} // namespace

void keepReadingAfterLargeMessages(const QDBusConnection &bus)
{
    // libdbus is already loaded by QtDBus; its function is looked up there, so
    // that the build needs no libdbus headers.
    using SetMaxReceivedSize = void (*)(void *connection, long size);
    auto *setMaxReceivedSize = reinterpret_cast<SetMaxReceivedSize>(
        dlsym(RTLD_DEFAULT, "dbus_connection_set_max_received_size"));
    void *connection = bus.internalPointer();
    if (!setMaxReceivedSize || !connection) {
        qCInfo(accessibilityLog,
               "AT-SPI connection: libdbus's hold of received messages left at its "
               "default (libdbus not found)");
        return;
    }
    setMaxReceivedSize(connection, busLargestMessage);
    static bool said = false; // again for each connection to the bus, said once
    if (std::exchange(said, true))
        return;
    qCInfo(accessibilityLog,
           "AT-SPI connection: reads on after a message over 63 MiB (libdbus stops "
           "at its default hold)");
}

} // namespace tamrelo::ui
