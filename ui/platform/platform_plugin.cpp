// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include <QByteArray>
#include <QtGlobal>

namespace tamrelo::ui {

// Qt 6 takes its Wayland plugin whenever a Wayland session is announced
// (XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY) and the plugin is installed.
// weston and GNOME's mutter draw no frame for a Wayland window, so Qt draws its
// own: it offers minimise and maximise whatever the window's flags say (a window
// minimised on weston never comes back) and cuts the caption at both ends. Through
// Xwayland the same compositors frame the window from its hints, exactly as on an
// X11 desktop: a close button and the whole caption. So when an X display is
// there too, X11 goes first; Wayland stays second, for a session without
// Xwayland and for an X display that does not answer. The environment is read
// here only, for this choice: Qt reads the same variables in the same way.
void choosePlatformForSession()
{
    // The user's own choice. (Qt's -platform option never reaches Qt: the
    // program gives it no arguments.)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool waylandSession =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (!waylandSession || !qEnvironmentVariableIsSet("DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

} // namespace tamrelo::ui
