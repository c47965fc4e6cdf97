// A host in any language: the program registers itself (registry and bus service file), the bus
// starts its factory on demand, and the factory hands each caller an object in a process of its
// own that only that caller may use. Runs on a private bus whose service folder is this test's.
#include "bus_pair.h"

#include <plat/files/shell_folders.h>
#include <plat/rpc/wire.h>
#include <plat/shell/process.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

using namespace plat;
using namespace plat::rpc;

namespace {

QString testsDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")) + QStringLiteral("/tests"); }
QString sourceDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_SOURCE_DIR")); }

const QString kBusName = QStringLiteral("org.zvek.RpcTestServer");

// Registered into this test's own store and data folder.
void registerTestServer() {
    QProcess reg;
    reg.start(testsDir() + QStringLiteral("/rpc_test_server"), {QStringLiteral("--regserver")});
    ASSERT_TRUE(reg.waitForFinished(20000));
    ASSERT_EQ(reg.exitCode(), 0) << reg.readAllStandardError().toStdString();
}

class Factory : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerTestServer();

        // A bus of our own: its session configuration reads the services of $XDG_DATA_HOME.
        daemon = new QProcess;
        daemon->start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon->waitForReadyRead(20000));
        address = QString::fromUtf8(daemon->readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }
    static void TearDownTestSuite() {
        // The factory would end by itself once idle; it goes with the bus here.
        if (factoryPid > 0) ::kill(pid_t(factoryPid), SIGTERM);
        daemon->terminate();
        daemon->waitForFinished();
        delete daemon;
    }

    void SetUp() override { host = connect(QStringLiteral("host")); }
    void TearDown() override { leave(); }

    // The host's connection closes (it stays open while any handle to it is left).
    void leave() {
        host = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("host"));
    }

    static QDBusConnection connect(const QString& name) {
        QDBusConnection c = QDBusConnection::connectToBus(address, name);
        EXPECT_TRUE(c.isConnected());
        return c;
    }

    static QDBusMessage ask(const QDBusConnection& c, const QString& service, const QString& path, const QString& iface,
                            const QString& member, const QVariantList& args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, iface, member);
        m.setArguments(args);
        return rpctest::callAndWait(c, m, 30000);
    }

    // A new object from the factory for the caller `c`: its server's bus name and its path.
    static std::pair<QString, QString> createObject(const QDBusConnection& c, const QString& className) {
        const QDBusMessage r = ask(c, kBusName, QStringLiteral("/org/zvek/Rpc"), QStringLiteral("org.zvek.Rpc.Factory"),
                                   QStringLiteral("CreateObject"), {className});
        EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage)
            << qPrintable(r.errorName() + QLatin1Char(' ') + r.errorMessage());
        if (factoryPid == 0) factoryPid = c.interface()->servicePid(kBusName).value();
        return {r.arguments().value(0).toString(), r.arguments().value(1).value<QDBusObjectPath>().path()};
    }
    std::pair<QString, QString> createObject(const QString& className) { return createObject(host, className); }

    static QDBusMessage invoke(const QDBusConnection& c, const std::pair<QString, QString>& obj, const QString& name,
                               quint16 kind, const std::vector<Variant>& args = {}) {
        return ask(c, obj.first, obj.second, QStringLiteral("org.zvek.Rpc.Dispatch"), QStringLiteral("Invoke"),
                   {name, QVariant::fromValue(kind), QVariant::fromValue(toWire(args))});
    }
    static Variant result(const QDBusMessage& r) {
        EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage) << qPrintable(r.errorMessage());
        return fromWire(qdbus_cast<WireValue>(r.arguments().value(0)));
    }

    static inline QProcess* daemon = nullptr;
    static inline QString address;
    static inline int64_t factoryPid = 0;
    QDBusConnection host{QString()};
};

TEST_F(Factory, RegistrationWritesTheServiceFile) {
    QFile f(xdgDataHome() + QStringLiteral("/dbus-1/services/org.zvek.RpcTestServer.service"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("[D-BUS Service]\nName=org.zvek.RpcTestServer\nExec='%1/rpc_test_server' --factory\n")
                  .arg(testsDir()));
}

TEST_F(Factory, HandsEachCallerAnObjectOnlyItMayUse) {
    const auto obj = createObject(QStringLiteral("Sample"));
    ASSERT_TRUE(obj.first.startsWith(QLatin1Char(':')));
    ASSERT_TRUE(obj.second.startsWith(QStringLiteral("/org/zvek/Rpc/")));

    result(invoke(host, obj, QStringLiteral("Caption"), 4, {Variant("from the host")}));
    EXPECT_EQ(result(invoke(host, obj, QStringLiteral("Compose"), 1)).toString(),
              QStringLiteral("from the host/0/False"));
    const int64_t pid = result(invoke(host, obj, QStringLiteral("ProcessId"), 1)).toLong();
    EXPECT_NE(pid, factoryPid); // a process of its own, not the factory's

    // Anyone else on the bus is refused.
    {
        QDBusConnection intruder = connect(QStringLiteral("intruder"));
        const QDBusMessage r = invoke(intruder, obj, QStringLiteral("Caption"), 2);
        EXPECT_EQ(r.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
        intruder = QDBusConnection(QString());
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));

    // Released by the host, the object's server ends.
    const QDBusMessage r = ask(host, obj.first, obj.second, QStringLiteral("org.zvek.Rpc.Dispatch"),
                               QStringLiteral("Release"), {QVariant::fromValue(quint32(1))});
    EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(waitForProcess(pid, 20000), WaitOutcome::Ended);
}

TEST_F(Factory, TwoHostsGetTwoProcessesAndAHostThatLeavesEndsItsServer) {
    QDBusConnection other = connect(QStringLiteral("other host"));
    const auto a = createObject(QStringLiteral("RpcTestServer.Sample"));
    const auto b = createObject(other, QStringLiteral("sample"));
    const int64_t pa = result(invoke(host, a, QStringLiteral("ProcessId"), 1)).toLong();
    const int64_t pb = result(invoke(other, b, QStringLiteral("ProcessId"), 1)).toLong();
    EXPECT_NE(pa, pb);
    // Each host reaches its own object only.
    EXPECT_EQ(invoke(other, a, QStringLiteral("ProcessId"), 1).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));

    leave();
    EXPECT_EQ(waitForProcess(pa, 20000), WaitOutcome::Ended);
    EXPECT_EQ(result(invoke(other, b, QStringLiteral("ProcessId"), 1)).toLong(), pb); // the other one serves on
    other = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("other host"));
    EXPECT_EQ(waitForProcess(pb, 20000), WaitOutcome::Ended);
}

TEST_F(Factory, AnUnknownClassIsAnAutomationError) {
    const QDBusMessage r = ask(host, kBusName, QStringLiteral("/org/zvek/Rpc"), QStringLiteral("org.zvek.Rpc.Factory"),
                               QStringLiteral("CreateObject"), {QStringLiteral("Nothing")});
    EXPECT_EQ(r.errorName(), QStringLiteral("org.zvek.Rpc.Error"));
    EXPECT_EQ(r.arguments().value(1).toInt(), 429);
    EXPECT_EQ(r.arguments().value(2).toString(), kBusName);
}

TEST_F(Factory, IntrospectionShowsTheFactory) {
    const QDBusMessage r = ask(host, kBusName, QStringLiteral("/org/zvek/Rpc"),
                               QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    EXPECT_TRUE(
        r.arguments().value(0).toString().contains(QStringLiteral("<interface name=\"org.zvek.Rpc.Factory\">")));
}

// When the bus itself goes, nobody can reach the servers any more: they end.
TEST(FactoryBus, ServersEndWhenTheBusGoes) {
    registerTestServer();
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon.waitForReadyRead(20000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    int64_t server = 0, factory = 0;
    {
        QDBusConnection c = QDBusConnection::connectToBus(address, QStringLiteral("short-lived"));
        QDBusMessage m =
            QDBusMessage::createMethodCall(kBusName, QStringLiteral("/org/zvek/Rpc"),
                                           QStringLiteral("org.zvek.Rpc.Factory"), QStringLiteral("CreateObject"));
        m << QStringLiteral("Sample");
        const QDBusMessage r = rpctest::callAndWait(c, m, 30000);
        ASSERT_EQ(r.type(), QDBusMessage::ReplyMessage) << qPrintable(r.errorMessage());
        server = c.interface()->servicePid(r.arguments().value(0).toString()).value();
        factory = c.interface()->servicePid(kBusName).value();
    }
    ASSERT_GT(server, 0);
    daemon.kill();
    daemon.waitForFinished();
    EXPECT_EQ(waitForProcess(server, 30000), WaitOutcome::Ended);
    EXPECT_EQ(waitForProcess(factory, 30000), WaitOutcome::Ended);
    QDBusConnection::disconnectFromBus(QStringLiteral("short-lived"));
}

// The host program of the README, in Python: events come back while its call waits, and its
// handler's call is in force when the server goes on.
TEST_F(Factory, AHostInPython) {
    QProcess py;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    py.setProcessEnvironment(env);
    py.start(QStringLiteral("/usr/bin/python3"), {sourceDir() + QStringLiteral("/platform/rpc/tests/python_host.py")});
    ASSERT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).toStdString(),
              "event RequestData All\nresult Set by Python/0/False\n");
}

} // namespace
