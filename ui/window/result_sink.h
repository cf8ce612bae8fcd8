// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

namespace tamrelo::ui {

// What a screen reader is told after a handler has run, said where the
// handler is bound: nothing, what the handler added at the end of the message
// box (a relation's line, nothing when it added none), or the message box's
// whole text (a command's report or prompt, also when it stayed the same).
enum class Announce { Nothing, AddedText, WholeText };

// Where the window tells what a handler wrote into the message box: how it is
// to be told, and the box's raw text (QTextDocument's) before and after the
// handler. Called only while assistive technology listens
// (QAccessible::isActive()), once the pupil's action has had its own say, and
// never after a fatal error. The accessibility room gives the window one
// (window_accessibility.h); a window without one tells nobody.
using ResultSink =
    std::function<void(Announce announce, const QString &before, const QString &after)>;

} // namespace tamrelo::ui
