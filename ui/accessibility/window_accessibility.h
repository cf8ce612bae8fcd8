// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamrelo::ui {

class MainWindow;

// What assistive technology is told of a finished window, attached once it is
// made and before it is shown: the result of each of the pupil's actions,
// through the announcer (announcer.h), and the focus leaving the message box,
// to every reader (focus_left.h). The program attaches it to its window
// (application.cpp), and every test and benchmark that makes a window as the
// program does attaches it too.
void attachAccessibility(MainWindow &window);

} // namespace tamrelo::ui
