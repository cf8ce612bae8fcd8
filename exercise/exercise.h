// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The exercise logic: three window-level variables and the four event handlers.
//
//   pupil action -> window (ui/) -> handler here -> control operations -> widgets
//
// The exercise state lives in the window's controls, not here: the working word
// list List1(0) with its code list List1(1), the master lists List1(2) and
// List1(3) that the clear command copies back, the answer log List2, the message
// box Text1(0) and the option buttons Option1(0..5). The handlers reach them only
// through the control operations of controls.h. The window calls the handlers on
// its one thread, one pupil action at a time; the only nested call is List1_Click
// inside the clear command's write of the selected index.
//
// A failed control operation, a control index a group does not have, or 16-bit
// overflow throws FatalError at that statement. The handler stops there, keeps
// what it had changed, and the error travels to the window, which ends the program.

#include "controls.h"
#include "int16.h"

#include <string_view>

namespace tamrelo {

class Exercise
{
public:
    // The message that replaces the message box text after a clear.
    static constexpr std::u16string_view clearPrompt = u"Направете своя ибор!";
    // The first line of the check report.
    static constexpr std::u16string_view checkHeading = u"Грешно въведени:";
    // Separates base word and synonym in relation lines and wrong answer-log entries.
    static constexpr std::u16string_view relationSeparator = u" : ";
    // The answer-log entry of a right relation.
    static constexpr std::u16string_view rightEntry = u"1";
    static constexpr std::u16string_view lineBreak = u"\r\n";

    // Command indexes of Command1_Click.
    static constexpr Int16 clearCommand = 0;
    static constexpr Int16 checkCommand = 1;

    // The window-level variables.
    struct Variables
    {
        // A relation was made since start or since the last clear.
        bool started = false;
        // Last position of the full word list, taken at load.
        Int16 lastItemIndex = 0;
        // Index of the last option button.
        Int16 lastOptionIndex = 0;
    };

    explicit Exercise(const Controls &controls) : m_controls(controls) {}

    // Once, before the window is first shown; the controls hold their start content.
    void Form_Load();
    // The pupil changed the selected synonym, or the clear command selected the
    // first one: unchecks every option button. `index` is not used.
    void List1_Click(Int16 index);
    // The pupil checked option button `index`: relates the selected synonym to
    // that base word.
    void Option1_Click(Int16 index);
    // The pupil pressed a command button: 0 clears, 1 checks, others do nothing.
    void Command1_Click(Int16 index);

    const Variables &variables() const { return m_variables; }

private:
    void clear();
    void check();

    const Controls &m_controls;
    Variables m_variables;
};

// The numeric value of a group code: a decimal number of 16 bits. Anything else
// is a fatal error.
Int16 groupCodeValue(std::u16string_view code);

// The length of a text in characters (a surrogate pair is one character).
std::size_t characterCount(std::u16string_view text);

} // namespace tamrelo
