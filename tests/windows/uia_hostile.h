// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A hostile UI Automation client inside the program (uia_hostile.cpp), run by
// the recording stand-in on a root request when TAMRELO_UIA_HOSTILE is set.

#pragma once

#include <ole2.h>
#include <uiautomationcore.h>

#include <string>
#include <vector>

using HostileWriter = void (*)(const std::vector<std::string> &fields);

// One round of the battery, in the GUI thread of the program, on the tree under
// root: every element, pattern and property id, bounds and invalid values,
// foreign ranges; from the second round on also the text ranges and elements
// kept from the round before.
void runHostileRound(IRawElementProviderSimple *root, HostileWriter write);
