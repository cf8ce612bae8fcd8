// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit_texts.h"

#include <cstring>

namespace tamrelo::ui {

namespace {

struct Text
{
    const char *context;
    const char *source; // exactly as Qt writes it, "&" included
    const char16_t *bulgarian;
};

// The wording follows Debian's Bulgarian translation of Qt, with "Превъртане
// дотук" for its "Превъртайте тук", so that every item names an action alike.
// Key names ("Ctrl+C") stay as the keyboard labels them.
constexpr Text texts[] = {
    // The read-only message box: QPlainTextEdit's standard context menu.
    {"QWidgetTextControl", "&Copy", u"&Копиране"},
    {"QWidgetTextControl", "Select All", u"Избиране на всичко"},
    // A vertical scroll bar's context menu (the horizontal ones are never shown).
    {"QScrollBar", "Scroll here", u"Превъртане дотук"},
    {"QScrollBar", "Top", u"Отгоре"},
    {"QScrollBar", "Bottom", u"Отдолу"},
    {"QScrollBar", "Page up", u"Страница нагоре"},
    {"QScrollBar", "Page down", u"Страница надолу"},
    {"QScrollBar", "Scroll up", u"Превъртане нагоре"},
    {"QScrollBar", "Scroll down", u"Превъртане надолу"},
    // The fatal-error box's one button.
    {"QPlatformTheme", "OK", u"Добре"},
};

} // namespace

QString ToolkitTexts::translate(const char *context, const char *sourceText,
                                const char *disambiguation, int /*n*/) const
{
    if (context == nullptr || sourceText == nullptr ||
        (disambiguation != nullptr && *disambiguation != '\0'))
        return {};
    for (const Text &text : texts) {
        if (std::strcmp(text.source, sourceText) == 0 && std::strcmp(text.context, context) == 0)
            return QString::fromUtf16(text.bulgarian);
    }
    return {};
}

} // namespace tamrelo::ui
