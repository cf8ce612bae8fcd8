// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tamrelo::bench {

// Makes the program end as soon as its first frame is on screen. Linking
// first_frame.cpp into a program runs it as a start-up routine of
// QCoreApplication, so that it is in place before any window exists and the
// program's own start sequence runs untouched.
//
// When the first paint event of a top-level widget has been delivered, a zero
// timer fires after the whole paint pass (children included) and the flush to
// the window system have returned. It writes one line
//     first-frame <CLOCK_MONOTONIC nanoseconds>
// to the file descriptor named by TAMRELO_FIRST_FRAME_FD (standard output when
// unset) and leaves the event loop with status 0. Under callgrind it first
// makes callgrind dump its counts (the file named with ".1"), so that they stop
// at the first frame; where TAMRELO_FIRST_FRAME_GRAB names a file, it saves
// what the window system shows of the window there as PNG.
void installFirstFrameProbe();

} // namespace tamrelo::bench
