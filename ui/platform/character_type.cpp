// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace tamrelo::ui {

// Works around Qt before 6.8 on a Linux desktop (TAMRELO_FIX_CHARACTER_TYPE);
// goes with Qt 6.8, which switches to C.UTF-8 itself (and says so on stderr).
//
// Qt 6.4 means to switch a character type that is not UTF-8 (the C locale of a
// minimal system, LC_ALL=C) to a UTF-8 one, as later versions do, but its check
// always answers "UTF-8" (a stand-in for nl_langinfo meant for Android is used
// on every system). Xlib converts the legacy WM_NAME caption from the
// character type's encoding, so in the C locale each byte of the UTF-8 caption
// became a Latin-1 letter there. Only the character type changes: the program
// shows nothing that depends on the rest of the locale.
void useUtf8CharacterType()
{
    const char *codeset = nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0) {
        qCInfo(platformLog, "character type: UTF-8 already");
        return;
    }
    qCInfo(platformLog,
           "character type: C.UTF-8 instead of %s (Xlib converts the legacy caption "
           "from it)",
           codeset);
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace tamrelo::ui
