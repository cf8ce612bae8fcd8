// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

namespace tamrelo::ui {

// Lives while the QApplication is made. Qt's gtk3 platform theme (a GNOME-like
// desktop with qt6-gtk-platformtheme) starts GTK there, and GTK puts its own
// accessibility bridge on the bus: the program was two applications named
// "tamrelo" to a screen reader, the second one GTK's, with nothing in it. While
// the object lives, NO_AT_BRIDGE keeps GTK's bridge off; then the variable is
// as it was, so that nothing the program starts later inherits it. Qt's own
// bridge does not read it. Where Qt starts no GTK (Windows), nothing
// (gtk_bridge_none.cpp). Can go when Qt's theme starts GTK without its bridge
// (not in 6.8.2, whose theme calls gtk_init as 6.4's does).
class GtkBridgeOff
{
public:
    GtkBridgeOff();
    ~GtkBridgeOff();
    GtkBridgeOff(const GtkBridgeOff &) = delete;
    GtkBridgeOff &operator=(const GtkBridgeOff &) = delete;

private:
    bool m_wasSet = false;
    QByteArray m_before;
};

} // namespace tamrelo::ui
