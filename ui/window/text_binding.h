// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controls.h"

#include <string>

class QPlainTextEdit;

namespace tamrelo::ui {

// The message box over a QPlainTextEdit. A CR LF pair written shows as a line
// break; every line break reads back as CR LF, and nothing else in the text
// changes on the way (no-break spaces stay), so text read and written back keeps
// its lines.
class TextBinding final : public TextControl
{
public:
    explicit TextBinding(QPlainTextEdit &widget) : m_widget(widget) {}

    std::u16string Text() const override;
    void Text(std::u16string_view text) override;

private:
    // Appends `end` to the text as it stands.
    void append(std::u16string_view end);

    QPlainTextEdit &m_widget;
};

} // namespace tamrelo::ui
