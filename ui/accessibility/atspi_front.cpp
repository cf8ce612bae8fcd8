// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspi_front.h"

#include "accessibility_log.h"
#include "atspi_connection.h"
#include "atspi_description.h"
#include "atspi_focus.h"
#include "atspi_places.h"
#include "atspi_registry.h"
#include "atspi_restart.h"
#include "atspi_warnings.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QRect>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

// What the front does with a call, in order:
//  1. The object must exist, and the call must name an interface the object
//     lists, a method or property of that interface, and carry exactly the
//     arguments the description gives (UnknownObject, UnknownInterface,
//     UnknownMethod, UnknownProperty, InvalidArgs otherwise).
//  2. Numbers that name a part of the object are bounded by the object's own
//     counts (argumentBounds): a child, an action, a row, a column, a cell, a
//     character offset, a boundary or coordinate type. A range is cut to the
//     text; a child that is not there is the null object, as Qt answers for a
//     negative index; anything else out of range is InvalidArgs.
//  3. What Qt answers wrongly or not at all, the front answers: GetAll (Qt
//     reads a second argument it does not have), the extents of characters
//     and ranges (Qt loops to the client's end offset and ignores parent
//     coordinates), every place in the screen's pixels (atspi_places.h), the
//     state of a current item whose view has not the focus (atspi_focus.h),
//     Value.SetCurrentValue (Qt reads a third argument),
//     Text.GetBoundedRanges (never answered), the Application's Id (stored,
//     never answered), editing a text that is not editable (Qt edits it
//     anyway, or replies true for an edit it did not make).
//  4. The rest goes to Qt, and if Qt declines it, the client gets an error.

namespace tamrelo::ui {

namespace {

// Where Qt's bridge serves every accessible object (one D-Bus path each, below
// this one), and the name of its connection to the accessibility bus.
const QString accessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString busName = QStringLiteral("a11y");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString introspectableInterface = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString atspiPrefix = QStringLiteral("org.a11y.atspi.");
const QString nullPath = QStringLiteral("/org/a11y/atspi/null");

// AT-SPI's last coordinate type (AtspiCoordType) and its last text boundary type
// (AtspiTextBoundaryType: CHAR … LINE_END).
constexpr qint64 parentCoordinates = 2;
constexpr qint64 lastBoundaryType = 6;

// Methods Qt answers but leaves out of its description, with their signature.
struct UndescribedMethod
{
    const char *interface;
    const char *member;
    const char *signature;
};
constexpr UndescribedMethod undescribedMethods[] = {
    {"Accessible", "GetInterfaces", ""}, // libatspi asks it of every object it meets
};

// What a numeric argument names, by the interface and the argument's name in
// the description.
enum class Bound {
    Child,          // a child by index; none there: the null object
    SelectedChild,  // a child by index, for selecting
    Action,         // an action by index
    Row,            // a table's row
    Column,         // a table's column
    Cell,           // a table's cell by index
    Offset,         // a character offset; -1 is the end
    RangeStart,     // the start of a range: cut to the text
    RangeEnd,       // the end of a range: cut to the text; -1 is the end
    TextSelection,  // a text selection by index (one past the last adds one)
    BoundaryType,   // AtspiTextBoundaryType
    CoordinateType, // AtspiCoordType
    InsertedLength, // how much of the inserted text
};

struct ArgumentBound
{
    const char *interface;
    const char *argument;
    Bound bound;
};
constexpr ArgumentBound argumentBounds[] = {
    {"Accessible", "index", Bound::Child},
    {"Action", "index", Bound::Action},
    {"Component", "coord_type", Bound::CoordinateType},
    {"Component", "coordType", Bound::CoordinateType},
    {"Text", "offset", Bound::Offset},
    {"Text", "startOffset", Bound::RangeStart},
    {"Text", "endOffset", Bound::RangeEnd},
    {"Text", "selectionNum", Bound::TextSelection},
    {"Text", "type", Bound::BoundaryType},
    {"Text", "coordType", Bound::CoordinateType},
    {"Text", "coord_type", Bound::CoordinateType},
    {"EditableText", "position", Bound::Offset},
    {"EditableText", "startPos", Bound::RangeStart},
    {"EditableText", "endPos", Bound::RangeEnd},
    {"EditableText", "length", Bound::InsertedLength},
    {"Table", "row", Bound::Row},
    {"Table", "column", Bound::Column},
    {"Table", "index", Bound::Cell},
    {"Selection", "childIndex", Bound::SelectedChild},
    {"Selection", "selectedChildIndex", Bound::SelectedChild},
};

struct Refusal
{
    QDBusError::ErrorType type;
    QString text;
};

std::optional<Bound> boundOf(const QString &interface, const QString &argument)
{
    for (const ArgumentBound &rule : argumentBounds) {
        if (interface == atspiPrefix + QLatin1String(rule.interface) &&
            argument == QLatin1String(rule.argument))
            return rule.bound;
    }
    return std::nullopt;
}

// The object of a path below accessiblePath: "root" is the application, any
// other last part the object's accessibility id.
QAccessibleInterface *interfaceAt(const QString &path)
{
    // "root" or an id of at most ten digits, nothing longer.
    constexpr qsizetype longestLast = 10;
    if (path.size() > accessiblePath.size() + 1 + longestLast ||
        !path.startsWith(accessiblePath + u'/'))
        return nullptr;
    const QString last = path.mid(accessiblePath.size() + 1);
    if (last == QLatin1String("root"))
        return QAccessible::queryAccessibleInterface(qApp);
    bool number = false;
    const QAccessible::Id id = last.toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

// A rectangle on the screen in the coordinates the client asked for, in the
// screen's own pixels (atspi_places.h).
QRect inCoordinates(QRect rect, QAccessibleInterface *iface, qint64 coordinates)
{
    return rectOnBus(iface, rect, coordinates);
}

// The D-Bus type of what a variant holds.
QString signatureOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature();
    const char *signature = QDBusMetaType::typeToSignature(value.metaType());
    return signature ? QString::fromLatin1(signature) : QString();
}

// The union of the rectangles of the characters from `start` up to (not
// including) `end`, on the screen. A client may ask it thousands of times in a
// row, each time over the whole text: the characters' rectangles are kept while
// the text, the object's place and the first character's place (the scrolling)
// stay the same, so that each call is a union over kept rectangles.
QRect unionOfCharacters(QAccessibleInterface *iface, QAccessibleTextInterface *text, int start,
                        int end)
{
    struct Kept
    {
        QAccessible::Id object = 0;
        QString text;
        QRect place;
        QRect first;
        QList<QRect> characters;
    };
    static Kept kept;
    const int count = text->characterCount();
    const QAccessible::Id object = QAccessible::uniqueId(iface);
    const QString content = text->text(0, count);
    const QRect place = iface->rect();
    const QRect first = text->characterRect(0);
    if (kept.object != object || kept.text != content || kept.place != place ||
        kept.first != first || kept.characters.size() != count) {
        kept = Kept{object, content, place, first, {}};
        kept.characters.reserve(count);
        for (int offset = 0; offset < count; ++offset)
            kept.characters.append(text->characterRect(offset));
    }
    QRect rect;
    for (int offset = std::max(start, 0); offset < std::min(end, count); ++offset)
        rect |= kept.characters.at(offset);
    return rect;
}

class AtspiFront final : public QDBusVirtualObject, public QAccessible::ActivationObserver
{
public:
    explicit AtspiFront(QObject *parent) : QDBusVirtualObject(parent)
    {
        followBusRestarts(
            this, [this]() -> QObject * { return m_bridge; },
            [this](const QDBusConnection &bus) { rejoin(bus); });
        QAccessible::installActivationObserver(this);
        if (QAccessible::isActive())
            takeOverLater();
        else
            qCInfo(accessibilityLog, "AT-SPI front: waits for Qt to serve the accessibility bus");
    }
    ~AtspiFront() override { QAccessible::removeActivationObserver(this); }

    // Qt's bridge registers its tree right after it reports itself active.
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            takeOverLater();
    }

    QString introspect(const QString &path) const override
    {
        // The path's shape first: Qt splits a path at every '/' and warns on
        // stderr of every object it does not find.
        return m_bridge && interfaceAt(path) ? m_bridge->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (!m_bridge)
            return false;
        // QtDBus answers introspection from introspect().
        if (message.member() == QLatin1String("Introspect") && message.signature().isEmpty() &&
            (message.interface().isEmpty() || message.interface() == introspectableInterface))
            return false;

        QDBusMessage call = message;
        if (const std::optional<Refusal> refusal = check(call, connection)) {
            connection.send(message.createErrorReply(refusal->type, refusal->text));
            return true;
        }
        if (answer(call, connection))
            return true;
        if (!m_bridge->handleMessage(call, connection)) {
            connection.send(message.createErrorReply(
                QDBusError::UnknownMethod, QStringLiteral("%1.%2 is not served here")
                                               .arg(message.interface(), message.member())));
            return true;
        }
        // Qt stores the Id the registry gives the application and never replies.
        if (isPropertyCall(call, QStringLiteral("Set"), QStringLiteral("Application"),
                           QStringLiteral("Id")))
            connection.send(call.createReply());
        return true;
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
        if (!qt || qt == this) {
            // Not served yet, or already guarded.
            if (!qt)
                qCInfo(accessibilityLog, "AT-SPI front: Qt serves no accessible object yet");
            return;
        }
        bus.unregisterObject(accessiblePath);
        if (bus.registerVirtualObject(accessiblePath, this, QDBusConnection::SubPath)) {
            m_bridge = qt;
            qCInfo(accessibilityLog,
                   "AT-SPI front: took Qt's bridge's place (it trusts every call of "
                   "a client)");
            linkToRegistry(qt, bus, this);
            keepReadingAfterLargeMessages(bus);
            followConnection(this, bus);
            return;
        }
        // Never seen (the path was free a moment ago): Qt serves the bus as before,
        // unguarded, and the screen reader loses nothing else.
        const bool restored =
            bus.registerVirtualObject(accessiblePath, qt, QDBusConnection::SubPath);
        qWarning("tamrelo: could not guard the accessibility bus against calls that crash or "
                 "freeze Qt's bridge; %s",
                 restored ? "Qt serves it unguarded" : "Qt's accessible objects are gone from it");
    }

    // The accessibility bus restarted (atspi_restart.h): the front takes the
    // same place on the new one.
    void rejoin(const QDBusConnection &bus)
    {
        QDBusConnection connection = bus;
        if (!connection.registerVirtualObject(accessiblePath, this, QDBusConnection::SubPath))
            qWarning("tamrelo: could not serve the accessible objects on the restarted "
                     "accessibility bus");
        linkToRegistry(m_bridge, connection, this);
        keepReadingAfterLargeMessages(connection);
    }

    // The description of the object at the path, parsed once for each kind of
    // object (Qt describes every object of a kind with the same text).
    // Kept for each path too while the path names the same object, so that a
    // client's thousandth call costs no introspection text.
    const AtspiDescription *describe(const QString &path)
    {
        QAccessibleInterface *iface = interfaceAt(path);
        if (!iface) // the path's shape, before Qt splits it at every '/'
            return nullptr;
        if (const auto known = m_described.constFind(path);
            known != m_described.constEnd() && known->object == iface)
            return known->description.get();
        const QString introspection = m_bridge->introspect(path);
        if (introspection.isEmpty())
            return nullptr;
        auto found = m_descriptions.constFind(introspection);
        if (found == m_descriptions.constEnd()) {
            if (m_descriptions.size() > 64) // never seen: Qt has a dozen kinds
                m_descriptions.clear();
            found = m_descriptions.insert(introspection, std::make_shared<const AtspiDescription>(
                                                             describeAtspiObject(introspection)));
        }
        if (m_described.size() > 1024) // the window has about seventy objects
            m_described.clear();
        m_described.insert(path, Described{iface, found.value()});
        return found.value().get();
    }

    static bool isPropertyCall(const QDBusMessage &call, const QString &member,
                               const QString &interface, const QString &property)
    {
        if (call.interface() != propertiesInterface || call.member() != member)
            return false;
        const QList<QVariant> arguments = call.arguments();
        return arguments.size() >= 2 && arguments.at(0).toString() == atspiPrefix + interface &&
               arguments.at(1).toString() == property;
    }

    // Step 1 and 2: whether the call may go on, with its numbers bounded.
    std::optional<Refusal> check(QDBusMessage &call, const QDBusConnection &connection)
    {
        const AtspiDescription *description = describe(call.path());
        QAccessibleInterface *iface = interfaceAt(call.path());
        if (!description || !iface || !iface->isValid())
            return Refusal{QDBusError::UnknownObject,
                           // Not the whole of a client's path: it may be megabytes.
                           QStringLiteral("no object at ") + call.path().left(120)};

        const QList<QVariant> arguments = call.arguments();
        if (call.interface() == propertiesInterface)
            return checkProperty(call, *description);

        const auto interface = description->interfaces.constFind(call.interface());
        if (interface == description->interfaces.constEnd())
            return Refusal{QDBusError::UnknownInterface,
                           QStringLiteral("the object has no interface ") + call.interface()};
        AtspiMethod method;
        if (const auto described = interface->methods.constFind(call.member());
            described != interface->methods.constEnd()) {
            method = *described;
        } else if (!undescribed(call, &method.signature)) {
            return Refusal{
                QDBusError::UnknownMethod,
                QStringLiteral("%1 has no method %2").arg(call.interface(), call.member())};
        }
        if (call.signature() != method.signature)
            return Refusal{QDBusError::InvalidArgs,
                           QStringLiteral("%1 takes (%2), not (%3)")
                               .arg(call.member(), method.signature, call.signature())};

        if (call.interface() == atspiPrefix + QLatin1String("EditableText") &&
            (!iface->state().editable || iface->state().readOnly))
            return Refusal{QDBusError::NotSupported, QStringLiteral("the text is not editable")};

        QList<QVariant> bounded = arguments;
        for (qsizetype i = 0; i < method.arguments.size() && i < bounded.size(); ++i) {
            const std::optional<Bound> bound = boundOf(call.interface(), method.arguments.at(i));
            if (!bound)
                continue;
            if (std::optional<Refusal> refusal = bind(*bound, bounded, i, iface, call, connection))
                return refusal;
        }
        if (bounded != arguments)
            call.setArguments(bounded);
        return std::nullopt;
    }

    static bool undescribed(const QDBusMessage &call, QString *signature)
    {
        for (const UndescribedMethod &method : undescribedMethods) {
            if (call.interface() == atspiPrefix + QLatin1String(method.interface) &&
                call.member() == QLatin1String(method.member)) {
                *signature = QLatin1String(method.signature);
                return true;
            }
        }
        return false;
    }

    static std::optional<Refusal> checkProperty(const QDBusMessage &call,
                                                const AtspiDescription &description)
    {
        static const QHash<QString, QString> signatures{
            {QStringLiteral("Get"), QStringLiteral("ss")},
            {QStringLiteral("GetAll"), QStringLiteral("s")},
            {QStringLiteral("Set"), QStringLiteral("ssv")}};
        const auto signature = signatures.constFind(call.member());
        if (signature == signatures.constEnd())
            return Refusal{QDBusError::UnknownMethod,
                           QStringLiteral("Properties has no method ") + call.member()};
        if (call.signature() != *signature)
            return Refusal{QDBusError::InvalidArgs,
                           QStringLiteral("%1 takes (%2), not (%3)")
                               .arg(call.member(), *signature, call.signature())};
        const QList<QVariant> arguments = call.arguments();
        const QString interfaceName = arguments.at(0).toString();
        const auto interface = description.interfaces.constFind(interfaceName);
        if (interface == description.interfaces.constEnd())
            return Refusal{QDBusError::UnknownInterface,
                           QStringLiteral("the object has no interface ") + interfaceName};
        if (call.member() == QLatin1String("GetAll"))
            return std::nullopt;

        const QString name = arguments.at(1).toString();
        const auto property = interface->properties.constFind(name);
        if (property == interface->properties.constEnd())
            return Refusal{QDBusError::UnknownProperty,
                           QStringLiteral("%1 has no property %2").arg(interfaceName, name)};
        if (call.member() == QLatin1String("Get"))
            return std::nullopt;
        if (!property->writable)
            return Refusal{QDBusError::PropertyReadOnly, name + QStringLiteral(" is read-only")};
        const QVariant value = arguments.at(2).value<QDBusVariant>().variant();
        if (signatureOf(value) != property->type ||
            (value.metaType() == QMetaType::fromType<double>() && !std::isfinite(value.toDouble())))
            return Refusal{QDBusError::InvalidArgs,
                           QStringLiteral("%1 takes a value of type %2").arg(name, property->type)};
        return std::nullopt;
    }

    // Bounds the argument at `index` by the object's counts, in place, or says
    // why the call names something that is not there.
    std::optional<Refusal> bind(Bound bound, QList<QVariant> &arguments, qsizetype index,
                                QAccessibleInterface *iface, const QDBusMessage &call,
                                const QDBusConnection &connection)
    {
        QVariant &argument = arguments[index];
        const qint64 value = argument.toLongLong();
        QAccessibleTextInterface *text = iface->textInterface();
        QAccessibleTableInterface *table = iface->tableInterface();
        const qint64 characters = text ? text->characterCount() : 0;
        const auto within = [&](qint64 first, qint64 last) -> std::optional<Refusal> {
            if (value >= first && value <= last)
                return std::nullopt;
            return Refusal{QDBusError::InvalidArgs, QStringLiteral("%1: %2 is outside %3…%4")
                                                        .arg(call.member())
                                                        .arg(value)
                                                        .arg(first)
                                                        .arg(last)};
        };
        switch (bound) {
        case Bound::Child:
            if (value >= iface->childCount())
                argument = QVariant::fromValue(qint32(-1)); // Qt's null object
            return std::nullopt;
        case Bound::SelectedChild:
            return within(0, iface->childCount() - 1);
        case Bound::Action:
            return within(0, property(call.path(), QStringLiteral("Action"),
                                      QStringLiteral("NActions"), connection) -
                                 1);
        case Bound::Row:
            return within(0, table ? table->rowCount() - 1 : -1);
        case Bound::Column:
            return within(0, table ? table->columnCount() - 1 : -1);
        case Bound::Cell:
            return within(0, table ? qint64(table->rowCount()) * table->columnCount() - 1 : -1);
        case Bound::Offset:
            return within(-1, characters);
        case Bound::RangeStart:
            argument = QVariant::fromValue(qint32(std::clamp<qint64>(value, 0, characters)));
            return std::nullopt;
        case Bound::RangeEnd:
            if (value != -1)
                argument = QVariant::fromValue(qint32(std::clamp<qint64>(value, 0, characters)));
            return std::nullopt;
        case Bound::TextSelection:
            return within(0, text ? text->selectionCount() : 0);
        case Bound::BoundaryType:
            return within(0, lastBoundaryType);
        case Bound::CoordinateType:
            return within(0, parentCoordinates);
        case Bound::InsertedLength: {
            const qsizetype textArgument = index - 1; // InsertText(position, text, length)
            return within(0, textArgument >= 0 ? arguments.at(textArgument).toString().size() : 0);
        }
        }
        return std::nullopt;
    }

    // Step 3: the calls the front answers itself.
    bool answer(QDBusMessage &call, const QDBusConnection &connection)
    {
        if (answerPlaceCall(call, interfaceAt(call.path()), connection) ||
            answerStateCall(call, interfaceAt(call.path()), connection))
            return true;
        const QString interface = call.interface();
        const QString member = call.member();
        const QList<QVariant> arguments = call.arguments();
        if (interface == propertiesInterface && member == QLatin1String("GetAll")) {
            connection.send(call.createReply(QVariant::fromValue(
                allProperties(call.path(), arguments.at(0).toString(), connection))));
            return true;
        }
        if (interface == atspiPrefix + QLatin1String("Text")) {
            QAccessibleInterface *iface = interfaceAt(call.path());
            QAccessibleTextInterface *text = iface->textInterface();
            if (member == QLatin1String("GetBoundedRanges")) {
                connection.send(call.createErrorReply(QDBusError::NotSupported,
                                                      QStringLiteral("no bounded ranges here")));
                return true;
            }
            if (member == QLatin1String("GetCharacterExtents") && text) {
                const QRect rect = inCoordinates(text->characterRect(arguments.at(0).toInt()),
                                                 iface, arguments.at(1).toLongLong());
                connection.send(call.createReply(rectangle(rect)));
                return true;
            }
            if (member == QLatin1String("GetRangeExtents") && text) {
                connection.send(call.createReply(rangeExtents(iface, text, arguments.at(0).toInt(),
                                                              arguments.at(1).toInt(),
                                                              arguments.at(2).toLongLong())));
                return true;
            }
        }
        if (interface == atspiPrefix + QLatin1String("Value") &&
            member == QLatin1String("SetCurrentValue")) {
            // Served as the property it sets.
            QDBusMessage set = QDBusMessage::createMethodCall(
                connection.baseService(), call.path(), propertiesInterface, QStringLiteral("Set"));
            set << interface << QStringLiteral("CurrentValue")
                << QVariant::fromValue(QDBusVariant(arguments.at(0)));
            const QDBusMessage result = connection.call(set, QDBus::Block, 1000);
            connection.send(result.type() == QDBusMessage::ErrorMessage
                                ? call.createErrorReply(result.errorName(), result.errorMessage())
                                : call.createReply());
            return true;
        }
        return false;
    }

    // The extents of the characters from the start offset up to (not including)
    // the end offset, both already cut to the text; -1 as the end means the end
    // of the text, as in Qt. An empty range has none: (-1, -1, 0, 0), as in Qt.
    static QList<QVariant> rangeExtents(QAccessibleInterface *iface, QAccessibleTextInterface *text,
                                        int start, int end, qint64 coordinates)
    {
        if (end == -1)
            end = text->characterCount();
        if (end <= start)
            return {-1, -1, 0, 0};
        const QRect rect = unionOfCharacters(iface, text, start, end);
        return rectangle(inCoordinates(rect, iface, coordinates));
    }

    static QList<QVariant> rectangle(const QRect &rect)
    {
        return {rect.x(), rect.y(), rect.width(), rect.height()};
    }

    // Every property of the interface, each as Qt answers Get for it: asked
    // of this front over the program's own connection, which QtDBus answers
    // in place, without the bus.
    QVariantMap allProperties(const QString &path, const QString &interface,
                              const QDBusConnection &connection)
    {
        QVariantMap values;
        const AtspiDescription *description = describe(path);
        if (!description)
            return values;
        // A copy: the calls below may describe other objects.
        const QStringList names = description->interfaces.value(interface).propertyOrder;
        QDBusMessage get = QDBusMessage::createMethodCall(
            connection.baseService(), path, propertiesInterface, QStringLiteral("Get"));
        for (const QString &name : names) {
            get.setArguments({interface, name});
            const QDBusMessage reply = connection.call(get, QDBus::Block, 1000);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                values.insert(name, reply.arguments().at(0).value<QDBusVariant>().variant());
        }
        return values;
    }

    static int property(const QString &path, const QString &interface, const QString &name,
                        const QDBusConnection &connection)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            connection.baseService(), path, propertiesInterface, QStringLiteral("Get"));
        get << atspiPrefix + interface << name;
        const QDBusMessage reply = connection.call(get, QDBus::Block, 1000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return 0;
        return reply.arguments().at(0).value<QDBusVariant>().variant().toInt();
    }

    // Qt's own AT-SPI bridge object, whose place the front took.
    QPointer<QDBusVirtualObject> m_bridge;
    QHash<QString, std::shared_ptr<const AtspiDescription>> m_descriptions;
    struct Described
    {
        QAccessibleInterface *object;
        std::shared_ptr<const AtspiDescription> description;
    };
    QHash<QString, Described> m_described;
};

} // namespace

void guardAccessibilityBus()
{
    sayClientWarningsOnce();
    static QPointer<AtspiFront> front;
    if (!front)
        front = new AtspiFront(QCoreApplication::instance());
}

} // namespace tamrelo::ui
