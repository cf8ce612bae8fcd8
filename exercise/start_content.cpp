// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "start_content.h"

#include "word_bank.h"

namespace tamrelo {

// Each entry goes to all four lists in one pass, so lists that start empty hold a synonym and its
// code at equal positions.
void fillWordLists(const Controls &controls)
{
    for (const WordBankEntry &entry : WordBank::synonyms) {
        controls.List1(0).AddItem(entry.synonym);
        controls.List1(1).AddItem(entry.groupCode);
        controls.List1(2).AddItem(entry.synonym);
        controls.List1(3).AddItem(entry.groupCode);
    }
}

} // namespace tamrelo
