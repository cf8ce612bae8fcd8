// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word_list.h"

#include <QAccessible>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>

namespace tamrelo::ui {

WordList::WordList(QWidget *parent) : QListWidget(parent)
{
    static bool said = false;
    if (!said) {
        said = true;
        logUnfocusedList();
    }
}

void WordList::focusInEvent(QFocusEvent *event)
{
    const bool hadCurrent = currentIndex().isValid();
    m_takingFocus = !hadCurrent;
    QListWidget::focusInEvent(event);
    m_takingFocus = false;
    if (!hadCurrent && currentIndex().isValid()) {
        const QSignalBlocker blocker(this);
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else if (hadCurrent && QAccessible::isActive()) {
        // The item made current while the list had no focus ("Чисти" selects the
        // first synonym) is where the focus now is. Qt tells only of the list, and
        // after this handler returns; the item follows it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!hasFocus() || !currentIndex().isValid())
                    return;
                QAccessibleEvent focus(this, QAccessible::Focus);
                focus.setChild(currentRow());
                QAccessible::updateAccessibility(&focus);
            },
            Qt::QueuedConnection);
    }
}

// Qt's focusInEvent makes the item that moveCursor(MoveNext) names current when
// there is none; Qt 6.8 tells a screen reader that the focus is on that item,
// and again on the list once the program takes the item back, so that Orca 48
// presented the list twice (with all its items) on Tab and again on the first
// Down. Asked there, the list names none: it keeps no current item from the
// start, and the focus is on the list alone.
QModelIndex WordList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (m_takingFocus && action == MoveNext)
        return {};
    return QListWidget::moveCursor(action, modifiers);
}

void WordList::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
        !indexAt(event->position().toPoint()).isValid() && selectionModel()->hasSelection())
        clearSelection();
}

// Qt 6.4 and 6.8.2 alike make the next item current and selected when the
// current one goes, and tell a screen reader of it in passing; it stays.
void WordList::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    const QModelIndex current = currentIndex();
    if (!hasFocus() && current.isValid() && current.parent() == parent && current.row() >= start &&
        current.row() <= end)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    QListWidget::rowsAboutToBeRemoved(parent, start, end);
}

void WordList::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    // With no current item the list would show no sign of its focus; frame the
    // first item, the one that the first key selects. An empty list has no first
    // row, and its rectangle is empty; a first row scrolled away is off the viewport.
    if (!hasFocus() || currentIndex().isValid())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = visualRect(model()->index(0, 0));
    if (!focus.rect.intersects(viewport()->rect()))
        return;
    focus.backgroundColor = palette().color(QPalette::Base);
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

} // namespace tamrelo::ui
