// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tamrelo::ui {

// Works around Qt's own Wayland frame (Qt 6.4 and 6.8.2 alike); can go with
// choosePlatformForSession(), when Qt's frame keeps to the window's flags.
//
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
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        qCInfo(platformLog,
               "Wayland frame: none to watch (platform %s: the window manager "
               "keeps to the window's hints)",
               qUtf8Printable(QGuiApplication::platformName()));
        return;
    }
    QWindow *handle = window.windowHandle();
    if (handle == nullptr)
        return;
    qCInfo(platformLog, "Wayland frame: watched (Qt draws it with minimise and maximise "
                        "whatever the window's flags say): the window is put back at once");
    QObject::connect(
        handle, &QWindow::windowStateChanged, &window, [&window, handle](Qt::WindowState state) {
            // Each after the frame's own handling of the click.
            if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
                // Qt asks the compositor to restore only once its answer
                // to the maximise has come: this runs again then.
                QTimer::singleShot(0, handle,
                                   [handle] { handle->setWindowState(Qt::WindowNoState); });
            } else if (state == Qt::WindowMinimized) {
                QTimer::singleShot(0, &window, [&window, handle] {
                    window.hide();
                    // The window's own state, not the widget's: the widget
                    // learns of the minimise only from Qt's later report that
                    // the window is not minimised, which may come after this.
                    // A window shown while still minimised is made anew
                    // minimised (Qt asks the compositor twice more) and stays
                    // hidden.
                    handle->setWindowStates(Qt::WindowNoState);
                    window.show();
                });
            }
        });
}

} // namespace tamrelo::ui
