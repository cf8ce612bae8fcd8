// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// An unfocused list's new current item not told as the focus, where Qt tells
// it (TAMRELO_FIX_UNFOCUSED_LIST in cmake/platform.cmake says where, and when
// it goes).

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
