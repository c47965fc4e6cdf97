/*
 * Runs a private session bus and talks to it: the constructor starts dbus-daemon with the given
 * environment, reads the address it prints as its first line and connects under a fresh connection
 * name. createObject, invoke and release build calls to the factory and dispatch interfaces, and
 * all of them go through call, which blocks until the answer or its timeout. The destructor drops
 * the connection before the daemon is ended.
 */
#include "private_bus.h"

#include <plat/rpc/wire.h>

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QUuid>
#include <gtest/gtest.h>

namespace testbus {
namespace {
// Every answer is waited for this long at most; starting a program may take a while on a loaded
// machine.
constexpr int kAnswerMs = 60000;
} // namespace

PrivateBus::PrivateBus(const QProcessEnvironment& environment)
    : name_(QStringLiteral("private-bus-") + QUuid::createUuid().toString(QUuid::Id128)) {
    // The wire types are registered before any message that carries them is built or read.
    plat::rpc::registerWireTypes();
    daemon_.setProcessEnvironment(environment);
    // What the bus and the programs it starts say goes to the test's log.
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // If the daemon prints nothing within 20 s, address_ stays empty and connection_ stays the
    // unconnected default, so running() is false.
    if (!daemon_.waitForReadyRead(20000)) return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    // name_ holds a new UUID for each bus, so each PrivateBus has its own named connection in Qt's
    // registry.
    connection_ = QDBusConnection::connectToBus(address_, name_);
}

PrivateBus::~PrivateBus() {
    // This object's handle on the named connection is dropped before that connection is
    // disconnected by name.
    connection_ = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(name_);
    daemon_.terminate();
    // terminate asks the daemon to end; after 10 s it is killed, and the last wait collects it
    // either way.
    if (!daemon_.waitForFinished(10000)) daemon_.kill();
    daemon_.waitForFinished();
}

QDBusMessage PrivateBus::call(const QDBusMessage& message) {
    QDBusPendingCallWatcher watcher(connection_.asyncCall(message, kAnswerMs));
    // The call may already be finished here, for example with an immediate error, and then
    // finished would never be emitted; without this check the loop below would not return.
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        // A nested loop: the test's other events are still delivered while the answer is awaited.
        loop.exec();
    }
    return watcher.reply();
}

QDBusMessage PrivateBus::createObject(const QString& busName, const QString& className, ServedObject* object) {
    using namespace plat::rpc::names;
    QDBusMessage m = QDBusMessage::createMethodCall(busName, QLatin1String(kRootPath), QLatin1String(kFactory),
                                                    QStringLiteral("CreateObject"));
    m << className;
    const QDBusMessage answer = call(m);
    // Only a real reply fills object, from its first argument (the server's bus name) and its
    // second (the object path); on an error answer object is left as it was.
    if (answer.type() == QDBusMessage::ReplyMessage)
        *object = {answer.arguments().value(0).toString(), answer.arguments().value(1).value<QDBusObjectPath>().path()};
    return answer;
}

QDBusMessage PrivateBus::invoke(const ServedObject& object, const QString& member, plat::CallKind kind,
                                const std::vector<plat::Variant>& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(
        object.server, object.path, QLatin1String(plat::rpc::names::kDispatch), QStringLiteral("Invoke"));
    // The call kind goes out as a 16-bit unsigned number, and the arguments are converted to their
    // wire form.
    m.setArguments({member, QVariant::fromValue(quint16(kind)), QVariant::fromValue(plat::rpc::toWire(args))});
    return call(m);
}

plat::Variant PrivateBus::result(const QDBusMessage& answer) {
    return plat::rpc::fromWire(qdbus_cast<plat::rpc::WireValue>(answer.arguments().value(0)));
}

QDBusMessage PrivateBus::release(const ServedObject& object) {
    QDBusMessage m = QDBusMessage::createMethodCall(
        object.server, object.path, QLatin1String(plat::rpc::names::kDispatch), QStringLiteral("Release"));
    m << QVariant::fromValue(quint32(1));
    return call(m);
}

int64_t PrivateBus::processOf(const QString& busName) { return connection_.interface()->servicePid(busName).value(); }

} // namespace testbus
