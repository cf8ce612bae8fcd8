// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_icon.h"

#include "tamrelo-32.h"

#include <cstddef>
#include <string_view>

namespace tamrelo::ui {

namespace {

// The icon's pixels, taken from its rows when the program is compiled: a row of
// the wrong length or a key without a colour stops the build.
consteval std::array<std::uint32_t, iconSize * iconSize> iconFromRows()
{
    static_assert(icon32::rows.size() == iconSize && icon32::colours.size() <= 257 &&
                  icon32::keys.size() == icon32::colours.size());
    std::array<std::uint32_t, iconSize * iconSize> pixels{};
    std::size_t i = 0;
    for (const std::string_view row : icon32::rows) {
        if (row.size() != static_cast<std::size_t>(iconSize))
            throw "a row of the icon has the wrong length";
        for (const char key : row) {
            const std::size_t colour = icon32::keys.find(key);
            if (colour == std::string_view::npos)
                throw "a key of the icon has no colour";
            pixels[i++] = icon32::colours[colour];
        }
    }
    return pixels;
}

} // namespace

constinit const std::array<std::uint32_t, iconSize *iconSize> windowIconPixels = iconFromRows();

} // namespace tamrelo::ui
