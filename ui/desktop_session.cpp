// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <clocale>
#include <cstring>
#ifdef Q_OS_UNIX
#include <langinfo.h>
#endif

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

// Qt 6.4 on Linux asks the accessibility bus once, when the bus appears, whether
// a screen reader runs, and never again: a screen reader started after the
// program (the bus starting with it, before the reader says it is there) would
// find nothing. With this variable Qt serves the bus whenever there is one; it is
// set, never read.
void serveLateScreenReaders()
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArrayLiteral("1"));
}

// Qt 6.4 means to switch a character type that is not UTF-8 (the C locale of a
// minimal system, LC_ALL=C) to a UTF-8 one, as later versions do, but its check
// always answers "UTF-8". Xlib converts the legacy WM_NAME caption from the
// character type's encoding, so in the C locale each byte of the UTF-8 caption
// became a Latin-1 letter there. Only the character type changes: the program
// shows nothing that depends on the rest of the locale.
void useUtf8CharacterType()
{
#ifdef Q_OS_UNIX // Windows has no Xlib caption, and its own text encoding
    const char *codeset = nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)
        return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

// Qt's Wayland frame (its "bradient" decoration, drawn when the compositor
// draws none) has minimise and maximise buttons whatever the window's flags
// say. Maximised, the window keeps its fixed size and the compositor may move it
// to a corner; minimised on weston, it is hidden with no way back, as xdg-shell
// has no request to undo it. The frame changes the window's state directly, so
// the state change is where it is caught: a maximised window asks to be restored
// at once; a minimised one is hidden and shown again, which gives the compositor
// a new window to map, with every control as it was.
void keepWindowOnScreen(QWidget &window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QWindow *handle = window.windowHandle();
    if (handle == nullptr)
        return;
    QObject::connect(
        handle, &QWindow::windowStateChanged, &window, [&window, handle](Qt::WindowState state) {
            // Each after the frame's own handling of the click.
            if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
                // Qt asks the compositor to restore only once its answer
                // to the maximise has come: this runs again then.
                QTimer::singleShot(0, handle,
                                   [handle] { handle->setWindowState(Qt::WindowNoState); });
            } else if (state == Qt::WindowMinimized) {
                QTimer::singleShot(0, &window, [&window] {
                    window.hide();
                    window.setWindowState(Qt::WindowNoState);
                    window.show();
                });
            }
        });
}

} // namespace tamrelo::ui
