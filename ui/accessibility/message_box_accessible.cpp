// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box_accessible.h"

#include "main_window.h"
#include "text_items.h"

#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tamrelo::ui {

namespace {

class MessageBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit MessageBoxAccessible(QPlainTextEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        s.readOnly = edit()->isReadOnly();
        s.editable = !s.readOnly;
        s.selectableText = true;
        return s;
    }

    // The whole text: a line break is "\n", every character keeps its offset in
    // the document, so the default line boundaries are the line breaks.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->toPlainText();
        return QAccessibleWidget::text(t);
    }
    QString text(int startOffset, int endOffset) const override
    {
        return edit()->toPlainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return edit()->document()->characterCount() - 1; }

    // Qt's defaults of these three search without end at the end of the text.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        return report(textItem(edit()->toPlainText(), offset, boundary, TextItemPlace::Before),
                      startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        return report(textItem(edit()->toPlainText(), offset, boundary, TextItemPlace::At),
                      startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        return report(textItem(edit()->toPlainText(), offset, boundary, TextItemPlace::After),
                      startOffset, endOffset);
    }

    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(clamp(position));
        edit()->setTextCursor(cursor);
    }

    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = edit()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(clamp(startOffset));
        cursor.setPosition(clamp(endOffset), QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(clamp(offset));
        QRect r = edit()->cursorRect(cursor);
        const int width = edit()->fontMetrics().horizontalAdvance(
            edit()->document()->characterAt(cursor.position()));
        r.setWidth(std::max(width, 1));
        return QRect(edit()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    // What is under a point of the text is the text itself, not the viewport
    // that holds it (a filler, with nothing to read): a screen reader's mouse
    // review then reads the line there. The scroll bar stays a child.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (edit()->viewport()->rect().contains(edit()->viewport()->mapFromGlobal(QPoint(x, y))))
            return nullptr;
        return QAccessibleWidget::childAt(x, y);
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = edit()->viewport()->mapFromGlobal(point);
        if (!edit()->viewport()->rect().contains(local))
            return -1;
        // Qt gives the cursor position nearest to the point: in the right half
        // of a character that is the one after it. A reader asks for the
        // character under the point.
        const int nearest = edit()->cursorForPosition(local).position();
        if (nearest > 0 && characterRect(nearest - 1).contains(point))
            return nearest - 1;
        return nearest;
    }
    // Nothing in the program scrolls the box; a screen reader does not either.
    void scrollToSubstring(int, int) override {}

    // One run of attributes over the whole text: it is Bulgarian.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return QStringLiteral("language:bg;");
    }

private:
    static QString report(const TextItem &item, int *startOffset, int *endOffset)
    {
        *startOffset = item.start;
        *endOffset = item.end;
        return item.text;
    }

    QPlainTextEdit *edit() const { return static_cast<QPlainTextEdit *>(widget()); }
    int clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

} // namespace

QAccessibleInterface *messageBoxAccessible(const QString & /*className*/, QObject *object)
{
    auto *edit = qobject_cast<QPlainTextEdit *>(object);
    if (edit && dynamic_cast<MainWindow *>(edit->parent()))
        return new MessageBoxAccessible(edit);
    return nullptr;
}

} // namespace tamrelo::ui
