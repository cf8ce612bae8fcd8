// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

#include <QByteArray>
#include <QtGlobal>

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <strings.h>

namespace tamrelo::ui {

namespace {

bool characterTypeIsUtf8()
{
    const char *codeset = nl_langinfo(CODESET);
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// The UTF-8 form of the locale's character type, as Qt 6.8 chooses it (the same
// name with .UTF-8, else C.UTF-8), or empty where the system has none.
std::string utf8CharacterType(const char *current)
{
    std::string name = current != nullptr ? current : "C";
    name = name.substr(0, name.find_first_of(".@")) + ".UTF-8";
    for (const std::string &candidate : {name, std::string("C.UTF-8"), std::string("C.utf8")}) {
        if (std::setlocale(LC_CTYPE, candidate.c_str()) != nullptr)
            return candidate;
    }
    return {};
}

} // namespace

// Works around Qt on a Linux desktop (TAMRELO_FIX_CHARACTER_TYPE): Qt 6.8 and
// later switch a character type that is not UTF-8 (the C locale of a minimal
// system, LC_ALL=C, LANG unset) to a UTF-8 one themselves, but say so in four
// lines on standard error, which a pupil's terminal and a school's logs get at
// every start; Qt 6.4 means to switch, but its check always answers "UTF-8" (a
// stand-in for nl_langinfo meant for Android is used on every system), and
// Xlib then converts the legacy WM_NAME caption from the C locale's encoding,
// each byte of the UTF-8 caption becoming a Latin-1 letter. Goes when Qt
// switches silently.
//
// Qt reads the locale from the environment in its QCoreApplication's
// constructor (setlocale(LC_ALL, "")): the program reads it the same way first
// and, where the character type is not UTF-8, sets the variable that decides it
// to the UTF-8 form Qt would have chosen. Where LC_ALL outranks every category,
// LC_ALL takes that form, and the other categories with it (the same language;
// the program shows nothing that depends on them); elsewhere LC_CTYPE alone.
// The program's own locale is left as it was: Qt sets it.
void useUtf8CharacterType()
{
    const char *before = std::setlocale(LC_ALL, nullptr);
    const std::string saved = before != nullptr ? before : "C";
    const bool understood = std::setlocale(LC_ALL, "") != nullptr;
    if (understood && characterTypeIsUtf8()) {
        qCInfo(platformLog, "character type: UTF-8 already");
        std::setlocale(LC_ALL, saved.c_str());
        return;
    }
    const std::string codeset = nl_langinfo(CODESET);
    const std::string utf8 = utf8CharacterType(std::setlocale(LC_CTYPE, nullptr));
    std::setlocale(LC_ALL, saved.c_str());
    if (utf8.empty()) {
        qCInfo(platformLog, "character type: %s, and the system has no UTF-8 one", codeset.c_str());
        return;
    }
    // A locale the system does not have leaves every category in C: LC_ALL
    // then says C.UTF-8 for all of them.
    const bool everyCategory = !understood || !qEnvironmentVariableIsEmpty("LC_ALL");
    if (everyCategory)
        qputenv("LC_ALL", QByteArray(utf8.c_str()));
    else
        qputenv("LC_CTYPE", QByteArray(utf8.c_str()));
    qCInfo(platformLog,
           "character type: %s instead of %s, in %s before Qt reads it (Qt 6.8 would say so on "
           "standard error, Xlib would convert the legacy caption from it with Qt 6.4)",
           utf8.c_str(), codeset.c_str(), everyCategory ? "LC_ALL" : "LC_CTYPE");
}

} // namespace tamrelo::ui
