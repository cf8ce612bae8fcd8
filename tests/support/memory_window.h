// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The whole window held in memory, assembled as the real window is: four word and
// code lists, the answer log, the message box showing the task text, six option
// buttons captioned with the base words, the word lists filled, then Form_Load.
// The click handler of List1(0) runs List1_Click(0).

#include "exercise.h"
#include "memory_controls.h"
#include "memory_list.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tamrelo::test {

// Everything a handler can change, for comparing before and after.
struct WindowState
{
    std::array<std::vector<std::u16string>, Controls::listGroupSize> list1;
    std::array<Int16, Controls::listGroupSize> list1Selected{};
    std::vector<std::u16string> list2;
    Int16 list2Selected = -1;
    std::u16string text;
    std::array<bool, Controls::optionGroupSize> checked{};
    bool started = false;
    Int16 lastItemIndex = 0;
    Int16 lastOptionIndex = 0;

    bool operator==(const WindowState &) const = default;
};

class MemoryWindow
{
public:
    // The control that the exercise reaches under each name: the window's own
    // ones unless a test puts a decorator in front of one before open().
    struct Wiring
    {
        std::array<ListControl *, Controls::listGroupSize> list1;
        ListControl *list2;
        TextControl *text1;
        std::array<OptionControl *, Controls::optionGroupSize> option1;
    };
    struct Unopened
    {
    };

    // Assembles the window and runs Form_Load.
    MemoryWindow();
    // Holds the controls with the task text and the captions, nothing assembled yet.
    explicit MemoryWindow(Unopened);
    MemoryWindow(const MemoryWindow &) = delete;
    MemoryWindow &operator=(const MemoryWindow &) = delete;

    Wiring &wiring() { return m_wiring; }
    // Assembles the controls named by wiring(), fills the word lists through
    // them and runs Form_Load. Once only.
    void open();

    Exercise &exercise() { return *m_exercise; }
    const Exercise &exercise() const { return *m_exercise; }

    MemoryList &list1(Int16 index) { return m_list1.at(static_cast<std::size_t>(index)); }
    const MemoryList &list1(Int16 index) const
    {
        return m_list1.at(static_cast<std::size_t>(index));
    }
    MemoryList &list2() { return m_list2; }
    const MemoryList &list2() const { return m_list2; }
    MemoryText &text1() { return m_text1; }
    const MemoryText &text1() const { return m_text1; }
    MemoryOption &option1(Int16 index) { return m_option1.at(static_cast<std::size_t>(index)); }
    const MemoryOption &option1(Int16 index) const
    {
        return m_option1.at(static_cast<std::size_t>(index));
    }

    // Runs of List1_Click by writes of List1(0)'s selected index.
    int list1ClickRuns() const { return m_list1ClickRuns; }
    // Unchecks written by the program, over all six option buttons.
    int optionUnchecks() const;

    // The pupil selects the synonym at `position` of the word list (List1_Click runs).
    void select(Int16 position) { m_list1[0].ListIndex(position); }
    // The pupil checks option button `index`, 0 to 5: the platform checks it and
    // unchecks the others, then Option1_Click runs.
    void checkOption(Int16 index);
    void relate(Int16 position, Int16 index)
    {
        select(position);
        checkOption(index);
    }

    WindowState state() const;

private:
    std::array<MemoryList, Controls::listGroupSize> m_list1;
    MemoryList m_list2;
    MemoryText m_text1;
    std::array<MemoryOption, Controls::optionGroupSize> m_option1;
    Wiring m_wiring;
    std::optional<Controls> m_controls;
    std::optional<Exercise> m_exercise;
    int m_list1ClickRuns = 0;
};

} // namespace tamrelo::test
