// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announced_result.h"

namespace tamrelo::ui {

QString announcedResult(Told told, const QString &before, const QString &after)
{
    // A relation adds its line at the end: that line is the result. A command
    // replaces the text (with the same text when pressed twice): all of it is.
    QString result;
    if (after != before)
        result = !before.isEmpty() && after.startsWith(before) ? after.mid(before.size()) : after;
    else if (told == Told::WholeText)
        result = after;
    result.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    while (result.endsWith(u'\n'))
        result.chop(1);
    return result;
}

} // namespace tamrelo::ui
