// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "option_binding.h"

#include "text_convert.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>

namespace tamrelo::ui {

std::u16string OptionBinding::Caption() const
{
    return toU16String(m_button.text());
}

void OptionBinding::Value(bool checked)
{
    if (m_button.isChecked() == checked)
        return;
    const QSignalBlocker groupBlocker(&m_group);
    const QSignalBlocker buttonBlocker(&m_button);
    if (checked) {
        m_button.setChecked(true);
    } else {
        // An exclusive group keeps its checked button checked; step out of
        // exclusivity for the moment of the uncheck.
        m_group.setExclusive(false);
        m_button.setChecked(false);
        m_group.setExclusive(true);
    }
}

} // namespace tamrelo::ui
