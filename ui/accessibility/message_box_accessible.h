// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace tamrelo::ui {

// The message box as assistive technology reads it. Qt's own view of a
// QPlainTextEdit gives a "line" as one line of the screen, so a screen reader
// reading the task text line by line, or all of it, speaks sentences cut where
// the box happens to wrap them. This one gives the lines of the text itself (up
// to each line break), says that the text is Bulgarian (text attribute
// "language:bg"), and is otherwise the same read-only, multi-line text.
//
// An accessibility factory: the interface for the message box of the main
// window, nullptr for every other object.
QAccessibleInterface *messageBoxAccessible(const QString &className, QObject *object);

} // namespace tamrelo::ui
