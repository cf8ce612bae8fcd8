// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where Qt draws no frame of its own (Windows: the system frames every window
// from its flags): nothing to watch (the build takes this file instead of
// wayland_frame.cpp there).
#include "desktop_session.h"

#include "platform_log.h"

namespace tamrelo::ui {

void keepWindowOnScreen(QWidget & /*window*/)
{
    qCInfo(platformLog, "Wayland frame: none to watch (the system frames the window from its "
                        "flags)");
}

} // namespace tamrelo::ui
