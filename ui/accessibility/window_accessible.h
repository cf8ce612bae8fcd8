// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace tamrelo::ui {

// Qt presents a plain top-level QWidget to screen readers as a "filler"; the
// window is a frame, so that a reader announces it by its caption as a window.
//
// An accessibility factory: the interface for the main window, nullptr for
// every other object.
QAccessibleInterface *windowAccessible(const QString &className, QObject *object);

} // namespace tamrelo::ui
