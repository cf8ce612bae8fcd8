// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tamrelo::ui {

// What a screen reader is told after a handler has run, said where the
// handler is bound: nothing, what the handler added at the end of the message
// box (a relation's line, nothing when it added none), or the message box's
// whole text (a command's report or prompt, also when it stayed the same).
enum class Told { Nothing, AddedText, WholeText };

// The result to tell, from the message box's raw text (QTextDocument's) before
// and after the handler, with its line breaks as "\n" and none at the end;
// empty when there is nothing to tell.
QString announcedResult(Told told, const QString &before, const QString &after);

} // namespace tamrelo::ui
