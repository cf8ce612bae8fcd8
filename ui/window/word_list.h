// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>

namespace tamrelo::ui {

// The visible word list. When it gains the focus with no current item, Qt (6.4
// and 6.8 alike, by design) makes the first item current without selecting it,
// so the pupil's first Down would select the second item. This list keeps no
// current item then, so the first Down selects the first item, with one
// selection change. While it has the focus and no current item, it frames the
// first item. A plain click below the last item leaves no item selected, as Qt
// 6.4 does by itself and Qt 6.8 no longer does.
//
// A new current item is told to assistive technology as the focus only while
// the list has the focus (currentChanged: word_list_unfocused*.cpp, the
// switch TAMRELO_FIX_UNFOCUSED_LIST of cmake/platform.cmake). Removing the
// current item also makes Qt (6.4 and 6.8.2 alike) select the next one, which a
// screen reader is told of (on Windows as that item being selected) before the
// program takes the selection back: while the list has no focus, the item goes
// without another taking its place.
class WordList final : public QListWidget
{
public:
    explicit WordList(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // Says once, in the window's log, whether an unfocused list's new current
    // item is kept from being told as focused (word_list_unfocused*.cpp).
    static void logUnfocusedList();

    // Inside Qt's focusInEvent, which asks moveCursor() for the item to make
    // current when there is none.
    bool m_takingFocus = false;
};

} // namespace tamrelo::ui
