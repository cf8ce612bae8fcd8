// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tamrelo::ui {

// The status with which the program ends when it has no display to open its
// window on (EX_UNAVAILABLE).
inline constexpr int noDisplayExitStatus = 69;

// The one line it writes to standard error then, in Bulgarian and in English.
inline constexpr char noDisplayMessage[] =
    "tamrelo: няма графичен дисплей, на който да се отвори прозорецът / "
    "no graphical display to open the window on\n";

// The one line it writes to standard error when the display goes away while the
// window is open (the X server or the Wayland compositor ended), ending with
// the same status.
inline constexpr char lostDisplayMessage[] =
    "tamrelo: графичният дисплей изчезна и прозорецът се затвори / "
    "the graphical display went away and the window closed\n";

// Once the QApplication exists, for the rest of the run: when the connection to
// the display breaks, Qt says so on standard error in English and ends the
// program with status 1 (exit(), whose exit handlers run on half of Qt);
// instead the program writes lostDisplayMessage and ends at once with
// noDisplayExitStatus. Every other message goes on to the handler that was in
// place. On a Linux desktop (display_loss.cpp); elsewhere Qt has no such end,
// and this does nothing.
void endWhenDisplayGoes();

// Lives while the QApplication is made: that is where Qt opens the display,
// through its platform plugin. When no plugin can open one (no X display and no
// Wayland compositor, a display that does not answer, a platform named in
// QT_QPA_PLATFORM that is not there), Qt says so in a fatal message and aborts,
// with a core dump. Meanwhile a fatal message ends the program instead: it
// writes noDisplayMessage and exits with noDisplayExitStatus. Qt's other
// messages of that moment (the plugin's own "could not connect to display") are
// held back and handed to the handler that was in place once the object goes,
// so that without a display the one line is all the program writes.
class DisplayOpening
{
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening &) = delete;
    DisplayOpening &operator=(const DisplayOpening &) = delete;
};

} // namespace tamrelo::ui
