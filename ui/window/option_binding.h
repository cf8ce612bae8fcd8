// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controls.h"

class QAbstractButton;
class QButtonGroup;

namespace tamrelo::ui {

// One radio button of the exclusive group of base words. Setting the checked
// state is silent: neither the button nor the group reports it, so no handler
// runs.
class OptionBinding final : public OptionControl
{
public:
    OptionBinding(QAbstractButton &button, QButtonGroup &group) : m_button(button), m_group(group)
    {}

    std::u16string Caption() const override;
    void Value(bool checked) override;

private:
    QAbstractButton &m_button;
    QButtonGroup &m_group;
};

} // namespace tamrelo::ui
