// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

#include <QByteArray>
#include <QtGlobal>

namespace tamrelo::ui {

// Works around Qt's own Wayland frame (Qt 6.4 and 6.8.2 alike) where the
// compositor draws none; can go when Qt's frame keeps to the window's flags and
// caption, or weston and mutter frame Wayland windows themselves.
//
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
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qCInfo(platformLog, "platform plugin: the user's choice (QT_QPA_PLATFORM)");
        return;
    }
    const bool waylandSession =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (!waylandSession) {
        qCInfo(platformLog, "platform plugin: Qt's own choice (not a Wayland session)");
        return;
    }
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        qCInfo(platformLog, "platform plugin: Qt's own choice (a Wayland session without an X "
                            "display: Qt draws the window's frame)");
        return;
    }
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
    qCInfo(platformLog, "platform plugin: xcb first, then wayland (a Wayland session with an X "
                        "display: the compositor frames the window from its hints there)");
}

} // namespace tamrelo::ui
