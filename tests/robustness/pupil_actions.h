// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a pupil can do to the window, one gesture at a time, and a seeded random
// source of long sequences of them. An action names its target abstractly (a row
// is picked as `value` modulo the rows there are), so that any sequence, and any
// part of one, can be played against any state of the window.

#include <cstdint>
#include <string>
#include <vector>

namespace tamrelo::robustness {

enum class Gesture : std::uint8_t {
    ClickItem,         // a synonym of the word list (scrolled into view first)
    CtrlClickItem,     // the same with Ctrl held
    ClickBelowItems,   // the word list's empty space below its last item
    ClickOption,       // an option button, on its round mark or on its caption
    ClickBesideOption, // the empty right part of an option button
    ClickCommand,      // 0 "Чисти", 1 "Провери"
    ClickMessageBox,
    ClickLabel,
    ClickBackground,
    Key,      // one key, to whichever control has the focus
    TypeText, // into the message box, clicked first if it lacks the focus
    DoubleClickItem,
    DoubleClickOption,
    DoubleClickCommand,
    Scroll, // the mouse wheel over the word list or the message box
};

enum class Key : std::uint8_t {
    Tab,
    Backtab,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Space,
    Return,
    Enter,
    Backspace,
    Delete,
    Paste, // Ctrl+V
    Cut,   // Ctrl+X
    SelectAll,
};

struct Action
{
    Gesture gesture;
    std::uint16_t value; // row selector, option index, command index, key or text
};

// `count` actions from `seed`. The sequence mixes spells of mouse play, keyboard
// play, diligent play that relates synonym after synonym until the list is empty,
// and plain chaos.
std::vector<Action> randomActions(std::uint32_t seed, std::size_t count);

// The key of a Key action.
Key keyOf(const Action &action);

// A short name of a key, for reports: "Down", "Shift+Tab".
std::string keyName(Key key);

} // namespace tamrelo::robustness
