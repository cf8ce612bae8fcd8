// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include <QtGlobal>

#include <clocale>
#include <cstring>
#ifdef Q_OS_UNIX
#include <langinfo.h>
#endif

namespace tamrelo::ui {

// Qt 6.4 means to switch a character type that is not UTF-8 (the C locale of a
// minimal system, LC_ALL=C) to a UTF-8 one, as later versions do, but its check
// always answers "UTF-8". Xlib converts the legacy WM_NAME caption from the
// character type's encoding, so in the C locale each byte of the UTF-8 caption
// became a Latin-1 letter there. Only the character type changes: the program
// shows nothing that depends on the rest of the locale.
void useUtf8CharacterType()
{
#ifdef Q_OS_UNIX // Windows has no Xlib caption, and its own text encoding
    const char *codeset = nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)
        return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

} // namespace tamrelo::ui
