// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamrelo::ui {

// Linux: Qt's AT-SPI bridge (6.4 to 6.8 at least) answers a client's
// GetRangeExtents by asking the text for the rectangle of every offset from the
// start to the client's end offset, whatever the text's length: any client of
// the accessibility bus asking for the extents up to 2147483647 froze the window
// for good (10000000 took 8 s). From the moment Qt serves the bus, the program
// answers that one call itself, over the offsets the text has; every other call
// goes to Qt as before. Once the QApplication exists; again does nothing.
void boundTextRangeCalls();

} // namespace tamrelo::ui
