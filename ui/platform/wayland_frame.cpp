// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tamrelo::ui {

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
