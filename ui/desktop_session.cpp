// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include <QByteArray>
#include <QtGlobal>

#include <clocale>
#include <cstring>
#include <langinfo.h>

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
    // The user's own choice; Qt reads a -platform argument after the variable,
    // so that one wins over this as well.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool waylandSession =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (!waylandSession || !qEnvironmentVariableIsSet("DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

// Qt 6.4 means to switch a character type that is not UTF-8 (the C locale of a
// minimal system, LC_ALL=C) to a UTF-8 one, as later versions do, but its check
// always answers "UTF-8". Xlib converts the legacy WM_NAME caption from the
// character type's encoding, so in the C locale each byte of the UTF-8 caption
// became a Latin-1 letter there. Only the character type changes: the program
// shows nothing that depends on the rest of the locale.
void useUtf8CharacterType()
{
    const char *codeset = nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)
        return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace tamrelo::ui
