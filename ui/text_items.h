// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

namespace tamrelo::ui {

// A piece of a text that a screen reader asks for: a character, a word, a
// sentence, a line or the whole text, and where it starts and ends. No piece
// is ("", -1, -1).
struct TextItem
{
    QString text;
    int start = -1;
    int end = -1;

    friend bool operator==(const TextItem &, const TextItem &) = default;
};

// Which piece: the one before the offset, the one at it, or the one after it.
enum class TextItemPlace { Before, At, After };

// The piece of `text` of the given boundary type before, at or after `offset`,
// for every offset and boundary type: -1 stands for the end of the text, as in
// Qt. The pieces are those Qt's own QAccessibleTextInterface gives (words and
// sentences between the boundaries where an item starts or ends, lines up to
// and with each "\n"), without its search that never ends when it starts at
// the end of the text (Qt 6.4 to 6.8 at least: a word or sentence asked for
// at the end froze the window for good). At the end there is no character;
// the word or sentence there is the empty one at (end, end).
TextItem textItem(const QString &text, int offset, QAccessible::TextBoundaryType boundary,
                  TextItemPlace place);

} // namespace tamrelo::ui
