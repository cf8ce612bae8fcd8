// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamrelo::ui {

// Linux: every client of the accessibility bus (a screen reader, a magnifier,
// an on-screen keyboard, an inspector) calls Qt's AT-SPI bridge directly, and
// the bridge (Qt 6.4 to 6.8 at least) trusts each call: it reads arguments a
// call does not have, loops and allocates as far as a client's numbers say,
// and leaves some calls unanswered, so one call could crash the program or
// freeze its window for good. From the moment Qt serves the bus, the program
// takes the bridge's place and checks every call against the object's own
// description and counts before the bridge sees it (atspi_front.cpp says
// what is checked and answered). If it cannot take that place, it says so on
// stderr and Qt serves the bus as before. Once the QApplication exists; again
// does nothing.
void guardAccessibilityBus();

} // namespace tamrelo::ui
