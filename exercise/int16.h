// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string_view>

namespace tamrelo {

// Counts, positions, indexes and loop counters of the exercise are 16-bit signed.
using Int16 = std::int16_t;

// Checked 16-bit arithmetic: a result outside -32768..32767 throws FatalError
// naming `where`, the computation that overflowed.
Int16 checkedAdd(Int16 a, Int16 b, std::string_view where);
Int16 checkedSub(Int16 a, Int16 b, std::string_view where);

// Narrows a count held in a wider type (a container size, say) to 16 bits.
Int16 checkedCount(std::size_t count, std::string_view where);

} // namespace tamrelo
