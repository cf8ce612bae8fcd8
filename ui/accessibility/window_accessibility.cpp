// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_accessibility.h"

#include "announced_result.h"
#include "announcer.h"
#include "focus_left.h"
#include "main_window.h"
#include "message_edit.h"

namespace tamrelo::ui {

void attachAccessibility(MainWindow &window)
{
    auto *announcer = new Announcer(window);
    window.setResultSink(
        [announcer](Announce announce, const QString &before, const QString &after) {
            if (const QString result = announcedResult(announce, before, after); !result.isEmpty())
                announcer->announce(result);
        });
    // The box has the focus at start: a screen reader started after the
    // program would keep it as focused, and take the next change of the box's
    // text (a relation's echo, moving the caret) for the pupil's focus, dropping
    // what the control that really has the focus reports.
    MessageEdit &messageBox = window.messageBox();
    QObject::connect(&messageBox, &MessageEdit::focusLeft, &messageBox,
                     [&messageBox] { tellFocusLeft(messageBox); });
}

} // namespace tamrelo::ui
