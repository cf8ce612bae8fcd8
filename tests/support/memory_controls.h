// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The message box and the option buttons held in memory; the lists are
// MemoryList of the core.

#include "controls.h"

#include <string>

namespace tamrelo::test {

class MemoryText final : public TextControl
{
public:
    explicit MemoryText(std::u16string text = {}) : m_text(std::move(text)) {}

    std::u16string Text() const override { return m_text; }
    void Text(std::u16string_view text) override { m_text = text; }

private:
    std::u16string m_text;
};

// One option button. It counts the unchecks that the program writes; the
// platform's own changes of the checked state (setChecked) are not counted.
class MemoryOption final : public OptionControl
{
public:
    explicit MemoryOption(std::u16string caption) : m_caption(std::move(caption)) {}

    std::u16string Caption() const override { return m_caption; }
    void Value(bool checked) override
    {
        m_checked = checked;
        if (!checked)
            ++m_unchecks;
    }

    bool checked() const { return m_checked; }
    void setChecked(bool checked) { m_checked = checked; }
    int unchecks() const { return m_unchecks; }

private:
    std::u16string m_caption;
    bool m_checked = false;
    int m_unchecks = 0;
};

} // namespace tamrelo::test
