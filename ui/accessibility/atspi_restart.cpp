// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspi_restart.h"

#include "accessibility_log.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cstring>

#include <dlfcn.h>

namespace tamrelo::ui {

namespace {

const QString busService = QStringLiteral("org.a11y.Bus");
const QString busPath = QStringLiteral("/org/a11y/bus");
// The name of Qt's connection to the accessibility bus.
const QString busName = QStringLiteral("a11y");
const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString cachePath = QStringLiteral("/org/a11y/atspi/cache");
const QString controllerPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");

// How long the new address may take to come, and the registry to take the
// application (a registry that starts with its bus takes a moment).
constexpr int addressTimeoutMs = 1000;
constexpr int embedTimeoutMs = 10000;
// The largest message the connection takes. What the program is sent is a few
// kB (a reader's calls; the registry's list of listeners, about 60 bytes a
// listener, a quarter of a MB for the 4000 of accessibility.bus_client); QtDBus
// unpacks a message of 4 MiB of one-character strings into about 30 MB.
constexpr long largestMessage = 4L << 20;
// A connection that libdbus closed soon after it was made is made again only
// after this long, so that a bus that closes it at once is not asked again and
// again.
constexpr int rejoinSpacingMs = 1000;

// Qt's object that holds its connection to the accessibility bus, by the
// names of Qt 6.4 and 6.8.
bool isQtConnection(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    const char *name = meta->className();
    return (std::strcmp(name, "DBusConnection") == 0 ||
            std::strcmp(name, "QAtSpiDBusConnection") == 0) &&
           meta->indexOfMethod("connectA11yBus(QString)") >= 0;
}

class BusFollower final : public QObject
{
public:
    BusFollower(QObject *owner, std::function<QObject *()> qtBridge,
                std::function<void(const QDBusConnection &)> rejoin)
        : QObject(owner), m_qtBridge(std::move(qtBridge)), m_rejoinPieces(std::move(rejoin))
    {
        const QDBusConnection session = QDBusConnection::sessionBus();
        if (!session.isConnected()) {
            qCInfo(accessibilityLog, "AT-SPI bus restarts: not followed (no session bus)");
            return;
        }
        auto *watcher = new QDBusServiceWatcher(busService, session,
                                                QDBusServiceWatcher::WatchForRegistration, this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &BusFollower::askAddress);
        m_disconnected.setSingleShot(true);
        m_disconnected.setInterval(0);
        connect(&m_disconnected, &QTimer::timeout, this, &BusFollower::lost);
        m_rejoin.setSingleShot(true);
        connect(&m_rejoin, &QTimer::timeout, this, &BusFollower::askAddress);
        m_following = true;
        // Qt's connection object has no parent and no name: it is known by the
        // first event it or one of its children gets (the answer to its own
        // question for the address, the session bus's word that the bus came).
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~BusFollower() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (event->type() != QEvent::MetaCall || m_qtConnection)
            return false;
        QObject *found = isQtConnection(target)                                 ? target
                         : target->parent() && isQtConnection(target->parent()) ? target->parent()
                                                                                : nullptr;
        if (found) {
            m_qtConnection = found;
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }

    // The connection the front serves: its messages bounded, and followed if
    // libdbus closes it.
    void follow(const QDBusConnection &bus)
    {
        // A connection the program could not make again is left as Qt made it:
        // without a session bus, or where Qt's connection object was never seen
        // (Qt connects in its constructor, with no event, where the environment
        // names the bus: AT_SPI_BUS_ADDRESS).
        if (!m_following || !m_qtConnection)
            return;
        QDBusConnection connection = bus;
        using SetMaxMessageSize = void (*)(void *connection, long size);
        auto *setMaxMessageSize = reinterpret_cast<SetMaxMessageSize>(
            dlsym(RTLD_DEFAULT, "dbus_connection_set_max_message_size"));
        if (setMaxMessageSize && connection.internalPointer())
            setMaxMessageSize(connection.internalPointer(), largestMessage);
        else
            sayOnce(m_saidNoBound, "AT-SPI bus restarts: messages not bounded (libdbus not found)");
        connection.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                           QStringLiteral("org.freedesktop.DBus.Local"),
                           QStringLiteral("Disconnected"), &m_disconnected, "1start()");
    }

private:
    // libdbus closed the connection (a message over the bound, or the bus
    // ended): the bus is joined again while org.a11y.Bus gives its address, or
    // once a new one is registered.
    void lost()
    {
        const bool again = m_sinceJoin.isValid() && m_sinceJoin.elapsed() < rejoinSpacingMs;
        m_rejoin.start(again ? rejoinSpacingMs : 0);
    }

    void askAddress()
    {
        if (m_asking) {
            m_askAgain = true;
            return;
        }
        // Before the front took Qt's place, Qt joins the bus itself, as at start.
        if (!m_qtBridge())
            return;
        m_asking = true;
        QDBusMessage ask = QDBusMessage::createMethodCall(busService, busPath, busService,
                                                          QStringLiteral("GetAddress"));
        // A bus that ended is not started again by the program: the next reader
        // starts it, and its registration brings the program there.
        ask.setAutoStartService(false);
        auto *call = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(ask, addressTimeoutMs), this);
        connect(call, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *answer) {
                    answer->deleteLater();
                    addressCame(answer->reply());
                });
    }

    void addressCame(const QDBusMessage &reply)
    {
        const QList<QVariant> arguments = reply.arguments();
        if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            asked(); // no bus now; its registration comes later
            return;
        }
        if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("s") ||
            arguments.at(0).toString().isEmpty()) {
            sayOnce(m_saidNoAddress, "AT-SPI bus restarts: org.a11y.Bus gave no address within "
                                     "1 s; the program waits for it to be registered again");
            asked();
            return;
        }
        const QString address = arguments.at(0).toString();
        // Still on a bus that lives, and not one the program left: nothing moved.
        if (QDBusConnection(busName).isConnected() &&
            (m_address.isEmpty() || m_address == address)) {
            asked();
            return;
        }
        if (!m_qtConnection) {
            sayOnce(m_saidNoQtConnection,
                    "AT-SPI bus restarts: Qt's connection object was not found (its class is "
                    "not DBusConnection or QAtSpiDBusConnection); the program stays on the bus "
                    "that is gone");
            asked();
            return;
        }
        // The dead connection gives its name up; the new one is made off the
        // window's thread (a bus that does not answer would hold it 25 s).
        QDBusConnection::disconnectFromBus(busName);
        QThread *connecting =
            QThread::create([address] { QDBusConnection::connectToBus(address, busName); });
        connect(connecting, &QThread::finished, this, [this, address] {
            joined(address);
            asked();
        });
        connect(connecting, &QThread::finished, connecting, &QObject::deleteLater);
        connecting->start();
    }

    void asked()
    {
        m_asking = false;
        if (m_askAgain) {
            m_askAgain = false;
            askAddress();
        }
    }

    void joined(const QString &address)
    {
        QDBusConnection bus(busName);
        QObject *adaptor = m_qtBridge();
        if (!bus.isConnected() || !adaptor || !m_qtConnection) {
            sayOnce(m_saidNotConnected, "AT-SPI bus restarts: could not connect to the address "
                                        "org.a11y.Bus gave; the program waits for it to be "
                                        "registered again");
            return;
        }
        m_address = address;
        m_sinceJoin.start();
        // Qt's object takes the connection of its name, and its bridge sends
        // its events through it from now on.
        QMetaObject::invokeMethod(m_qtConnection, "connectA11yBus", Qt::DirectConnection,
                                  Q_ARG(QString, address));
        // What Qt's bridge serves besides the accessible objects: its cache and
        // its key controller (the bridge itself, with its adaptors).
        if (QObject *qtBridge = adaptor->parent()) {
            for (QObject *child : qtBridge->children()) {
                if (std::strcmp(child->metaObject()->className(), "QSpiDBusCache") == 0)
                    bus.registerObject(cachePath, child, QDBusConnection::ExportAdaptors);
            }
            bus.registerObject(controllerPath, qtBridge, QDBusConnection::ExportAdaptors);
        }
        m_rejoinPieces(bus);
        follow(bus);
        embed(bus);
        sayOnce(m_saidJoined, "AT-SPI bus restarts: on the bus again (Qt alone would stay on the "
                              "connection that is gone)");
    }

    // The application goes onto the new registry's desktop, as Qt's bridge puts
    // it there at start (there blocking, for up to 25 s).
    void embed(QDBusConnection bus)
    {
        QDBusMessage embed = QDBusMessage::createMethodCall(registryService, rootPath,
                                                            QStringLiteral("org.a11y.atspi.Socket"),
                                                            QStringLiteral("Embed"));
        QDBusArgument reference;
        reference.beginStructure();
        reference << bus.baseService() << QDBusObjectPath(rootPath);
        reference.endStructure();
        embed.setArguments({QVariant::fromValue(reference)});
        auto *call = new QDBusPendingCallWatcher(bus.asyncCall(embed, embedTimeoutMs), this);
        connect(call, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *answer) {
                    answer->deleteLater();
                    if (answer->isError())
                        sayOnce(m_saidNotEmbedded,
                                "AT-SPI bus restarts: the new registry did not take the "
                                "application; readers find it by its events only");
                });
    }

    static void sayOnce(bool &said, const char *text)
    {
        if (said)
            return;
        said = true;
        qCInfo(accessibilityLog, "%s", text);
    }

    std::function<QObject *()> m_qtBridge;
    std::function<void(const QDBusConnection &)> m_rejoinPieces;
    QTimer m_disconnected;
    QTimer m_rejoin;
    QElapsedTimer m_sinceJoin;
    QPointer<QObject> m_qtConnection;
    QString m_address;
    bool m_asking = false;
    bool m_askAgain = false;
    bool m_saidNoAddress = false;
    bool m_saidNoQtConnection = false;
    bool m_saidNotEmbedded = false;
    bool m_saidNoBound = false;
    bool m_saidJoined = false;
    bool m_saidNotConnected = false;
    bool m_following = false;
};

} // namespace

void followBusRestarts(QObject *owner, std::function<QObject *()> qtBridge,
                       std::function<void(const QDBusConnection &)> rejoin)
{
    new BusFollower(owner, std::move(qtBridge), std::move(rejoin));
}

void followConnection(QObject *owner, const QDBusConnection &bus)
{
    for (QObject *child : owner->children()) {
        if (auto *follower = dynamic_cast<BusFollower *>(child))
            follower->follow(bus);
    }
}

} // namespace tamrelo::ui
