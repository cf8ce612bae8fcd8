// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_accessible.h"

#include "main_window.h"

#include <QAccessibleWidget>

namespace tamrelo::ui {

QAccessibleInterface *windowAccessible(const QString & /*className*/, QObject *object)
{
    if (auto *window = dynamic_cast<MainWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace tamrelo::ui
