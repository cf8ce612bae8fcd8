// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the desktop is not an X11 or Wayland one (Windows), the fixes for its
// session that depend on it have nothing to do (the build takes this file
// instead of late_screen_readers.cpp and character_type.cpp there): Windows has
// no AT-SPI bus, no Xlib caption, and its own text encoding.
#include "desktop_session.h"

#include "platform_log.h"

namespace tamrelo::ui {

void serveLateScreenReaders()
{
    qCInfo(platformLog, "late screen readers: nothing to do (no AT-SPI here)");
}

void useUtf8CharacterType()
{
    qCInfo(platformLog, "character type: left as it is (no Xlib caption here)");
}

} // namespace tamrelo::ui
