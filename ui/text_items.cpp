// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_items.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace tamrelo::ui {

namespace {

TextItem piece(const QString &text, int start, int end)
{
    return {text.mid(start, end - start), start, end};
}

// The offsets where an item of the type starts or ends, and the start of the
// text, in ascending order. Looking forward, the end of the text is an edge
// too; looking back from it, only where an item ends there.
QList<int> itemEdges(const QString &text, QTextBoundaryFinder::BoundaryType type,
                     TextItemPlace place)
{
    QList<int> edges{0};
    QTextBoundaryFinder finder(type, text);
    for (int position = finder.toNextBoundary(); position > 0; position = finder.toNextBoundary()) {
        if (finder.boundaryReasons() &
            (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
            edges.append(position);
    }
    if (place != TextItemPlace::Before && edges.constLast() != text.size())
        edges.append(int(text.size()));
    return edges;
}

// Words, sentences and characters: the pieces between two neighbouring edges.
TextItem itemBetweenEdges(const QString &text, int offset, QTextBoundaryFinder::BoundaryType type,
                          TextItemPlace place)
{
    const QList<int> edges = itemEdges(text, type, place);
    // The last edge at or before the offset, and the first one after it.
    const auto after = std::upper_bound(edges.cbegin(), edges.cend(), offset);
    const auto at = after - 1;
    switch (place) {
    case TextItemPlace::At:
        if (*at == text.size())
            return {QString(), *at, *at};
        return piece(text, *at, *after);
    case TextItemPlace::Before:
        if (at == edges.cbegin())
            return {};
        return piece(text, *(at - 1), *at);
    case TextItemPlace::After:
        if (after == edges.cend() || after + 1 == edges.cend())
            return {};
        return piece(text, *after, *(after + 1));
    }
    return {};
}

// Lines: from the character after a "\n" up to and with the next "\n".
TextItem line(const QString &text, int offset, TextItemPlace place)
{
    const int size = int(text.size());
    if (place == TextItemPlace::After) {
        offset = int(text.indexOf(u'\n', std::min(offset, size - 1)));
        if (offset < 0)
            return {};
        ++offset;
    } else if (place == TextItemPlace::Before) {
        offset = int(text.lastIndexOf(u'\n', std::max(offset - 1, 0)));
        if (offset < 0)
            return {};
    }
    const int start = offset > 0 ? int(text.lastIndexOf(u'\n', offset - 1)) + 1 : 0;
    int end = int(text.indexOf(u'\n', std::min(offset, size - 1))) + 1;
    if (end <= 0 || end > size)
        end = size;
    return piece(text, start, end);
}

} // namespace

TextItem textItem(const QString &text, int offset, QAccessible::TextBoundaryType boundary,
                  TextItemPlace place)
{
    const int size = int(text.size());
    if (offset == -1)
        offset = size;
    const int first = place == TextItemPlace::Before ? 1 : 0;
    const int last = place == TextItemPlace::After ? size - 1 : size;
    if (text.isEmpty() || offset < first || offset > last)
        return {};

    switch (boundary) {
    case QAccessible::CharBoundary:
        if (place == TextItemPlace::At && offset == size)
            return {};
        return itemBetweenEdges(text, offset, QTextBoundaryFinder::Grapheme, place);
    case QAccessible::WordBoundary:
        return itemBetweenEdges(text, offset, QTextBoundaryFinder::Word, place);
    case QAccessible::SentenceBoundary:
        return itemBetweenEdges(text, offset, QTextBoundaryFinder::Sentence, place);
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        return line(text, offset, place);
    case QAccessible::NoBoundary:
        break;
    }
    if (place == TextItemPlace::At)
        return piece(text, 0, size);
    return {};
}

} // namespace tamrelo::ui
