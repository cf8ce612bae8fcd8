// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercise_model.h"

#include "task_text.h"
#include "word_bank.h"

#include <algorithm>

namespace tamrelo::robustness {

namespace {

constexpr std::u16string_view separator = u" : ";
constexpr std::u16string_view crlf = u"\r\n";

std::vector<std::u16string> fromBank(bool codes)
{
    std::vector<std::u16string> list;
    for (const WordBankEntry &entry : WordBank::synonyms)
        list.emplace_back(codes ? entry.groupCode : entry.synonym);
    return list;
}

} // namespace

std::u16string baseWord(int index)
{
    return std::u16string(WordBank::baseWords.at(static_cast<std::size_t>(index)));
}

std::u16string codeOf(const std::u16string &synonym)
{
    for (const WordBankEntry &entry : WordBank::synonyms) {
        if (entry.synonym == synonym)
            return std::u16string(entry.groupCode);
    }
    return {};
}

const std::vector<std::u16string> &masterWords()
{
    static const std::vector<std::u16string> words = fromBank(false);
    return words;
}

const std::vector<std::u16string> &masterCodes()
{
    static const std::vector<std::u16string> codes = fromBank(true);
    return codes;
}

ExerciseModel::ExerciseModel()
{
    m_state.words = masterWords();
    m_state.codes = masterCodes();
    m_state.text = std::u16string(taskText);
}

int ExerciseModel::optionNeighbour(int index, int rows)
{
    const auto *row = std::find(optionsTopToBottom.begin(), optionsTopToBottom.end(), index);
    const auto target = (row - optionsTopToBottom.begin()) + rows;
    if (row == optionsTopToBottom.end() || target < 0 ||
        target >= static_cast<long>(optionsTopToBottom.size()))
        return -1;
    return optionsTopToBottom[static_cast<std::size_t>(target)];
}

// Selecting a synonym unchecks every option button; nothing else changes.
void ExerciseModel::selectionChanged(int row)
{
    m_state.selected = row;
    m_state.current = row;
    m_state.checked = -1;
    ++m_state.listClicks;
}

void ExerciseModel::clickItem(int row, bool toggle)
{
    if (toggle && row == m_state.selected) {
        // Ctrl+click on the selected synonym empties the selection; with none
        // selected no option button was checked, so nothing else changes.
        m_state.selected = -1;
        m_state.current = row;
        ++m_state.listClicks;
        return;
    }
    if (row != m_state.selected)
        selectionChanged(row);
    m_state.current = row;
}

void ExerciseModel::clickBelowItems()
{
    if (m_state.selected < 0)
        return;
    m_state.selected = -1;
    ++m_state.listClicks;
}

void ExerciseModel::listKey(ListKey key)
{
    const int count = static_cast<int>(m_state.words.size());
    if (count == 0)
        return;
    const int from = m_state.current;
    if (key == ListKey::Space) {
        if (from >= 0 && from != m_state.selected)
            selectionChanged(from);
        return;
    }
    int to = 0; // with no cursor, every movement key goes to the first item
    if (from >= 0) {
        switch (key) {
        case ListKey::Up:
            to = std::max(from - 1, 0);
            break;
        case ListKey::Down:
            to = std::min(from + 1, count - 1);
            break;
        case ListKey::Left:
        case ListKey::Right:
        case ListKey::Space:
            to = from;
            break;
        case ListKey::Home:
            to = 0;
            break;
        case ListKey::End:
            to = count - 1;
            break;
        case ListKey::PageUp:
            to = std::max(from - m_pageStep, 0);
            break;
        case ListKey::PageDown:
            to = std::min(from + m_pageStep, count - 1);
            break;
        }
    }
    // A key that leaves the cursor where it is changes nothing, not even an
    // empty selection.
    if (to != from)
        selectionChanged(to);
}

void ExerciseModel::checkOption(int index)
{
    if (m_state.checked == index)
        return; // already checked: clicking it again changes nothing
    m_state.checked = index;
    if (m_state.selected >= 0)
        relate(index);
}

void ExerciseModel::optionKey(int index, OptionKey key)
{
    if (key == OptionKey::Other)
        return;
    const int next = optionNeighbour(index, key == OptionKey::Up ? -1 : 1);
    // The check travels with the focus only from a checked button.
    if (next >= 0 && m_state.checked == index)
        checkOption(next);
}

// A relation: the first one of a pass empties the message box and the answer log;
// each one logs "1" or the wrong pair, echoes "base : synonym" and takes the
// synonym and its code out of the working lists.
void ExerciseModel::relate(int index)
{
    const auto sel = static_cast<std::size_t>(m_state.selected);
    if (!m_state.started) {
        m_state.text.clear();
        m_state.log.clear();
        m_state.started = true;
        ++m_state.passes;
    }
    const std::u16string pair = baseWord(index) + std::u16string(separator) + m_state.words[sel];
    const bool right = m_state.codes[sel] == std::u16string(1, static_cast<char16_t>(u'0' + index));
    m_state.log.push_back(right ? u"1" : pair);
    m_state.text += pair + std::u16string(crlf);
    m_state.words.erase(m_state.words.begin() + static_cast<long>(sel));
    m_state.codes.erase(m_state.codes.begin() + static_cast<long>(sel));
    m_state.selected = -1;
    m_state.current = -1;
    ++m_state.relations;
    if (m_state.words.empty())
        ++m_state.emptied;
}

void ExerciseModel::command(int index)
{
    if (index == 0)
        clear();
    else if (index == 1)
        check();
}

// "Чисти": the full lists again, the first synonym selected, no option button
// checked, the prompt; the answer log is kept until the next relation.
void ExerciseModel::clear()
{
    ++m_state.clears;
    m_state.words = masterWords();
    m_state.codes = masterCodes();
    m_state.started = false;
    m_state.selected = 0;
    m_state.current = 0;
    m_state.checked = -1;
    ++m_state.listClicks; // selecting the first synonym runs List1_Click once
    m_state.text = u"Направете своя ибор!";
}

// "Провери": the heading and every wrong entry of the answer log, in order.
void ExerciseModel::check()
{
    ++m_state.checks;
    m_state.text = u"Грешно въведени:\r\n";
    for (const std::u16string &entry : m_state.log) {
        if (entry != u"1")
            m_state.text += entry + std::u16string(crlf);
    }
}

} // namespace tamrelo::robustness
