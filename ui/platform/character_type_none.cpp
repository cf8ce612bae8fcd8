// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where there is no Xlib caption and no locale taken from the environment
// (Windows): nothing to do (the build takes this file instead of
// character_type.cpp there).
#include "desktop_session.h"

#include "platform_log.h"

namespace tamrelo::ui {

void useUtf8CharacterType()
{
    qCInfo(platformLog, "character type: left to Qt (no Xlib caption, no locale from the "
                        "environment)");
}

} // namespace tamrelo::ui
