// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controls.h"

namespace tamrelo {

// Fills the four lists of the List1 group with the word bank in list order: the
// synonyms into List1(0) and List1(2), their group codes into List1(1) and List1(3).
void fillWordLists(const Controls &controls);

} // namespace tamrelo
