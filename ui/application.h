// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

class QApplication;

namespace tamrelo::ui {

class MainWindow;

// The application's identity and look, set once the QApplication exists and
// before the window is made: the desktop file name (the Wayland app id), the
// window's role for screen readers (a frame), and the Fusion style with its own
// palette, so that the window looks the same on every desktop whatever its theme;
// the window's font for the whole application, and Qt's own texts in Bulgarian;
// on a Linux desktop, every call of an AT-SPI client checked before Qt's bridge
// sees it (atspi_front.h).
void setUpApplication();

// The running program: the session's fixes, the application and its set-up,
// the window with every control filled and accessibility attached, Form_Load,
// and the window shown. main() makes it and runs its event loop; the start-up
// benchmark and the tests make it the same way. Every argument is ignored, Qt's
// own options included. Without a display to open the window on it writes one
// line and the process ends (display_opening.h: noDisplayExitStatus). One per
// process.
class Program
{
public:
    Program(int argc, char *argv[]);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    MainWindow &window() const { return *m_window; }

    // The event loop, until the window is closed; its exit status.
    int exec();

private:
    // Qt keeps a reference to the count and the list it is made with.
    int m_qtArgc;
    char *m_qtArgv[2];
    std::unique_ptr<QApplication> m_app;
    // After the application, so that it goes first.
    std::unique_ptr<MainWindow> m_window;
};

} // namespace tamrelo::ui
