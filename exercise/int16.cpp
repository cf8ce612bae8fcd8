// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "int16.h"

#include "fatal_error.h"

#include <limits>
#include <string>

namespace tamrelo {

namespace {

// Sums and differences are formed in a wider type and share one range check, while container sizes
// have their own; a value out of range ends in FatalError instead of wrapping.
Int16 narrow(long value, std::string_view where)
{
    if (value < std::numeric_limits<Int16>::min() || value > std::numeric_limits<Int16>::max())
        throw FatalError(std::string(where), "16-битово препълване: " + std::to_string(value) +
                                                 " е извън -32768…32767");
    return static_cast<Int16>(value);
}

} // namespace

Int16 checkedAdd(Int16 a, Int16 b, std::string_view where)
{
    // long has at least 32 bits, so 32767 + 1 reaches narrow as 32768 and throws.
    return narrow(long{a} + long{b}, where);
}

Int16 checkedSub(Int16 a, Int16 b, std::string_view where)
{
    return narrow(long{a} - long{b}, where);
}

Int16 checkedCount(std::size_t count, std::string_view where)
{
    // Compared unsigned, before any cast: 32767 passes, 32768 throws.
    if (count > static_cast<std::size_t>(std::numeric_limits<Int16>::max()))
        throw FatalError(std::string(where),
                         "16-битово препълване: броят " + std::to_string(count) + " е над 32767");
    return static_cast<Int16>(count);
}

} // namespace tamrelo
