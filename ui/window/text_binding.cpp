// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_binding.h"

#include "text_convert.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace tamrelo::ui {

namespace {

// The raw text keeps every character; a paragraph end is U+2029, a line break
// inside a paragraph U+2028. Both read as CR LF.
std::u16string readBack(const QString &raw)
{
    std::u16string text;
    text.reserve(static_cast<std::size_t>(raw.size()) + 64);
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += u"\r\n";
        else
            text += c.unicode();
    }
    return text;
}

} // namespace

std::u16string TextBinding::Text() const
{
    if (m_pending)
        return *m_pending;
    return readBack(m_widget.document()->toRawText());
}

void TextBinding::Text(std::u16string_view text)
{
    if (m_holds > 0)
        m_pending.emplace(text);
    else
        write(text);
}

TextBinding::Held::Held(TextBinding &binding) : m_binding(binding)
{
    ++m_binding.m_holds;
}

TextBinding::Held::~Held()
{
    if (--m_binding.m_holds > 0 || !m_binding.m_pending)
        return;
    const std::u16string text = std::move(*m_binding.m_pending);
    m_binding.m_pending.reset();
    m_binding.write(text);
}

void TextBinding::write(std::u16string_view text)
{
    // A relation and each line of the check write the text back with a new end.
    // Rewriting the whole text costs the whole text, so every write would cost
    // more than the one before; appending the new end gives the same document at
    // the cost of the end alone. It is the same document when the old text is a
    // prefix of the new one and holds no U+2028, which reads as CR LF and would
    // come back from a rewrite as a paragraph break. A screen reader hears the
    // append as the insertion of the new end, which leaves it with the same text.
    const QString raw = m_widget.document()->toRawText();
    if (!raw.isEmpty() && !raw.contains(QChar::LineSeparator)) {
        const std::u16string current = readBack(raw);
        if (text.size() > current.size() && text.starts_with(current)) {
            append(text.substr(current.size()));
            return;
        }
    }
    m_widget.setPlainText(toQString(text));
}

void TextBinding::append(std::u16string_view end)
{
    QTextDocument *document = m_widget.document();
    // Left as a rewrite leaves it: the cursor at the start with nothing selected,
    // the box scrolled to the top, no undo history, not modified.
    m_widget.setTextCursor(QTextCursor(document));
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(toQString(end));
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
}

} // namespace tamrelo::ui
