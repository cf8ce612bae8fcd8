// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory_list.h"

namespace tamrelo {

// Holds the texts in a vector and the selected index beside it, -1 meaning none; removing and
// clearing adjust that index without running the click handler.
MemoryList::MemoryList(std::string name, std::function<void()> click)
    : m_name(std::move(name)), m_click(std::move(click))
{}

Int16 MemoryList::ListCount() const
{
    return static_cast<Int16>(m_items.size());
}

std::u16string MemoryList::List(Int16 position) const
{
    checkListPosition(m_name, "List", position, 0, ListCount());
    return m_items[static_cast<std::size_t>(position)];
}

void MemoryList::AddItem(std::u16string_view text)
{
    // Must precede the append, because ListCount casts the size to Int16 unchecked.
    checkListRoom(m_name, m_items.size());
    m_items.emplace_back(text);
}

void MemoryList::RemoveItem(Int16 position)
{
    checkListPosition(m_name, "RemoveItem", position, 0, ListCount());
    m_items.erase(m_items.begin() + position);
    // With 5 selected, removing 2 gives 4, removing 5 gives -1 and removing 7 changes nothing.
    if (position == m_selected)
        m_selected = -1;
    else if (position < m_selected)
        --m_selected;
}

void MemoryList::Clear()
{
    m_items.clear();
    m_selected = -1;
}

Int16 MemoryList::ListIndex() const
{
    return m_selected;
}

void MemoryList::ListIndex(Int16 position)
{
    // The lower bound -1 lets a caller deselect.
    checkListPosition(m_name, "ListIndex", position, -1, ListCount());
    m_selected = position;
    // Runs after the store, so the handler reads the new index, even if unchanged.
    if (m_click)
        m_click();
}

} // namespace tamrelo
