// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamrelo::ui {

// Qt's accessibility code (qt.accessibility.*, Qt 6.4 to 6.8.2) writes a
// warning on stderr for many calls a client of the accessibility bus makes
// (an index out of range, a text granularity AT-SPI does not have, a scroll
// type it ignores), once per call: a client calling as fast as it can fills
// the pupil's session log. From the first call on, each kind of such warning
// (its text with the numbers in it left out) is written once, the rest of its
// kind not at all, and after 32 kinds the first further one says that
// warnings about clients are no longer written; every other message goes on
// as before. Where Qt speaks no AT-SPI, nothing (its messages stay as they
// are). Again does nothing.
// Can go when Qt says such warnings once itself (not in 6.8.2).
void sayClientWarningsOnce();

} // namespace tamrelo::ui
