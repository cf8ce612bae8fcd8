// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Works around Qt's fontconfig database listing every installed face (Qt 6.4
// and 6.8.2 alike), with fontconfig 2.14 and 2.15 only (mayTrimInstalledFaces);
// can go when Qt lists only the faces it is asked for.
//
// Qt's fontconfig database lists every installed face the first time any text is
// drawn (FcInit, then FcFontList over the current configuration), about 117,000
// instructions a face: with a school desktop's thousands of faces that is most of
// the start-up, for a window that draws one face. Every fontconfig call of Qt
// passes the current configuration, and FcInit keeps one that is already current.
// So the configuration is loaded here exactly as FcInit would load it, the faces
// the window's font can resolve to are found in it with the calls Qt itself
// makes, and the configuration is trimmed to those before it is made current.
//
// Qt draws the window's font in the family itself where it is installed, else
// in the first family of its fallback list: fontconfig's sort for the family
// with the serif hint and the script's language, an order that does not depend
// on which other faces exist. The kept faces are every face of those families
// and of the families the substitution binds strongly (the metric alias
// Liberation Serif, a user's strong alias); a user's reject has already taken
// its faces out of the configuration. Rendering settings (antialiasing,
// hinting, subpixel order, LCD filter) come from the user's rules matched
// against the drawn face, which is kept; so the window is drawn exactly as with
// every face listed. Where a face that Qt may draw lacks a character of the
// program's text, Qt would take that character from another face, which might
// be trimmed away: then nothing is trimmed.

#include "window_faces.h"

#include "platform_log.h"

#include <QByteArray>
#include <QString>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace tamrelo::ui {

namespace {

struct PatternDeleter
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter
{
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

struct ConfigDeleter
{
    void operator()(FcConfig *config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

const FcChar8 *fcText(const char *text)
{
    return reinterpret_cast<const FcChar8 *>(text);
}

// fontconfig compares family names without case and blanks.
std::string familyKey(const FcChar8 *family)
{
    std::string key;
    for (const FcChar8 *c = family; *c != 0; ++c)
        if (*c != ' ')
            key += static_cast<char>(std::tolower(*c));
    return key;
}

bool sameFamily(const FcChar8 *family, const std::string &key)
{
    std::size_t i = 0;
    for (const FcChar8 *c = family; *c != 0; ++c) {
        if (*c == ' ')
            continue;
        if (i == key.size() || static_cast<char>(std::tolower(*c)) != key[i])
            return false;
        ++i;
    }
    return i == key.size();
}

bool hasFamily(const FcPattern *face, const std::vector<std::string> &families)
{
    FcChar8 *family = nullptr;
    for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        for (const std::string &key : families)
            if (sameFamily(family, key))
                return true;
    return false;
}

// The program's text: Bulgarian (and Qt's Cyrillic writing system, which it
// reads as Russian), the Latin key names and digits of menus and reports, the
// ellipsis of a range in a fatal report and of elided text.
bool writesProgramText(const FcPattern *face)
{
    FcLangSet *languages = nullptr;
    FcCharSet *characters = nullptr;
    if (FcPatternGetLangSet(face, FC_LANG, 0, &languages) != FcResultMatch ||
        FcPatternGetCharSet(face, FC_CHARSET, 0, &characters) != FcResultMatch)
        return false;
    if (FcLangSetHasLang(languages, fcText("bg")) != FcLangEqual ||
        FcLangSetHasLang(languages, fcText("ru")) != FcLangEqual)
        return false;
    for (FcChar32 c = 0x20; c < 0x7f; ++c)
        if (FcCharSetHasChar(characters, c) == FcFalse)
            return false;
    return FcCharSetHasChar(characters, 0x2026) == FcTrue;
}

// Whether any face writes Bulgarian: where none does, nothing more is asked.
bool anyWritesBulgarian(const FcFontSet &installed)
{
    FcLangSet *languages = nullptr;
    for (int i = 0; i < installed.nfont; ++i)
        if (FcPatternGetLangSet(installed.fonts[i], FC_LANG, 0, &languages) == FcResultMatch &&
            FcLangSetHasLang(languages, fcText("bg")) == FcLangEqual)
            return true;
    return false;
}

// The pattern of Qt's fallback list for an upright face of the family with the
// serif hint: the family strongly, roman slant, the language (Qt's for the
// script, or the default one for digits and punctuation), "serif" weakly,
// substituted by the configuration's rules.
Pattern fallbackPattern(FcConfig *config, const QByteArray &family, const char *script)
{
    Pattern pattern(FcPatternCreate());
    Pattern defaults(FcPatternCreate());
    if (!pattern || !defaults)
        return nullptr;
    FcValue value{};
    value.type = FcTypeString;
    value.u.s = fcText(family.constData());
    if (FcPatternAdd(pattern.get(), FC_FAMILY, value, FcTrue) == 0 ||
        FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN) == 0)
        return nullptr;
    FcDefaultSubstitute(defaults.get());
    FcChar8 *language = nullptr;
    if (script != nullptr)
        language = const_cast<FcChar8 *>(fcText(script));
    else if (FcPatternGetString(defaults.get(), FC_LANG, 0, &language) != FcResultMatch)
        language = nullptr;
    if (language != nullptr && FcPatternAddString(pattern.get(), FC_LANG, language) == 0)
        return nullptr;
    value.u.s = fcText("serif");
    if (FcPatternAddWeak(pattern.get(), FC_FAMILY, value, FcTrue) == 0 ||
        FcConfigSubstitute(config, pattern.get(), FcMatchPattern) == FcFalse)
        return nullptr;
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

// fontconfig ranks faces by these before a strongly bound family: where the
// pattern asks for one of them, only the sort of every face tells the first.
bool asksBeforeFamily(const FcPattern *pattern)
{
    FcValue value{};
    for (const char *object :
         {FC_FILE, FC_FONTFORMAT, FC_SCALABLE, FC_COLOR, FC_FOUNDRY, FC_CHARSET, "fontwrapper"})
        if (FcPatternGet(pattern, object, 0, &value) == FcResultMatch)
            return true;
    return false;
}

// The first face of fontconfig's sort for the pattern, as Qt's fallback list
// begins, where it is one of the candidates (the faces of the strongly bound
// families, the window's family): a face of a strongly bound family comes
// before every other face but for the objects of asksBeforeFamily() and a
// variable face, so where the first candidate is such a face and not variable
// it is the first of all.
Pattern firstOfCandidates(FcConfig *config, FcPattern *pattern, const FcFontSet &installed,
                          const std::vector<char> &candidate,
                          const std::vector<std::string> &strong)
{
    if (asksBeforeFamily(pattern))
        return nullptr;
    const FontSet candidates(FcFontSetCreate());
    if (!candidates)
        return nullptr;
    for (int i = 0; i < installed.nfont; ++i)
        if (candidate[static_cast<std::size_t>(i)] != 0) {
            FcPatternReference(installed.fonts[i]);
            if (FcFontSetAdd(candidates.get(), installed.fonts[i]) == FcFalse) {
                FcPatternDestroy(installed.fonts[i]);
                return nullptr;
            }
        }
    if (candidates->nfont == 0)
        return nullptr;
    FcFontSet *sets[] = {candidates.get()};
    FcResult result = FcResultNoMatch;
    const FontSet sorted(FcFontSetSort(config, sets, 1, pattern, FcFalse, nullptr, &result));
    if (!sorted || sorted->nfont == 0 || !hasFamily(sorted->fonts[0], strong))
        return nullptr;
    FcBool variable = FcFalse;
    if (FcPatternGetBool(sorted->fonts[0], FC_VARIABLE, 0, &variable) == FcResultMatch &&
        variable != FcFalse)
        return nullptr;
    FcPatternReference(sorted->fonts[0]);
    return Pattern(sorted->fonts[0]);
}

Pattern firstOfAll(FcConfig *config, FcPattern *pattern)
{
    FcResult result = FcResultNoMatch;
    const FontSet sorted(FcFontSort(config, pattern, FcFalse, nullptr, &result));
    if (!sorted || sorted->nfont == 0)
        return nullptr;
    FcPatternReference(sorted->fonts[0]);
    return Pattern(sorted->fonts[0]);
}

bool contains(const std::vector<std::string> &keys, const std::string &key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// No face to keep, and why.
std::vector<char> decline(const char *&why, const char *reason)
{
    why = reason;
    return {};
}

// Which faces to keep (one flag a face), or none where a face that Qt may draw
// does not write the program's text (or fontconfig fails), with the reason in
// `why`.
std::vector<char> keptFaces(FcConfig *config, const FcFontSet &installed,
                            const QString &windowFamily, const char *&why)
{
    if (!anyWritesBulgarian(installed))
        return decline(why, "no installed face writes Bulgarian");
    const QByteArray family = windowFamily.toUtf8();
    const Pattern fallback = fallbackPattern(config, family, nullptr);
    if (!fallback)
        return decline(why, "fontconfig failed on the window font's pattern");
    std::vector<std::string> strong;
    FcValue value{};
    FcValueBinding binding = FcValueBindingWeak;
    for (int i = 0;
         FcPatternGetWithBinding(fallback.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch;
         ++i)
        if (binding != FcValueBindingWeak && value.type == FcTypeString)
            strong.push_back(familyKey(value.u.s));
    // The faces Qt may draw: the family's own where it is installed, else the
    // first of its fallback list.
    const std::string own = familyKey(fcText(family.constData()));
    std::vector<std::string> kept = strong;
    if (!contains(kept, own))
        kept.push_back(own);
    std::vector<char> keep(static_cast<std::size_t>(installed.nfont));
    for (int i = 0; i < installed.nfont; ++i)
        keep[static_cast<std::size_t>(i)] = hasFamily(installed.fonts[i], kept) ? 1 : 0;

    // Qt sorts the fallback list once for each script with the script's
    // language (Cyrillic with Russian, Latin with English), once for digits and
    // punctuation with the default language. Where a strongly bound family is
    // installed, its faces come first whatever the language.
    std::vector<std::string> drawn{own};
    FcChar8 *name = nullptr;
    if (const Pattern first = firstOfCandidates(config, fallback.get(), installed, keep, strong)) {
        if (FcPatternGetString(first.get(), FC_FAMILY, 0, &name) != FcResultMatch)
            return decline(why, "fontconfig failed on a face's family");
        drawn.push_back(familyKey(name));
    } else {
        for (const char *script : {static_cast<const char *>(nullptr), "ru", "en"}) {
            const Pattern pattern =
                script == nullptr ? nullptr : fallbackPattern(config, family, script);
            if (script != nullptr && !pattern)
                return decline(why, "fontconfig failed on the window font's pattern");
            const Pattern sorted =
                firstOfAll(config, script == nullptr ? fallback.get() : pattern.get());
            if (!sorted || FcPatternGetString(sorted.get(), FC_FAMILY, 0, &name) != FcResultMatch ||
                !writesProgramText(sorted.get()))
                return decline(why, "the face Qt draws for a script lacks a character of the "
                                    "program's text");
            drawn.push_back(familyKey(name));
        }
    }
    // Every face of a drawn family is kept; where all drawn families were
    // among the kept ones already, only the kept faces need a look.
    const bool drawnKept = std::all_of(drawn.begin(), drawn.end(), [&kept](const std::string &key) {
        return contains(kept, key);
    });
    for (int i = 0; i < installed.nfont; ++i) {
        if (drawnKept && keep[static_cast<std::size_t>(i)] == 0)
            continue;
        if (!hasFamily(installed.fonts[i], drawn))
            continue;
        if (!writesProgramText(installed.fonts[i]))
            return decline(why, "a face of a family Qt draws lacks a character of the "
                                "program's text");
        keep[static_cast<std::size_t>(i)] = 1;
    }
    return keep;
}

// fontconfig documents the set of a configuration's fonts as its own, not to be
// changed, and offers no call that builds a configuration's fonts from a chosen
// few without parsing the whole configuration a second time (about 27 M
// instructions here, a third more than Qt's whole start at this machine's
// fonts). The set is a plain FcFontSet that the configuration destroys with
// FcFontSetDestroy, face by face up to nfont, in every release this program is
// tested with: 2.14 (Debian 12) and 2.15 (Debian 13, Ubuntu 24.04). With any
// other release the set is left as it is and every face is listed.
bool mayTrimInstalledFaces()
{
    const int version = FcGetVersion();
    return version >= 21400 && version < 21600;
}

// Keeps only the flagged faces in the configuration's system fonts.
void keepOnly(FcFontSet &installed, const std::vector<char> &keep)
{
    int kept = 0;
    for (int i = 0; i < installed.nfont; ++i) {
        if (keep[static_cast<std::size_t>(i)] != 0)
            installed.fonts[kept++] = installed.fonts[i];
        else
            FcPatternDestroy(installed.fonts[i]);
    }
    installed.nfont = kept;
}

} // namespace

WindowFaces restrictFontsToWindowFaces(const QString &family)
{
    // What FcInit would make current: the configuration with its fonts built.
    const Config config(FcInitLoadConfigAndFonts());
    if (!config) {
        qCInfo(platformLog, "font faces: every one (fontconfig gave no configuration; Qt loads "
                            "its own)");
        return WindowFaces::Failed;
    }
    FcFontSet *installed = FcConfigGetFonts(config.get(), FcSetSystem);
    const int listed = installed != nullptr ? installed->nfont : 0;
    WindowFaces outcome = WindowFaces::Unrestricted;
    const char *why = "fontconfig found no system font";
    if (installed != nullptr && !mayTrimInstalledFaces()) {
        why = "fontconfig's font set is trimmed only in releases 2.14 and 2.15";
    } else if (installed != nullptr) {
        if (const std::vector<char> keep = keptFaces(config.get(), *installed, family, why);
            !keep.empty()) {
            keepOnly(*installed, keep);
            outcome = WindowFaces::Restricted;
        }
    }
    // Current, even unrestricted: FcInit then has nothing left to load. The
    // current configuration holds its own reference.
    if (FcConfigSetCurrent(config.get()) == FcFalse) {
        qCInfo(platformLog, "font faces: every one (fontconfig did not take the configuration; Qt "
                            "loads its own)");
        return WindowFaces::Failed;
    }
    const int version = FcGetVersion();
    if (outcome == WindowFaces::Restricted)
        qCInfo(platformLog,
               "font faces: %d of %d, those the window's font can be drawn in "
               "(fontconfig %d.%d.%d)",
               installed->nfont, listed, version / 10000, version / 100 % 100, version % 100);
    else
        qCInfo(platformLog, "font faces: every one of %d (%s; fontconfig %d.%d.%d)", listed, why,
               version / 10000, version / 100 % 100, version % 100);
    return outcome;
}

} // namespace tamrelo::ui
