// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspi_registry.h"

#include "accessibility_log.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <deque>
#include <memory>

namespace tamrelo::ui {

namespace {

const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString registryInterface = QStringLiteral("org.a11y.atspi.Registry");
const QString controllerPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
const QString controllerInterface = QStringLiteral("org.a11y.atspi.DeviceEventController");

// How long the list of listeners may take to come, and how long a key waits for
// the registry's answer (Qt's own bound for the key).
constexpr int listenersTimeoutMs = 1000;
constexpr int keyTimeoutMs = 100;
// Kinds of events ("object:state-changed") after which Qt's bridge is no
// longer told again: AT-SPI has about fifty, so only a hostile client names
// more.
constexpr qsizetype kindsLimit = 256;

// AT-SPI's key event types and modifier bits (AtspiEventType, AtspiModifierType),
// and X11's Caps Lock bit in the native modifiers.
constexpr quint32 keyPressed = 0;
constexpr quint32 keyReleased = 1;
constexpr int shiftBit = 0;
constexpr int shiftLockBit = 1;
constexpr int controlBit = 2;
constexpr int altBit = 3;
constexpr int metaBit = 4;
constexpr quint32 x11LockMask = 1u << 1;

// The name AT-SPI gives a key whose text says nothing, as Qt's bridge names it
// (readers match their commands against these).
QString keyName(const QKeyEvent &key)
{
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Tab:
        return QStringLiteral("Tab");
    case Qt::Key_Backtab:
        return QStringLiteral("Backtab");
    case Qt::Key_Control:
        return QStringLiteral("Control_L");
    case Qt::Key_Left:
        return keypad ? QStringLiteral("KP_Left") : QStringLiteral("Left");
    case Qt::Key_Right:
        return keypad ? QStringLiteral("KP_Right") : QStringLiteral("Right");
    case Qt::Key_Up:
        return keypad ? QStringLiteral("KP_Up") : QStringLiteral("Up");
    case Qt::Key_Down:
        return keypad ? QStringLiteral("KP_Down") : QStringLiteral("Down");
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return QStringLiteral("Return");
    case Qt::Key_Backspace:
        return QStringLiteral("BackSpace");
    case Qt::Key_Delete:
        return QStringLiteral("Delete");
    case Qt::Key_PageUp:
        return keypad ? QStringLiteral("KP_Page_Up") : QStringLiteral("Page_Up");
    case Qt::Key_PageDown:
        // Qt's bridge names the keypad's Page Down "KP_Page_Up": kept, so that a
        // reader hears the keys as it always did.
        return keypad ? QStringLiteral("KP_Page_Up") : QStringLiteral("Page_Down");
    case Qt::Key_Home:
        return keypad ? QStringLiteral("KP_Home") : QStringLiteral("Home");
    case Qt::Key_End:
        return keypad ? QStringLiteral("KP_End") : QStringLiteral("End");
    case Qt::Key_Clear:
        if (keypad)
            return QStringLiteral("KP_Begin");
        break;
    case Qt::Key_Escape:
        return QStringLiteral("Escape");
    case Qt::Key_Space:
        return QStringLiteral("space");
    case Qt::Key_CapsLock:
        return QStringLiteral("Caps_Lock");
    case Qt::Key_NumLock:
        return QStringLiteral("Num_Lock");
    case Qt::Key_Insert:
        return QStringLiteral("Insert");
    default:
        break;
    }
    return key.text();
}

// The key as AT-SPI's DeviceEvent (uiiiisb), as Qt's bridge sends it.
QVariant deviceEvent(const QKeyEvent &key)
{
    const QString text = keyName(key);
    qint32 modifiers = 0;
    const Qt::KeyboardModifiers held = key.modifiers();
    if ((held & Qt::ShiftModifier) && key.key() != Qt::Key_Shift)
        modifiers |= 1 << shiftBit;
    if (key.nativeModifiers() & x11LockMask)
        modifiers |= 1 << shiftLockBit;
    if ((held & Qt::ControlModifier) && key.key() != Qt::Key_Control)
        modifiers |= 1 << controlBit;
    if ((held & Qt::AltModifier) && key.key() != Qt::Key_Alt)
        modifiers |= 1 << altBit;
    if ((held & Qt::MetaModifier) && key.key() != Qt::Key_Meta)
        modifiers |= 1 << metaBit;
    QDBusArgument event;
    event.beginStructure();
    event << (key.type() == QEvent::KeyPress ? keyPressed : keyReleased)
          << qint32(key.nativeVirtualKey()) << qint32(key.nativeScanCode())
          << modifiers
          // Milliseconds, cut to 32 bits as Qt's bridge cuts them.
          << qint32(quint32(QDateTime::currentMSecsSinceEpoch())) << text << !text.isEmpty();
    event.endStructure();
    return QVariant::fromValue(event);
}

// "object:state-changed:focused" → "object:state-changed": what Qt's bridge
// decides by (it sends a kind of event once any reader listens to it).
QString kindOf(const QString &event)
{
    return event.section(u':', 0, 1).left(64).toLower();
}

class RegistryLink final : public QObject
{
public:
    RegistryLink(QObject *qtBridge, const QDBusConnection &bus, QObject *owner)
        : QObject(owner), m_bridge(qtBridge), m_bus(bus)
    {
        m_ask.setSingleShot(true);
        m_ask.setInterval(0);
        connect(&m_ask, &QTimer::timeout, this, &RegistryLink::askListeners);
        // Qt's bridge reacts to each signal with a blocking question; the link
        // asks instead, once for all the signals of a moment.
        const char *signalNames[] = {"EventListenerRegistered", "EventListenerDeregistered"};
        // Qt's private slots, by the names SLOT() gives them ("1" marks a slot).
        const char *qtSlots[] = {"1eventListenerRegistered(QString,QString)",
                                 "1eventListenerDeregistered(QString,QString)"};
        bool replaced = true;
        for (int i = 0; i < 2; ++i) {
            const QString name = QLatin1String(signalNames[i]);
            replaced = m_bus.disconnect(registryService, registryPath, registryInterface, name,
                                        m_bridge, qtSlots[i]) &&
                       replaced;
            replaced = m_bus.connect(registryService, registryPath, registryInterface, name, &m_ask,
                                     "1start()") &&
                       replaced;
        }
        if (replaced)
            qCInfo(accessibilityLog, "AT-SPI registry: listeners asked for without blocking, keys "
                                     "forwarded with their answers checked (Qt's bridge blocks and "
                                     "trusts the answers)");
        else
            qCInfo(accessibilityLog,
                   "AT-SPI registry: keys forwarded with their answers checked; Qt's "
                   "bridge still tracks the listeners itself (its slots are not as "
                   "expected)");
        QCoreApplication::instance()->installEventFilter(this);
        askListeners();
    }

    // The accessibility bus restarted: the same questions, on the new bus. Qt's
    // bridge was never connected to the new registry's signals; what it was
    // told stays told.
    void follow(const QDBusConnection &bus)
    {
        m_bus = bus;
        for (const char *name : {"EventListenerRegistered", "EventListenerDeregistered"})
            m_bus.connect(registryService, registryPath, registryInterface, QLatin1String(name),
                          &m_ask, "1start()");
        m_listening = true;
        m_registrySilent = false;
        askListeners();
    }

    ~RegistryLink() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (!m_listening || !event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto &key = static_cast<const QKeyEvent &>(*event);
        QDBusMessage notify =
            QDBusMessage::createMethodCall(registryService, controllerPath, controllerInterface,
                                           QStringLiteral("NotifyListenersSync"));
        notify.setArguments({deviceEvent(key)});
        const quint64 serial = m_nextKey++;
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(notify, keyTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, serial](QDBusPendingCallWatcher *call) {
                    call->deleteLater();
                    keyAnswered(serial, call->reply());
                });
        if (m_registrySilent)
            return false; // told, not waited for
        m_held.push_back(HeldKey{serial, target,
                                 std::make_unique<QKeyEvent>(
                                     key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                     key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                     key.isAutoRepeat(), key.count()),
                                 Verdict::Waiting});
        return true;
    }

private:
    enum class Verdict { Waiting, Deliver, Drop };
    struct HeldKey
    {
        quint64 serial;
        QPointer<QObject> target;
        std::unique_ptr<QKeyEvent> key;
        Verdict verdict;
    };

    void keyAnswered(quint64 serial, const QDBusMessage &reply)
    {
        // A reader took the key only if the registry says so in one boolean.
        const QList<QVariant> arguments = reply.arguments();
        const bool taken = reply.type() == QDBusMessage::ReplyMessage && arguments.size() == 1 &&
                           arguments.at(0).metaType() == QMetaType::fromType<bool>() &&
                           arguments.at(0).toBool();
        if (reply.type() == QDBusMessage::ReplyMessage) {
            m_registrySilent = false;
            if (!taken && (arguments.size() != 1 ||
                           arguments.at(0).metaType() != QMetaType::fromType<bool>()))
                sayOnce(m_saidWrongKeyReply,
                        "AT-SPI registry: a key's answer holds no boolean; the key goes to the "
                        "window");
        } else if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
            // No answer within the bound: the next keys are told, not held.
            m_registrySilent = true;
            sayOnce(m_saidSilent, "AT-SPI registry: a key's answer did not come within 100 ms; "
                                  "keys go to the window at once until the registry answers again");
        }
        for (HeldKey &held : m_held) {
            if (held.serial == serial)
                held.verdict = taken ? Verdict::Drop : Verdict::Deliver;
        }
        // In the order they were pressed.
        while (!m_held.empty() && m_held.front().verdict != Verdict::Waiting) {
            HeldKey held = std::move(m_held.front());
            m_held.pop_front();
            if (held.verdict == Verdict::Deliver && held.target)
                QCoreApplication::postEvent(held.target, held.key.release());
        }
    }

    void askListeners()
    {
        if (m_asking) {
            m_askAgain = true;
            return;
        }
        m_asking = true;
        const QDBusMessage question =
            QDBusMessage::createMethodCall(registryService, registryPath, registryInterface,
                                           QStringLiteral("GetRegisteredEvents"));
        auto *watcher =
            new QDBusPendingCallWatcher(m_bus.asyncCall(question, listenersTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *call) {
                    call->deleteLater();
                    listenersCame(call->reply());
                    m_asking = false;
                    if (m_askAgain) {
                        m_askAgain = false;
                        m_ask.start();
                    }
                });
    }

    void listenersCame(const QDBusMessage &reply)
    {
        const QList<QVariant> arguments = reply.arguments();
        if (reply.type() != QDBusMessage::ReplyMessage ||
            reply.signature() != QLatin1String("a(ss)") || arguments.size() != 1) {
            sayOnce(m_saidNoListeners, "AT-SPI registry: no list of listeners (an error, no "
                                       "answer within 1 s, or a list of another shape); the "
                                       "last one stays");
            return;
        }
        const auto list = arguments.at(0).value<QDBusArgument>();
        QSet<QString> fresh;
        bool any = false;
        list.beginArray();
        while (!list.atEnd()) {
            QString listener;
            QString event;
            list.beginStructure();
            list >> listener >> event;
            list.endStructure();
            any = true;
            const QString kind = kindOf(event);
            if (!kind.isEmpty() && !m_toldKinds.contains(kind))
                fresh.insert(kind);
        }
        list.endArray();
        m_listening = any;
        if (fresh.isEmpty())
            return;
        if (m_toldKinds.size() >= kindsLimit) {
            sayOnce(m_saidTooManyKinds, "AT-SPI registry: more kinds of events than AT-SPI has; "
                                        "Qt's bridge is not told of further ones");
            return;
        }
        m_toldKinds.unite(fresh);
        // Qt's bridge reads the list itself, once, now that the registry has
        // just answered; then the link's key filter goes back in front of the
        // one Qt's bridge installs again.
        QMetaObject::invokeMethod(m_bridge, "eventListenerRegistered", Qt::DirectConnection,
                                  Q_ARG(QString, QString()), Q_ARG(QString, QString()));
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }

    static void sayOnce(bool &said, const char *text)
    {
        if (said)
            return;
        said = true;
        qCInfo(accessibilityLog, "%s", text);
    }

    QPointer<QObject> m_bridge;
    QDBusConnection m_bus;
    QTimer m_ask;
    bool m_asking = false;
    bool m_askAgain = false;
    // Until the registry's first list says otherwise, keys are forwarded, as
    // Qt's bridge did when the link took over.
    bool m_listening = true;
    bool m_registrySilent = false;
    QSet<QString> m_toldKinds;
    std::deque<HeldKey> m_held;
    quint64 m_nextKey = 0;
    bool m_saidWrongKeyReply = false;
    bool m_saidSilent = false;
    bool m_saidNoListeners = false;
    bool m_saidTooManyKinds = false;
};

} // namespace

void linkToRegistry(QObject *qtBridge, const QDBusConnection &bus, QObject *owner)
{
    for (QObject *child : owner->children()) {
        if (auto *link = dynamic_cast<RegistryLink *>(child)) {
            link->follow(bus);
            return;
        }
    }
    new RegistryLink(qtBridge, bus, owner);
}

} // namespace tamrelo::ui
