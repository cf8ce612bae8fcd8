// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where Qt's list view tells assistive technology of a new current item only
// while the list has the focus (Qt 6.8 and later on a Linux desktop), the list
// leaves that to Qt (the build takes this file instead of
// word_list_unfocused.cpp there).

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
