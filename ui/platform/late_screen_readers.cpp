// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include <QByteArray>
#include <QtGlobal>

namespace tamrelo::ui {

// Qt 6.4 on Linux asks the accessibility bus once, when the bus appears, whether
// a screen reader runs, and never again: a screen reader started after the
// program (the bus starting with it, before the reader says it is there) would
// find nothing. With this variable Qt serves the bus whenever there is one; it is
// set, never read.
void serveLateScreenReaders()
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArrayLiteral("1"));
}

} // namespace tamrelo::ui
