// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_font.h"

#include "control_table.h"
#include "text_convert.h"

namespace tamrelo::ui {

QString windowFontFamily()
{
    return toQString(windowSpec.fontFamily);
}

QFont windowFont()
{
    QFont font(windowFontFamily(), windowSpec.fontPointSize, QFont::Normal);
    // Where "Times New Roman" is missing, a serif face, not the desktop's sans.
    font.setStyleHint(QFont::Serif);
    return font;
}

} // namespace tamrelo::ui
