// A host in any language: the program registers itself (registry and bus service file), the bus
// starts its factory on demand, and the factory hands each caller an object in a process of its
// own that only that caller may use. Runs on a private bus whose service folder is this test's.
#include "bus_pair.h"

#include <plat/files/shell_folders.h>
#include <plat/rpc/wire.h>
#include <plat/shell/process.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <vector>

using namespace plat;
using namespace plat::rpc;

namespace {

QString testsDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")) + QStringLiteral("/tests"); }
QString sourceDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_SOURCE_DIR")); }

const QString kBusName = QStringLiteral("org.zvek.RpcTestServer");
const QString kDispatchIface = QString::fromLatin1(names::kDispatch);
constexpr int kEndMs = 20000;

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
    EXPECT_EQ(waitForProcess(pid, kEndMs), WaitOutcome::Ended);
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
    EXPECT_EQ(waitForProcess(pa, kEndMs), WaitOutcome::Ended);
    EXPECT_EQ(result(invoke(other, b, QStringLiteral("ProcessId"), 1)).toLong(), pb); // the other one serves on
    other = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("other host"));
    EXPECT_EQ(waitForProcess(pb, kEndMs), WaitOutcome::Ended);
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

// Objects of the host's own under one path that a server's object holds: counts the references
// given back, and says when they are all back.
class HostSinks : public QDBusVirtualObject {
public:
    quint32 released = 0;
    std::function<void()> onRelease;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        if (m.interface() != kDispatchIface || m.member() != QLatin1String("Release")) return false;
        released += m.arguments().value(0).toUInt();
        if (m.isReplyRequired()) c.send(m.createReply());
        if (onRelease) onRelease();
        return true;
    }
};

// What a server sends just before it ends reaches the bus: the answer to the host's last Release,
// which the host waits for, and the Release of each of the host's objects that its object held,
// sent as it goes. So many of them take longer to write than the process takes to end.
TEST_F(Factory, AServerThatEndsHasSentAllItSaid) {
    constexpr int kRounds = 5;
    constexpr quint32 kSinks = 2000;
    const QString sinkRoot = QStringLiteral("/sink");
    HostSinks sinks;
    ASSERT_TRUE(host.registerVirtualObject(sinkRoot, &sinks, QDBusConnection::SubPath));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const auto obj = createObject(QStringLiteral("Sample"));
        const int64_t pid = host.interface()->servicePid(obj.first).value();
        ASSERT_GT(pid, 0);
        // Handed over all at once; none calls back, so their answers need no events served.
        std::vector<QDBusPendingCall> advised;
        for (quint32 i = 0; i < kSinks; ++i) {
            QDBusMessage m =
                QDBusMessage::createMethodCall(obj.first, obj.second, kDispatchIface, QStringLiteral("Advise"));
            m << QVariant::fromValue(QDBusObjectPath(sinkRoot + QLatin1Char('/') + QString::number(i)));
            advised.push_back(host.asyncCall(m, kEndMs));
        }
        for (QDBusPendingCall& a : advised) {
            a.waitForFinished();
            ASSERT_FALSE(a.isError()) << qPrintable(a.error().message());
        }
        const quint32 expected = sinks.released + kSinks;

        const QDBusMessage r = ask(host, obj.first, obj.second, kDispatchIface, QStringLiteral("Release"),
                                   {QVariant::fromValue(quint32(1))});
        EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage)
            << qPrintable(r.errorName() + QLatin1Char(' ') + r.errorMessage());
        ASSERT_EQ(waitForProcess(pid, kEndMs), WaitOutcome::Ended);
        // The references come back after the answer; one that was lost never comes.
        QEventLoop wait;
        sinks.onRelease = [&] {
            if (sinks.released >= expected) wait.quit();
        };
        QTimer::singleShot(kEndMs, &wait, &QEventLoop::quit);
        if (sinks.released < expected) wait.exec();
        sinks.onRelease = nullptr;
        ASSERT_EQ(sinks.released, expected);
    }
    host.unregisterObject(sinkRoot);
}

// A bus that has stopped answering holds no server's end: the server waits for the bus to take
// what it sent only so long.
TEST_F(Factory, AFrozenBusDoesNotHoldAServersEnd) {
    const auto obj = createObject(QStringLiteral("Sample"));
    const auto server = pid_t(host.interface()->servicePid(obj.first).value());
    ASSERT_GT(server, 0);
    const auto bus = pid_t(daemon->processId());
    struct Resume { // whatever happens, nothing stays stopped
        pid_t server, bus;
        ~Resume() {
            ::kill(server, SIGCONT);
            ::kill(bus, SIGCONT);
        }
    } resume{server, bus};

    // The call that ends the server waits in its socket while it is stopped: the bus has passed it
    // on once it answers what came after it. Then the bus stops, and the server goes on to its end.
    ::kill(server, SIGSTOP);
    QDBusMessage endLater =
        QDBusMessage::createMethodCall(obj.first, obj.second, kDispatchIface, QStringLiteral("Invoke"));
    endLater.setArguments({QStringLiteral("EndLater"), QVariant::fromValue(quint16(CallKind::Method)),
                           QVariant::fromValue(toWire(std::vector<Variant>{Variant(int32_t(0))}))});
    ASSERT_TRUE(host.send(endLater));
    ask(host, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    ::kill(bus, SIGSTOP);
    ::kill(server, SIGCONT);
    EXPECT_EQ(waitForProcess(server, kEndMs), WaitOutcome::Ended);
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
