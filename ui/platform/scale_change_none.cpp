// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

namespace tamrelo::ui {

// Qt follows a change of the display's scale itself here (WM_DPICHANGED).
void followScaleChanges(QWidget &)
{
    qCInfo(platformLog, "scale changes: left to Qt (it resizes the window itself here)");
}

} // namespace tamrelo::ui
