// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where Qt tells a new current item as the focus only while the list has the
// focus, the list leaves that to Qt (TAMRELO_FIX_UNFOCUSED_LIST off).

#include "word_list.h"

#include "window_log.h"

namespace tamrelo::ui {

void WordList::logUnfocusedList()
{
    qCInfo(windowLog, "unfocused list: left to Qt (it tells a new current item as focused only "
                      "while the list has the focus)");
}

void WordList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListWidget::currentChanged(current, previous);
}

} // namespace tamrelo::ui
