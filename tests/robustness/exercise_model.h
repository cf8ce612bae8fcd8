// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An independent model of the exercise, written from its rules and not from the
// handlers: what the pupil should see and what the hidden lists should hold after
// each thing the pupil does. The random test plays the real window and compares
// it with this model after every action.
//
// The model knows the exercise content (the word bank) and two facts of the
// window's layout that decide what a key does: the order of the option buttons on
// screen and how many rows a page of the word list moves. How the keyboard focus
// travels is the toolkit's business; the player reports where it is.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tamrelo::robustness {

struct ModelState
{
    // The working word list and its code list, position by position.
    std::vector<std::u16string> words;
    std::vector<std::u16string> codes;
    // The answer log of the current (or, after a clear, the last) pass.
    std::vector<std::u16string> log;
    // The message box text, line breaks as CR LF.
    std::u16string text;
    // The selected synonym and the list's cursor (the row the keys move from);
    // -1 for none. The cursor can differ from the selection only after the pupil
    // emptied the selection with the mouse.
    int selected = -1;
    int current = -1;
    // The checked option index, or -1 when none is checked.
    int checked = -1;
    bool started = false;
    // How often List1_Click has run (it unchecks all six option buttons), and how
    // often a first relation has emptied the answer log, since the window opened.
    long listClicks = 0;
    long passes = 0;
    // What the play has reached, for the report: relations, checks, clears, and
    // how often the working list ran empty.
    long relations = 0;
    long checks = 0;
    long clears = 0;
    long emptied = 0;
};

// What a key or click means to the exercise once the toolkit has done its part.
enum class ListKey { Up, Down, Left, Right, Home, End, PageUp, PageDown, Space };
enum class OptionKey { Up, Down, Other };

class ExerciseModel
{
public:
    // The option indexes from the top of the column to the bottom.
    static constexpr std::array<int, 6> optionsTopToBottom{1, 2, 3, 0, 5, 4};

    // The state right after the window opened: the task text, the full list,
    // nothing selected or checked, an empty answer log.
    ExerciseModel();

    const ModelState &state() const { return m_state; }

    // Rows a Page Up or Page Down moves the list's cursor; it depends on how many
    // rows the list shows.
    void setPageStep(int rows) { m_pageStep = rows; }

    // The pupil clicks the item at `row` (Ctrl held: `toggle`).
    void clickItem(int row, bool toggle);
    // The pupil clicks into the list below its last item.
    void clickBelowItems();
    // A key pressed while the word list has the focus.
    void listKey(ListKey key);
    // The pupil checks option button `index` (a click or Space on it).
    void checkOption(int index);
    // Up or Down while option button `index` has the focus.
    void optionKey(int index, OptionKey key);
    // The pupil presses a command button: 0 "Чисти", 1 "Провери".
    void command(int index);

    // The option index whose button stands `rows` away on screen from that of
    // `index` (negative: above), or -1 where there is none.
    static int optionNeighbour(int index, int rows);

private:
    // The pupil's selection became `row` (it was another one).
    void selectionChanged(int row);
    void relate(int index);
    void clear();
    void check();

    ModelState m_state;
    int m_pageStep = 1;
};

// The base word of option index `index`.
std::u16string baseWord(int index);
// The group code the word bank gives `synonym`; empty when it is no synonym.
std::u16string codeOf(const std::u16string &synonym);
// The master lists: the fifty synonyms and their codes in list order.
const std::vector<std::u16string> &masterWords();
const std::vector<std::u16string> &masterCodes();

} // namespace tamrelo::robustness
