// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

namespace tamrelo::ui {

// The window's font, from the control table, which every control uses.
// setUpApplication() makes it the application's font too, so that no widget is
// first laid out in another one and the context menus and the fatal-error box,
// windows of their own, use it.
QFont windowFont();

// The family of that font ("Times New Roman"), also before the QApplication
// exists: the faces fontconfig lists are restricted to it (window_faces.h).
QString windowFontFamily();

} // namespace tamrelo::ui
