// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace tamrelo::ui {

// Before the QApplication exists: in a Wayland session that also offers an X
// display (Xwayland), asks Qt for its X11 plugin first and its Wayland plugin
// second, so that the window manager draws the frame from the window's own hints
// as on an X11 desktop. A platform the user chose in QT_QPA_PLATFORM still
// wins. With serveLateScreenReaders(), serveWithoutStatusReads(),
// useUtf8CharacterType() and keepGtkBridgeOff(), the only places where the
// program touches the environment.
void choosePlatformForSession();

// Before the QApplication exists: Qt serves the accessibility bus whenever there
// is one, so that a screen reader started after the program finds the window
// (with Qt before 6.8 on a Linux desktop; elsewhere Qt does so itself, or there
// is no such bus, and this does nothing).
void serveLateScreenReaders();

// Before the QApplication exists: Qt reads no accessibility status on the
// window's thread (it would block there for up to 25 s at every change the
// desktop tells), and serves the accessibility bus whenever there is one (with
// Qt 6.8 or later on a Linux desktop; before 6.8 Qt reads the status only when
// the bus appears, elsewhere there is no such bus, and this does nothing).
void serveWithoutStatusReads();

// Before the QApplication exists: GTK, which Qt's gtk3 platform theme starts
// (a GNOME-like desktop), puts no accessibility bridge of its own on the bus,
// so that the program is one application there (on a Linux desktop; elsewhere
// Qt starts no GTK, and this does nothing).
void keepGtkBridgeOff();

// Before the QApplication exists: the character type Qt takes from the
// environment is UTF-8 whatever the caller's locale, so that the toolkit's texts
// for the desktop (the legacy X11 caption) are the same in the C locale as in
// any other, and Qt has no switch of its own to report on standard error (on a
// Linux desktop; on Windows there is no such caption, and this does nothing).
void useUtf8CharacterType();

// Once the window is shown: on Qt's Wayland plugin (a session without an X
// display), where Qt draws the frame itself and offers minimise and maximise
// whatever the window's flags say, a maximised window is put back at once and a
// minimised one is shown anew, so that the pupil never loses it. Elsewhere the
// window manager keeps to the window's hints, and this does nothing.
void keepWindowOnScreen(QWidget &window);

// Once the window is shown: on Qt's X11 plugin, when the desktop's scale changes
// while the program runs (XSETTINGS Xft/DPI), the window takes the size and the
// look it would have had if started at that scale (Qt alone keeps the old
// size). Elsewhere Qt does so itself, and this does nothing.
void followScaleChanges(QWidget &window);

} // namespace tamrelo::ui
