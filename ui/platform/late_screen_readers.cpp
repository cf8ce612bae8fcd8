// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

#include <QByteArray>
#include <QtGlobal>

namespace tamrelo::ui {

// Works around Qt before 6.8 on a Linux desktop (TAMRELO_FIX_LATE_SCREEN_READERS);
// goes with Qt 6.8, where Orca 48 started after the program finds it without.
//
// Qt 6.4 on Linux asks the accessibility bus once, when the bus appears, whether
// a screen reader runs, and never again: a screen reader started after the
// program (the bus starting with it, before the reader says it is there) would
// find nothing. With this variable Qt serves the bus whenever there is one; it is
// set, never read.
void serveLateScreenReaders()
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArrayLiteral("1"));
    qCInfo(platformLog, "late screen readers: QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (Qt asks only "
                        "once whether a screen reader runs)");
}

} // namespace tamrelo::ui
