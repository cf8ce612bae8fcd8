// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where there is no Wayland session to choose a plugin in (Windows): Qt's own
// choice (the build takes this file instead of platform_plugin.cpp there).
#include "desktop_session.h"

#include "platform_log.h"

namespace tamrelo::ui {

void choosePlatformForSession()
{
    qCInfo(platformLog, "platform plugin: Qt's own choice (no Wayland session here)");
}

} // namespace tamrelo::ui
