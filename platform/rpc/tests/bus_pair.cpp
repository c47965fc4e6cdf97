/*
 * Serves an echo object on a second, uniquely named session-bus connection, so tests send values
 * across the real bus and get them back. EchoPeer registers Echo at /echo, and echo calls that
 * connection's unique name from the default session connection. The destructor unregisters and
 * disconnects before it deletes Echo. callAndWait runs a local event loop until the call finishes.
 */
#include "bus_pair.h"

#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QUuid>

namespace rpctest {

class Echo : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        // For another interface this returns false, which leaves the message to QtDBus's own
        // handling.
        if (m.interface() != QLatin1String("test.Echo")) return false;
        c.send(m.createReply(m.arguments()));
        return true;
    }
};

EchoPeer::EchoPeer()
    : name_(QStringLiteral("echo-") + QUuid::createUuid().toString(QUuid::Id128)),
      conn_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_)), echo_(new Echo) {
    // Without the event loop running, the echo side could not answer, so echo replies only while
    // callAndWait spins.
    conn_.registerVirtualObject(QStringLiteral("/echo"), echo_);
}

EchoPeer::~EchoPeer() {
    conn_.unregisterObject(QStringLiteral("/echo"));
    QDBusConnection::disconnectFromBus(name_);
    delete echo_;
}

QDBusMessage EchoPeer::echo(const QVariantList& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(conn_.baseService(), QStringLiteral("/echo"),
                                                    QStringLiteral("test.Echo"), QStringLiteral("Echo"));
    m.setArguments(args);
    return callAndWait(QDBusConnection::sessionBus(), m);
}

QDBusMessage callAndWait(const QDBusConnection& conn, const QDBusMessage& msg, int timeoutMs) {
    QDBusPendingCallWatcher watcher(conn.asyncCall(msg, timeoutMs));
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return watcher.reply();
}

} // namespace rpctest
