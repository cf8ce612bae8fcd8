// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspi_focus.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QWidget>

namespace tamrelo::ui {

namespace {

// AtspiStateType's FOCUSED, a bit of the first word.
constexpr uint focusedBit = 1u << 12;

} // namespace

bool focusedOutOfTurn(QAccessibleInterface *iface)
{
    if (!iface || !iface->isValid() || !iface->state().focused)
        return false;
    // A widget that hands its focus to another (a scroll area's viewport to the
    // message box) says the other's focus as its own.
    if (const auto *widget = qobject_cast<const QWidget *>(iface->object()))
        return widget->focusProxy() && QApplication::focusWidget() != widget;
    switch (iface->role()) {
    case QAccessible::ListItem:
    case QAccessible::Cell:
    case QAccessible::TreeItem:
    case QAccessible::Row:
        break;
    default:
        return false;
    }
    QAccessibleInterface *view = iface->parent();
    const auto *widget = view ? qobject_cast<const QWidget *>(view->object()) : nullptr;
    return widget && !widget->hasFocus();
}

bool answerStateCall(const QDBusMessage &call, QAccessibleInterface *iface,
                     const QDBusConnection &connection)
{
    static bool askingQt = false; // the call below comes back through the front
    if (askingQt || call.interface() != QLatin1String("org.a11y.atspi.Accessible") ||
        call.member() != QLatin1String("GetState") || !focusedOutOfTurn(iface))
        return false;
    askingQt = true;
    const QDBusMessage ask = QDBusMessage::createMethodCall(connection.baseService(), call.path(),
                                                            call.interface(), call.member());
    const QDBusMessage reply = connection.call(ask, QDBus::Block, 1000);
    askingQt = false;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    qDBusRegisterMetaType<QList<uint>>();
    const QList<uint> states = qdbus_cast<QList<uint>>(reply.arguments().at(0));
    connection.send(call.createReply(QVariant::fromValue(withoutFocus(states))));
    return true;
}

QList<uint> withoutFocus(QList<uint> states)
{
    if (!states.isEmpty())
        states[0] &= ~focusedBit;
    return states;
}

} // namespace tamrelo::ui
