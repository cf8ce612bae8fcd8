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
