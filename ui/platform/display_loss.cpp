// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_opening.h"

#include "platform_log.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace tamrelo::ui {

namespace {

QtMessageHandler handlerBefore = nullptr;

// Qt's xcb plugin ("The X11 connection broke (error N). Did the X11 server
// die?") and its Wayland plugin ("The Wayland connection broke. Did the Wayland
// compositor die?", or "... experienced a fatal error: ...") say this just
// before they end the program, on Qt 6.4 as on 6.8; their words are the only
// sign of it that Qt gives.
bool saysDisplayWentAway(const QString &text)
{
    return text.startsWith(u"The X11 connection broke") ||
           text.startsWith(u"The Wayland connection broke") ||
           text.startsWith(u"The Wayland connection experienced a fatal error");
}

void endOnDisplayLoss(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && saysDisplayWentAway(text)) {
        // Qt's Wayland plugin can notice on two threads at once: the first
        // ends the program, the other waits here for that end (returning, it
        // would have Qt end the program with its own status).
        static std::mutex ending;
        ending.lock();
        // Nothing of Qt is run down: its display is gone, and exit() would run
        // the exit handlers on it (Qt's own end does).
        std::fputs(lostDisplayMessage, stderr);
        std::fflush(stderr);
        std::_Exit(noDisplayExitStatus);
    }
    handlerBefore(type, context, text);
}

} // namespace

// Works around Qt on a Linux desktop, every version: a display that goes away
// while the program runs ends it with Qt's English line and status 1, not as a
// display that is missing at start does. Goes when Qt lets a program handle the
// loss of its display itself.
void endWhenDisplayGoes()
{
    if (handlerBefore != nullptr)
        return;
    handlerBefore = qInstallMessageHandler(endOnDisplayLoss);
    qCInfo(platformLog,
           "display loss: ends the program with its own line and status %d (Qt would "
           "write its own and end with 1)",
           noDisplayExitStatus);
}

} // namespace tamrelo::ui
