// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Works around Qt before 6.8 (TAMRELO_FIX_UNFOCUSED_LIST): its list view tells
// assistive technology that an item has the focus whenever it becomes current,
// also while the list does not have the focus; goes with Qt 6.8 on a Linux
// desktop, which tells it only while the list has the focus (the build takes
// word_list_unfocused_none.cpp there).

#include "word_list.h"

#include "window_log.h"

namespace tamrelo::ui {

void WordList::logUnfocusedList()
{
    qCInfo(windowLog, "unfocused list: its new current item told as focused only while it has the "
                      "focus (Qt before 6.8 tells it always)");
}

void WordList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous); // all but the focus event
}

} // namespace tamrelo::ui
