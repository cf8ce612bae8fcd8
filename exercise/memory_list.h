// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controls.h"

#include <functional>
#include <string>
#include <vector>

namespace tamrelo {

// A list control held in memory: an ordered list of texts with a selected index.
// It serves the window's hidden lists and every list of the core tests.
class MemoryList final : public ListControl
{
public:
    // `name` identifies the list in fatal-error reports, for example "List1(1)".
    // `click` is run by every write of the selected index, before it returns.
    explicit MemoryList(std::string name, std::function<void()> click = {});

    void setClickHandler(std::function<void()> click) { m_click = std::move(click); }
    const std::vector<std::u16string> &items() const { return m_items; }

    Int16 ListCount() const override;
    std::u16string List(Int16 position) const override;
    void AddItem(std::u16string_view text) override;
    void RemoveItem(Int16 position) override;
    void Clear() override;
    Int16 ListIndex() const override;
    void ListIndex(Int16 position) override;

private:
    std::string m_name;
    std::function<void()> m_click;
    std::vector<std::u16string> m_items;
    Int16 m_selected = -1;
};

} // namespace tamrelo
