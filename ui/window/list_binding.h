// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controls.h"

#include <functional>
#include <string>

class QListWidget;

namespace tamrelo::ui {

// The list operations over a single-selection QListWidget. Changes made through
// these operations never reach the widget's own signals, so they run no handler;
// writing the selected index runs the click handler itself, once, before it
// returns.
class ListBinding final : public ListControl
{
public:
    // `name` identifies the list in fatal-error reports, for example "List1(0)".
    ListBinding(QListWidget &widget, std::string name, std::function<void()> click);

    Int16 ListCount() const override;
    std::u16string List(Int16 position) const override;
    void AddItem(std::u16string_view text) override;
    void RemoveItem(Int16 position) override;
    void Clear() override;
    Int16 ListIndex() const override;
    void ListIndex(Int16 position) override;

private:
    // Selects `position` (-1: nothing selected and nothing current) with the
    // widget's signals blocked.
    void select(Int16 position);

    QListWidget &m_widget;
    std::string m_name;
    std::function<void()> m_click;
};

} // namespace tamrelo::ui
