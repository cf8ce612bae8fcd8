// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "control_table.h"

#include <array>
#include <cstdint>

namespace tamrelo::ui {

// The window's icon, iconSize x iconSize pixels as WindowSpec::iconPixels gives
// them, decoded from icons/tamrelo-32.h when the program is compiled.
extern const std::array<std::uint32_t, iconSize * iconSize> windowIconPixels;

} // namespace tamrelo::ui
