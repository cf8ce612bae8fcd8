// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory_window.h"

#include "start_content.h"
#include "task_text.h"
#include "word_bank.h"

namespace tamrelo::test {

namespace {

// Builds a complete exercise window out of in-memory controls and plays the pupil's part on it.
// The constructor creates the controls and a wiring table of pointers to them; open() makes the
// controls view and the exercise from that table, so pointers replaced beforehand take effect.
// checkOption() then drives the exercise, and state() copies the controls and the exercise's
// variables for comparison.
MemoryOption option(std::size_t index)
{
    return MemoryOption(std::u16string(WordBank::baseWords[index]));
}

} // namespace

MemoryWindow::MemoryWindow() : MemoryWindow(Unopened{})
{
    open();
}

MemoryWindow::MemoryWindow(Unopened)
    : m_list1{MemoryList("List1(0)"), MemoryList("List1(1)"), MemoryList("List1(2)"),
              MemoryList("List1(3)")},
      m_list2("List2"),
      m_text1(std::u16string(taskText)), m_option1{option(0), option(1), option(2),
                                                   option(3), option(4), option(5)},
      m_wiring{{&m_list1[0], &m_list1[1], &m_list1[2], &m_list1[3]},
               &m_list2,
               &m_text1,
               {&m_option1[0], &m_option1[1], &m_option1[2], &m_option1[3], &m_option1[4],
                &m_option1[5]}}
{}

void MemoryWindow::open()
{
    m_controls.emplace(m_wiring.list1, *m_wiring.list2, *m_wiring.text1, m_wiring.option1);
    m_exercise.emplace(*m_controls);
    // Dereferences m_exercise, so it follows the emplace; set before Form_Load so that an index
    // written there already runs List1_Click and is counted.
    m_list1[0].setClickHandler([this] {
        ++m_list1ClickRuns;
        m_exercise->List1_Click(0);
    });
    fillWordLists(*m_controls);
    m_exercise->Form_Load();
}

int MemoryWindow::optionUnchecks() const
{
    int unchecks = 0;
    for (const MemoryOption &button : m_option1)
        unchecks += button.unchecks();
    return unchecks;
}

void MemoryWindow::checkOption(Int16 index)
{
    // All six states change before the handler runs. With index 2, button 2 becomes checked and
    // the rest unchecked, none counted as unchecks.
    for (std::size_t i = 0; i < m_option1.size(); ++i)
        m_option1[i].setChecked(static_cast<Int16>(i) == index);
    m_exercise->Option1_Click(index);
}

WindowState MemoryWindow::state() const
{
    WindowState state;
    for (std::size_t i = 0; i < m_list1.size(); ++i) {
        state.list1[i] = m_list1[i].items();
        state.list1Selected[i] = m_list1[i].ListIndex();
    }
    state.list2 = m_list2.items();
    state.list2Selected = m_list2.ListIndex();
    state.text = m_text1.Text();
    for (std::size_t i = 0; i < m_option1.size(); ++i)
        state.checked[i] = m_option1[i].checked();
    // Before open() there is no exercise, and the three variables keep their WindowState defaults.
    if (m_exercise) {
        const Exercise::Variables &variables = m_exercise->variables();
        state.started = variables.started;
        state.lastItemIndex = variables.lastItemIndex;
        state.lastOptionIndex = variables.lastOptionIndex;
    }
    return state;
}

} // namespace tamrelo::test
