// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

#include <QByteArray>
#include <QtGlobal>

namespace tamrelo::ui {

// Works around Qt 6.8 on a Linux desktop (TAMRELO_FIX_STATUS_READS); goes when
// Qt reads the accessibility status without blocking.
//
// Qt 6.8 reads the desktop's accessibility status (org.a11y.Status's
// ScreenReaderEnabled and IsEnabled, from org.a11y.Bus on the session bus) on
// the window's thread, blocking for up to 25 s each, when the bus appears and
// again at every change the desktop tells: an org.a11y.Bus that does not answer
// stops the window 25 s per change, and a client toggling the status thousands
// of times stops it for minutes. With this variable Qt reads no status at all
// and serves the accessibility bus whenever there is one, as the program has
// Qt 6.4 do (late_screen_readers.cpp) and as Qt 6.8 does anyway on an X11
// desktop whose bus launcher left the bus's address on the screen: a reader that
// turns the status on finds the program there at once, and a change of the
// status costs nothing. It is set, never read.
void serveWithoutStatusReads()
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArrayLiteral("1"));
    qCInfo(platformLog, "status reads: QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (Qt 6.8 reads the "
                        "accessibility status blocking, at every change)");
}

} // namespace tamrelo::ui
