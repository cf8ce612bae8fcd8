// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tamrelo::ui {

// The application's identity and look, set once the QApplication exists and
// before the window is made: the desktop file name (the Wayland app id), the
// window's role for screen readers (a frame), and the Fusion style with its own
// palette, so that the window looks the same on every desktop whatever its theme;
// the window's font for the whole application, and Qt's own texts in Bulgarian;
// on a Linux desktop, every call of an AT-SPI client checked before Qt's bridge
// sees it (atspi_front.h).
void setUpApplication();

// The whole program: the application, its set-up, the window with every control
// filled, Form_Load, show, and the event loop until the window is closed. main()
// is only this call, so that the start-up benchmark runs the very same sequence.
// Every argument is ignored, Qt's own options included. Without a display to
// open the window on it writes one line and returns no more
// (display_opening.h: noDisplayExitStatus).
int runProgram(int argc, char *argv[]);

} // namespace tamrelo::ui
