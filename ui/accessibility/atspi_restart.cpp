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
#include <QEvent>
#include <QPointer>
#include <QThread>

#include <cstring>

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
        : QObject(owner), m_qtBridge(std::move(qtBridge)), m_rejoin(std::move(rejoin))
    {
        if (qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS")) {
            qCInfo(accessibilityLog, "AT-SPI bus restarts: not followed (AT_SPI_BUS_ADDRESS "
                                     "names the bus)");
            return;
        }
        const QDBusConnection session = QDBusConnection::sessionBus();
        if (!session.isConnected()) {
            qCInfo(accessibilityLog, "AT-SPI bus restarts: not followed (no session bus)");
            return;
        }
        auto *watcher = new QDBusServiceWatcher(busService, session,
                                                QDBusServiceWatcher::WatchForRegistration, this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &BusFollower::askAddress);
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

private:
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
        const QDBusMessage ask = QDBusMessage::createMethodCall(busService, busPath, busService,
                                                                QStringLiteral("GetAddress"));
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
        if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("s") ||
            arguments.at(0).toString().isEmpty()) {
            sayOnce(m_saidNoAddress, "AT-SPI bus restarts: the new bus gave no address within "
                                     "1 s; the program stays where it is");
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
            qCInfo(accessibilityLog, "AT-SPI bus restarts: could not connect to the new bus");
            return;
        }
        m_address = address;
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
        m_rejoin(bus);
        embed(bus);
        qCInfo(accessibilityLog, "AT-SPI bus restarts: on the new accessibility bus (Qt alone would stay "
                                 "on the bus that is gone)");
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
    std::function<void(const QDBusConnection &)> m_rejoin;
    QPointer<QObject> m_qtConnection;
    QString m_address;
    bool m_asking = false;
    bool m_askAgain = false;
    bool m_saidNoAddress = false;
    bool m_saidNoQtConnection = false;
    bool m_saidNotEmbedded = false;
};

} // namespace

void followBusRestarts(QObject *owner, std::function<QObject *()> qtBridge,
                       std::function<void(const QDBusConnection &)> rejoin)
{
    new BusFollower(owner, std::move(qtBridge), std::move(rejoin));
}

} // namespace tamrelo::ui
