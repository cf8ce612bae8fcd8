// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_binding.h"

#include "text_convert.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QSignalBlocker>

namespace tamrelo::ui {

ListBinding::ListBinding(QListWidget &widget, std::string name, std::function<void()> click)
    : m_widget(widget), m_name(std::move(name)), m_click(std::move(click))
{}

Int16 ListBinding::ListCount() const
{
    return checkedCount(static_cast<std::size_t>(m_widget.count()), m_name + ".ListCount");
}

std::u16string ListBinding::List(Int16 position) const
{
    checkListPosition(m_name, "List", position, 0, ListCount());
    return toU16String(m_widget.item(position)->text());
}

void ListBinding::AddItem(std::u16string_view text)
{
    checkListRoom(m_name, static_cast<std::size_t>(m_widget.count()));
    const QSignalBlocker blocker(&m_widget);
    m_widget.addItem(toQString(text));
}

void ListBinding::RemoveItem(Int16 position)
{
    checkListPosition(m_name, "RemoveItem", position, 0, ListCount());
    const Int16 selected = ListIndex();
    {
        const QSignalBlocker blocker(&m_widget);
        // Qt moves the selection to the next item when the current one goes.
        delete m_widget.takeItem(position);
    }
    if (selected == -1 || selected == position)
        select(-1);
    else if (selected > position)
        select(static_cast<Int16>(selected - 1));
    else
        select(selected);
}

void ListBinding::Clear()
{
    const QSignalBlocker blocker(&m_widget);
    {
        // The selected item goes with the others, unselected first: told of that
        // (Qt tells it before the items go), a screen reader finds the item gone
        // when it looks, and Orca 48 asks the gone item again and again.
        const QSignalBlocker selection(m_widget.selectionModel());
        m_widget.clear();
    }
    m_widget.setCurrentRow(-1);
}

Int16 ListBinding::ListIndex() const
{
    const QModelIndexList selected = m_widget.selectionModel()->selectedIndexes();
    return selected.isEmpty() ? Int16{-1} : static_cast<Int16>(selected.first().row());
}

void ListBinding::ListIndex(Int16 position)
{
    checkListPosition(m_name, "ListIndex", position, -1, ListCount());
    select(position);
    if (m_click)
        m_click();
}

void ListBinding::select(Int16 position)
{
    if (position == ListIndex() && (position >= 0 || m_widget.currentRow() == -1))
        return;
    const QSignalBlocker blocker(&m_widget);
    m_widget.setCurrentRow(position);
}

} // namespace tamrelo::ui
