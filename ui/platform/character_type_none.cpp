// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where Qt switches a character type that is not UTF-8 to a UTF-8 one itself
// (Qt 6.8 and later), or there is no Xlib caption (Windows): nothing to do (the
// build takes this file instead of character_type.cpp there).
#include "desktop_session.h"

#include "platform_log.h"

namespace tamrelo::ui {

void useUtf8CharacterType()
{
    qCInfo(platformLog, "character type: left to Qt (it switches to UTF-8 itself, or there is no "
                        "Xlib caption)");
}

} // namespace tamrelo::ui
