// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controls.h"

#include <optional>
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

    // While one is alive, what is written is kept and read back, and reaches
    // the widget as one change when the last one goes (on the way out of a
    // failing handler too, so the box shows what the handler had written). A
    // handler builds its text a line at a time ("Провери" writes the box once
    // for the heading and once more for each wrong line); the widget would
    // tell a screen reader of every one of those writes, and the reader would
    // have to take them all before the result it speaks.
    class Held
    {
    public:
        explicit Held(TextBinding &binding);
        ~Held();
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;

    private:
        TextBinding &m_binding;
    };

private:
    // Gives the widget `text`.
    void write(std::u16string_view text);
    // Appends `end` to the text as it stands.
    void append(std::u16string_view end);

    QPlainTextEdit &m_widget;
    int m_holds = 0;
    // What was written while held, not yet in the widget.
    std::optional<std::u16string> m_pending;
};

} // namespace tamrelo::ui
