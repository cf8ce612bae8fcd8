// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

#include <QByteArray>
#include <QtGlobal>

namespace tamrelo::ui {

// Works around Qt's gtk3 platform theme (a GNOME-like desktop with
// qt6-gtk-platformtheme), 6.4 to 6.8.2, whose theme calls gtk_init while the
// QApplication is made: GTK then puts its own accessibility bridge on the bus,
// and the program was two applications named "tamrelo" to a screen reader, the
// second one GTK's with nothing in it. GTK leaves its bridge off when
// NO_AT_BRIDGE is set; Qt's own bridge does not read it, and the program starts
// no other process that could inherit it. It is set, never read. Can go when
// Qt's theme starts GTK without its bridge.
void keepGtkBridgeOff()
{
    qputenv("NO_AT_BRIDGE", QByteArrayLiteral("1"));
    qCInfo(platformLog, "GTK's accessibility bridge: NO_AT_BRIDGE=1 (Qt's platform theme may "
                        "start GTK, whose bridge would be a second application)");
}

} // namespace tamrelo::ui
