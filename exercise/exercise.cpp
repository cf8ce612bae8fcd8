// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercise.h"

#include "fatal_error.h"

#include <string>

namespace tamrelo {

void Exercise::Form_Load()
{
    m_variables.started = false;
    m_variables.lastItemIndex =
        checkedSub(m_controls.List1(0).ListCount(), 1, "Form_Load: List1(0).ListCount - 1");
    m_variables.lastOptionIndex = 5;
}

void Exercise::List1_Click(Int16 /*index*/)
{
    const Int16 last = m_variables.lastOptionIndex;
    for (Int16 i = 0; i <= last; i = checkedAdd(i, 1, "List1_Click: i + 1"))
        m_controls.Option1(i).Value(false);
}

void Exercise::Option1_Click(Int16 index)
{
    const Int16 sel = m_controls.List1(0).ListIndex();
    if (sel < 0)
        return;

    if (!m_variables.started) {
        m_controls.Text1(0).Text(u"");
        m_variables.started = true;
        m_controls.List2().Clear();
    }

    const bool right = groupCodeValue(m_controls.List1(1).List(sel)) == index;
    // Each statement reads its operands left to right, one control operation at a
    // time, so that a failing read stops the handler at the read that failed.
    if (right) {
        m_controls.List2().AddItem(rightEntry);
    } else {
        std::u16string entry = m_controls.Option1(index).Caption();
        entry += relationSeparator;
        entry += m_controls.List1(0).List(sel);
        m_controls.List2().AddItem(entry);
    }

    std::u16string text = m_controls.Text1(0).Text();
    text += m_controls.Option1(index).Caption();
    text += relationSeparator;
    text += m_controls.List1(0).List(sel);
    text += lineBreak;
    m_controls.Text1(0).Text(text);

    m_controls.List1(0).RemoveItem(sel);
    m_controls.List1(1).RemoveItem(sel);
}

void Exercise::Command1_Click(Int16 index)
{
    if (index == clearCommand)
        clear();
    else if (index == checkCommand)
        check();
}

// The clear command refills both working lists from the master lists, selects
// the first synonym and shows the prompt. The answer log stays as it was.
void Exercise::clear()
{
    m_variables.started = false;
    m_controls.List1(0).Clear();
    m_controls.List1(1).Clear();
    const Int16 last = m_variables.lastItemIndex;
    for (Int16 i = 0; i <= last; i = checkedAdd(i, 1, "Command1_Click(0): i + 1")) {
        m_controls.List1(0).AddItem(m_controls.List1(2).List(i));
        m_controls.List1(1).AddItem(m_controls.List1(3).List(i));
    }
    m_controls.List1(0).ListIndex(0); // runs List1_Click before it returns
    m_controls.Text1(0).Text(clearPrompt);
}

// The check command replaces the message box text with the heading and one line
// per wrong entry of the answer log, in log order. An entry is wrong when it is
// longer than one character; a right one is "1".
void Exercise::check()
{
    const Int16 last =
        checkedSub(m_controls.List2().ListCount(), 1, "Command1_Click(1): List2.ListCount - 1");
    m_controls.Text1(0).Text(std::u16string(checkHeading) + std::u16string(lineBreak));
    for (Int16 i = 0; i <= last; i = checkedAdd(i, 1, "Command1_Click(1): i + 1")) {
        const std::u16string entry = m_controls.List2().List(i);
        if (characterCount(entry) > 1) {
            std::u16string text = m_controls.Text1(0).Text();
            text += entry;
            text += lineBreak;
            m_controls.Text1(0).Text(text);
        }
    }
}

Int16 groupCodeValue(std::u16string_view code)
{
    long value = 0;
    bool digits = !code.empty();
    for (const char16_t c : code) {
        if (c < u'0' || c > u'9') {
            digits = false;
            break;
        }
        value = value * 10 + (c - u'0');
        if (value > 32767)
            break;
    }
    if (!digits || value > 32767) {
        std::string shown;
        for (const char16_t c : code)
            shown += c < 0x80 ? static_cast<char>(c) : '?';
        throw FatalError("Option1_Click: групов код \"" + shown + "\"",
                         "не е десетично число от 0 до 32767");
    }
    return static_cast<Int16>(value);
}

std::size_t characterCount(std::u16string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        ++count;
    }
    return count;
}

} // namespace tamrelo
