// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;

namespace tamrelo::ui {

// The focus on the accessibility bus. Qt's item views (6.4 to 6.8.2) tell that
// the current item has the focus whether or not the view has it: after "Чисти",
// or after Tab out of the word list, both the focused control and the list's
// current item say FOCUSED, and a magnifier following the focus can jump to the
// list. A widget whose focus goes to another (the message box's viewport) says
// FOCUSED with it. The front takes that state off them; can go when Qt's cells
// ask their view and its widgets their focus proxy (not in 6.8.2).

// Answers Accessible.GetState for such an item: Qt's state set, asked over the
// program's own connection, without FOCUSED (true); anything else is left to
// Qt (false).
bool answerStateCall(const QDBusMessage &call, QAccessibleInterface *iface,
                     const QDBusConnection &connection);

// Whether the object says it has the focus while its view does not have it.
bool focusedOutOfTurn(QAccessibleInterface *iface);

// An AT-SPI state set (two 32-bit words) without FOCUSED.
QList<uint> withoutFocus(QList<uint> states);

} // namespace tamrelo::ui
