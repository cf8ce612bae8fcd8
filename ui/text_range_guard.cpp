// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_range_guard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QRect>

#include <algorithm>

namespace tamrelo::ui {

namespace {

// Where Qt's bridge serves every accessible object (one D-Bus path each, below
// this one), and the name of its connection to the accessibility bus.
const QString accessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString busName = QStringLiteral("a11y");

// AT-SPI's coordinate types (AtspiCoordType).
constexpr uint windowCoordinates = 1;
constexpr uint parentCoordinates = 2;

// Takes Qt's place at that path and hands it every call but GetRangeExtents.
class TextRangeGuard final : public QDBusVirtualObject, public QAccessible::ActivationObserver
{
public:
    explicit TextRangeGuard(QObject *parent) : QDBusVirtualObject(parent)
    {
        QAccessible::installActivationObserver(this);
        if (QAccessible::isActive())
            takeOverLater();
    }
    ~TextRangeGuard() override { QAccessible::removeActivationObserver(this); }

    // Qt's bridge registers its tree right after it reports itself active.
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            takeOverLater();
    }

    QString introspect(const QString &path) const override
    {
        return m_qt ? m_qt->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() == QLatin1String("org.a11y.atspi.Text") &&
            message.member() == QLatin1String("GetRangeExtents") &&
            answerRangeExtents(message, connection))
            return true;
        return m_qt && m_qt->handleMessage(message, connection);
    }

private:
    void takeOverLater()
    {
        QMetaObject::invokeMethod(
            this, [this] { takeOver(); }, Qt::QueuedConnection);
    }

    void takeOver()
    {
        QDBusConnection bus(busName);
        QObject *registered = bus.isConnected() ? bus.objectRegisteredAt(accessiblePath) : nullptr;
        auto *qt = qobject_cast<QDBusVirtualObject *>(registered);
        if (!qt || qt == this)
            return; // not served yet, or already guarded
        bus.unregisterObject(accessiblePath);
        if (bus.registerVirtualObject(accessiblePath, this, QDBusConnection::SubPath)) {
            m_qt = qt;
            return;
        }
        // Never seen (the path was free a moment ago): Qt serves the bus as before,
        // unguarded, and the screen reader loses nothing else.
        const bool restored =
            bus.registerVirtualObject(accessiblePath, qt, QDBusConnection::SubPath);
        qWarning("tamrelo: could not guard the accessibility bus against unbounded text "
                 "ranges; %s",
                 restored ? "Qt serves it unguarded" : "Qt's accessible objects are gone from it");
    }

    // The extents of the characters from the start offset up to (not including)
    // the end offset, both bounded by the text; -1 as the end means the end of
    // the text, as in Qt. An empty range has none: (-1, -1, 0, 0), as in Qt.
    static bool answerRangeExtents(const QDBusMessage &message, const QDBusConnection &connection)
    {
        const QList<QVariant> arguments = message.arguments();
        QAccessibleInterface *iface = interfaceAt(message.path());
        QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
        if (arguments.size() != 3 || !text)
            return false; // Qt answers as it answers any call it cannot serve
        const int count = text->characterCount();
        const int start = std::max(arguments.at(0).toInt(), 0);
        int end = arguments.at(1).toInt();
        end = end == -1 ? count : std::min(end, count);
        if (end <= start) {
            connection.send(message.createReply(QList<QVariant>{-1, -1, 0, 0}));
            return true;
        }
        QRect rect;
        for (int offset = start; offset < end; ++offset)
            rect |= text->characterRect(offset);
        const uint coordinates = arguments.at(2).toUInt();
        QAccessibleInterface *origin = nullptr;
        if (coordinates == windowCoordinates)
            origin = windowOf(iface);
        else if (coordinates == parentCoordinates)
            origin = iface->parent();
        if (origin)
            rect.translate(-origin->rect().topLeft());
        connection.send(
            message.createReply(QList<QVariant>{rect.x(), rect.y(), rect.width(), rect.height()}));
        return true;
    }

    // The object of a path below accessiblePath: its last part is the object's
    // accessibility id ("root" is the application, which has no text).
    static QAccessibleInterface *interfaceAt(const QString &path)
    {
        if (!path.startsWith(accessiblePath + u'/'))
            return nullptr;
        bool number = false;
        const QAccessible::Id id = path.mid(accessiblePath.size() + 1).toUInt(&number);
        return number ? QAccessible::accessibleInterface(id) : nullptr;
    }

    // The top-level window holding the object, as Qt finds it for window
    // coordinates.
    static QAccessibleInterface *windowOf(QAccessibleInterface *iface)
    {
        QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
        while (iface && iface->role() != QAccessible::Window &&
               iface->role() != QAccessible::Dialog && iface->parent() != application)
            iface = iface->parent();
        return iface;
    }

    QPointer<QDBusVirtualObject> m_qt;
};

} // namespace

void boundTextRangeCalls()
{
    static QPointer<TextRangeGuard> guard;
    if (!guard)
        guard = new TextRangeGuard(QCoreApplication::instance());
}

} // namespace tamrelo::ui
