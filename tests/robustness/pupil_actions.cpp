// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pupil_actions.h"

#include <array>
#include <random>
#include <utility>

namespace tamrelo::robustness {

namespace {

// Turns a seed and a count into a repeatable list of simulated user actions, and translates the
// key actions back into keys and printable names. The list is built in spells: each draws a length
// and a style of play, then appends one action at a time until the spell or the requested count
// ends. Every draw goes through one random engine, so the order and number of draws decide the
// result, and an extra draw anywhere shifts all the actions after it. With the same seed, a
// shorter list is a prefix of a longer one.
constexpr int keyCount = static_cast<int>(Key::SelectAll) + 1;

// A weight is a share of its table's sum, not a percentage: the mouse table adds up to 106, so a
// weight of 34 means 34 in 106.
struct Weighted
{
    Gesture gesture;
    int weight;
};

Action key(Key k)
{
    return {Gesture::Key, static_cast<std::uint16_t>(k)};
}

class Generator
{
public:
    explicit Generator(std::uint32_t seed) : m_random(seed) {}

    std::vector<Action> run(std::size_t count)
    {
        std::vector<Action> actions;
        actions.reserve(count);
        while (actions.size() < count) {
            const std::size_t spell = pick(40, 600);
            // Ten equally likely kinds give mouse and keyboard play three chances each, diligent
            // play and chaos two each.
            const int kind = static_cast<int>(pick(0, 9));
            // The second condition cuts the last spell short, so the result has exactly `count`
            // actions.
            for (std::size_t i = 0; i < spell && actions.size() < count; ++i) {
                if (kind <= 2)
                    actions.push_back(mouse());
                else if (kind <= 5)
                    actions.push_back(keyboard());
                else if (kind <= 7)
                    actions.push_back(diligent(i));
                else
                    actions.push_back(chaos());
            }
        }
        return actions;
    }

private:
    std::size_t pick(std::size_t low, std::size_t high)
    {
        // Both bounds are inclusive. The standard leaves this distribution's algorithm to the
        // library, so a seed may give other actions with another standard library.
        return std::uniform_int_distribution<std::size_t>(low, high)(m_random);
    }
    std::uint16_t any() { return static_cast<std::uint16_t>(pick(0, 0xFFFF)); }

    Action weighted(std::initializer_list<Weighted> table)
    {
        int total = 0;
        for (const Weighted &w : table)
            total += w.weight;
        // The weights must add up to at least 1, since a total of 0 would turn into a huge upper
        // bound here.
        int roll = static_cast<int>(pick(0, static_cast<std::size_t>(total - 1)));
        for (const Weighted &w : table) {
            // Each miss takes that entry's weight off the roll. In the mouse table a roll of 70
            // drops to 36, then to 2, which is below 7 and picks ClickCommand.
            if (roll < w.weight)
                return make(w.gesture);
            roll -= w.weight;
        }
        return make(table.begin()->gesture);
    }

    Action make(Gesture gesture)
    {
        switch (gesture) {
        case Gesture::ClickOption:
            // 0..5 the round mark, 6..11 the caption of option index value % 6.
            return {gesture, static_cast<std::uint16_t>(pick(0, 11))};
        case Gesture::ClickBesideOption:
            return {gesture, static_cast<std::uint16_t>(pick(0, 5))};
        case Gesture::DoubleClickOption:
            return {gesture, static_cast<std::uint16_t>(pick(0, 5))};
        case Gesture::ClickCommand:
        case Gesture::DoubleClickCommand:
            // The check command comes up more often than the clear command, so that
            // passes grow long enough to matter.
            return {gesture, static_cast<std::uint16_t>(pick(0, 3) == 0 ? 0 : 1)};
        case Gesture::Key:
            // Uniform over all the keys; Delete, Paste, Cut and SelectAll come only from here, as
            // the table in keyboard() leaves them out.
            return {gesture, static_cast<std::uint16_t>(pick(0, keyCount - 1))};
        default:
            // Row selectors can span all 16 bits because they are reduced modulo the rows present
            // when the action is played.
            return {gesture, any()};
        }
    }

    Action mouse()
    {
        return weighted({{Gesture::ClickItem, 34},
                         {Gesture::ClickOption, 34},
                         {Gesture::ClickCommand, 7},
                         {Gesture::CtrlClickItem, 3},
                         {Gesture::ClickBelowItems, 3},
                         {Gesture::ClickBesideOption, 3},
                         {Gesture::ClickMessageBox, 3},
                         {Gesture::ClickLabel, 2},
                         {Gesture::ClickBackground, 2},
                         {Gesture::TypeText, 2},
                         {Gesture::DoubleClickItem, 2},
                         {Gesture::DoubleClickOption, 1},
                         {Gesture::DoubleClickCommand, 1},
                         {Gesture::Scroll, 2},
                         {Gesture::Key, 7}});
    }

    Action keyboard()
    {
        static constexpr std::array<std::pair<Key, int>, 14> keys{{
            {Key::Tab, 16},
            {Key::Backtab, 8},
            {Key::Up, 12},
            {Key::Down, 16},
            {Key::Left, 3},
            {Key::Right, 3},
            {Key::Home, 4},
            {Key::End, 4},
            {Key::PageUp, 4},
            {Key::PageDown, 4},
            {Key::Space, 16},
            {Key::Return, 4},
            {Key::Enter, 2},
            {Key::Backspace, 1},
        }};
        // One action in 50 types text in place of pressing a key.
        if (pick(0, 49) == 0)
            return make(Gesture::TypeText);
        int total = 0;
        for (const auto &[k, weight] : keys)
            total += weight;
        int roll = static_cast<int>(pick(0, static_cast<std::size_t>(total - 1)));
        for (const auto &[k, weight] : keys) {
            if (roll < weight)
                return key(k);
            roll -= weight;
        }
        return key(Key::Tab);
    }

    // Select, relate, select, relate...: the list runs empty within a hundred
    // actions; now and then a check.
    Action diligent(std::size_t i)
    {
        // A check, about one action in 40, takes the place of a select or relate step; the parity
        // of `i` carries on regardless, so that pair loses one half.
        if (pick(0, 39) == 0)
            return {Gesture::ClickCommand, 1};
        if (i % 2 == 0)
            return make(Gesture::ClickItem);
        return make(Gesture::ClickOption);
    }

    Action chaos()
    {
        // Every gesture is equally likely, which makes the rare ones frequent. Scroll has to stay
        // the last enumerator, or later ones would never be drawn.
        return make(static_cast<Gesture>(pick(0, static_cast<std::size_t>(Gesture::Scroll))));
    }

    std::mt19937 m_random;
};

} // namespace

std::vector<Action> randomActions(std::uint32_t seed, std::size_t count)
{
    return Generator(seed).run(count);
}

Key keyOf(const Action &action)
{
    // The modulo keeps any value inside the enum: 20 becomes 2, which is Up. Values from this
    // generator are already below `keyCount` and pass unchanged.
    return static_cast<Key>(action.value % keyCount);
}

std::string keyName(Key key)
{
    switch (key) {
    case Key::Tab:
        return "Tab";
    case Key::Backtab:
        return "Shift+Tab";
    case Key::Up:
        return "Up";
    case Key::Down:
        return "Down";
    case Key::Left:
        return "Left";
    case Key::Right:
        return "Right";
    case Key::Home:
        return "Home";
    case Key::End:
        return "End";
    case Key::PageUp:
        return "Page Up";
    case Key::PageDown:
        return "Page Down";
    case Key::Space:
        return "Space";
    case Key::Return:
        return "Return";
    case Key::Enter:
        return "Enter";
    case Key::Backspace:
        return "Backspace";
    case Key::Delete:
        return "Delete";
    case Key::Paste:
        return "Ctrl+V";
    case Key::Cut:
        return "Ctrl+X";
    case Key::SelectAll:
        return "Ctrl+A";
    }
    // Reached only by a value outside the enum; without a default label, compilers can warn when a
    // new key has no case.
    return "?";
}

} // namespace tamrelo::robustness
