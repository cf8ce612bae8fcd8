// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTranslator>

namespace tamrelo::ui {

// Qt's own texts that the window can show, in Bulgarian: the message box's
// context menu, the context menu of a vertical scroll bar and the button of the
// fatal-error box. Held in the program, so that no translation file is opened;
// every other text passes through untranslated.
class ToolkitTexts final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace tamrelo::ui
