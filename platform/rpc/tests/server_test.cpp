// A class served by another process, created by ProgID through the component runtime and driven
// like an object of our own: calls, by-reference arguments, errors, objects passed both ways,
// synchronous events that call back into the server, and the server's lifetime.
#include "bus_pair.h"
#include "remote_object.h"

#include <plat/com/com.h>
#include <plat/rpc/client.h>
#include <plat/rpc/server.h>
#include <plat/shell/process.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <unistd.h>

using namespace plat;

namespace {

constexpr int32_t kObjectBase = kObjectErrorBase;
constexpr int32_t kServerExecFailure = static_cast<int32_t>(0x80080005u);
constexpr int32_t kServerUnavailable = static_cast<int32_t>(0x800706BAu);
constexpr uint32_t kEndWaitMs = 20000;

QString testsDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")) + QStringLiteral("/tests"); }

Variant call(const ObjectRef& o, const char* name, std::vector<Variant> args = {}) {
    return o->invoke(QString::fromUtf8(name), CallKind::Method, args);
}
Variant get(const ObjectRef& o, const char* name) {
    std::vector<Variant> none;
    return o->invoke(QString::fromUtf8(name), CallKind::PropertyGet, none);
}
void let(const ObjectRef& o, const char* name, const Variant& v) {
    std::vector<Variant> args{v};
    o->invoke(QString::fromUtf8(name), CallKind::PropertyLet, args);
}
void set(const ObjectRef& o, const char* name, const ObjectRef& v) {
    std::vector<Variant> args{Variant(v)};
    o->invoke(QString::fromUtf8(name), CallKind::PropertySet, args);
}

AutoError errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AutoError& e) {
        return e;
    }
    return AutoError(0, {}, QStringLiteral("(no error)"));
}

bool ends(int64_t pid) { return waitForProcess(pid, kEndWaitMs) == WaitOutcome::Ended; }
bool alive(int64_t pid) { return waitForProcess(pid, 0) == WaitOutcome::TimedOut; }

// An object of the client's own, handed to the server: it answers with what it was given, and
// asks the server's object for its Count while it runs.
class Echoer : public IDispatch {
public:
    ObjectRef server;
    Variant invoke(const QString& name, CallKind, std::vector<Variant>& args) override {
        const QString countNow = server ? get(server, "Count").toString() : QString();
        return Variant(name + QLatin1Char(':') + args.at(0).toString() + QLatin1Char(':') + countNow);
    }
};

class Served : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rpc::enableLocalServers(); }

    static ObjectRef create(const char* progId = "RpcTestServer.Sample") {
        return com::createObject(QString::fromUtf8(progId));
    }
    static int64_t pidOf(const ObjectRef& o) { return call(o, "ProcessId").toLong(); }
};

TEST_F(Served, CallsReachTheServer) {
    ObjectRef o = create();
    let(o, "Caption", Variant("Ormlet"));
    let(o, "Count", Variant(int32_t(41)));
    let(o, "Flag", Variant(true));
    EXPECT_EQ(get(o, "Caption").toString(), QStringLiteral("Ormlet"));
    EXPECT_EQ(get(o, "Count").toLong(), 41);
    EXPECT_EQ(get(o, "Flag").type(), VarType::Bool);
    EXPECT_EQ(get(o, "Flag").toBool(), kTrue);
    // Member names are not case-sensitive; the default member answers a null name.
    EXPECT_EQ(get(o, "caption").toString(), QStringLiteral("Ormlet"));
    std::vector<Variant> none;
    EXPECT_EQ(o->invoke(QString(), CallKind::PropertyGet, none).toString(), QStringLiteral("Ormlet"));

    // A by-reference argument comes back changed; the others stay as they were passed.
    std::vector<Variant> args{Variant(int32_t(21))};
    EXPECT_EQ(o->invoke(QStringLiteral("Twice"), CallKind::Method, args).toLong(), 21);
    EXPECT_EQ(args.at(0).toLong(), 42);
    EXPECT_TRUE(call(o, "Echo", {Variant(QString())}).toString().isNull()); // the null text stays null

    SafeArray a(VarType::Variant, {{1, 2}, {0, 2}});
    a.set({2, 1}, Variant(Currency::fromRaw(15000)));
    const Variant back = call(o, "Echo", {Variant(a)});
    ASSERT_TRUE(back.isArray());
    EXPECT_EQ(back.array().lbound(1), 1);
    EXPECT_EQ(back.array().at({2, 1}).toCurrency().raw, 15000);
}

TEST_F(Served, ErrorsCarryNumberSourceAndDescription) {
    ObjectRef o = create();
    const AutoError own = errorOf([&] { call(o, "Fail", {Variant(int32_t(5))}); });
    EXPECT_EQ(own.number(), kObjectBase + 5);
    EXPECT_EQ(own.source(), QStringLiteral("RpcTestServer.Sample"));
    EXPECT_EQ(own.description(), QStringLiteral("Failed on purpose (5)"));
    EXPECT_EQ(errorOf([&] { call(o, "NoSuchMember"); }).number(), err::MemberNotSupported);
    EXPECT_EQ(errorOf([&] {
                  call(o, "Twice", {Variant(int32_t(1)), Variant(int32_t(2))});
              }).number(),
              err::WrongArgumentCount);
    EXPECT_EQ(errorOf([&] { call(o, "Twice", {Variant("not a number")}); }).number(), err::TypeMismatch);
    // The object still serves after its errors.
    EXPECT_EQ(call(o, "Echo", {Variant(int16_t(3))}).toInteger(), 3);
}

TEST_F(Served, EventsRunInsideTheCallThatRaisesThem) {
    ObjectRef o = create();
    IDispatch* raw = o.get(); // the handlers must not own the object they serve
    QStringList seen;
    auto sink = std::make_shared<com::EventSink>();
    sink->on("RequestData", [&](const QString& what) {
        seen << what;
        // Set while the server waits inside Compose: in force when Compose goes on.
        std::vector<Variant> v{Variant("Host")};
        raw->invoke(QStringLiteral("Caption"), CallKind::PropertyLet, v);
        v = {Variant(int32_t(7))};
        raw->invoke(QStringLiteral("Count"), CallKind::PropertyLet, v);
        v = {Variant(true)};
        raw->invoke(QStringLiteral("Flag"), CallKind::PropertyLet, v);
    });
    sink->on("Question", [&](QString& text, VBool& answer) {
        seen << text;
        text = QStringLiteral("changed");
        answer = kTrue;
    });
    const uint32_t cookie = com::connectEvents(o, sink);
    EXPECT_EQ(call(o, "Compose").toString(), QStringLiteral("Host/7/True"));
    EXPECT_EQ(call(o, "Confirm", {Variant("Sure?")}).toString(), QStringLiteral("changed:yes"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("All"), QStringLiteral("Sure?")}));

    // Disconnected, the events find no sink and the server goes on.
    com::disconnectEvents(o, cookie);
    EXPECT_EQ(call(o, "Confirm", {Variant("Again?")}).toString(), QStringLiteral("Again?:no"));
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(Served, AnEventWithoutAHandlerIsPassedOver) {
    ObjectRef o = create();
    auto sink = std::make_shared<com::EventSink>(); // handles nothing
    com::connectEvents(o, sink);
    let(o, "Caption", Variant("own"));
    EXPECT_EQ(call(o, "Compose").toString(), QStringLiteral("own/0/False"));
}

TEST_F(Served, AClientThatDoesNotAnswerInTimeIsPassedOver) {
    ObjectRef o = create();
    int ticks = 0;
    auto sink = std::make_shared<com::EventSink>();
    sink->on("Tick", [&](VBool& answered) {
        ++ticks;
        answered = kTrue;
    });
    com::connectEvents(o, sink);
    call(o, "SetEventTimeout", {Variant(int32_t(300))});

    // Answered while this thread serves its events.
    call(o, "TickLater", {Variant(int32_t(0))});
    QElapsedTimer clock;
    clock.start();
    while (ticks == 0 && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(ticks, 1);
    EXPECT_EQ(get(o, "TickAnswered").toBool(), kTrue);

    // This thread busy past the time limit: the server goes on without the answer. The wait is
    // ten times the limit, so that a loaded machine still lets the server raise and give up.
    call(o, "TickLater", {Variant(int32_t(0))});
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    EXPECT_EQ(get(o, "Ticks").toLong(), 2);
    EXPECT_EQ(get(o, "TickAnswered").toBool(), kFalse);
    // The late call still reaches the handler, and its answer is dropped. It is served as this
    // thread next runs its events: the calls above may have had their answers before they ran any.
    clock.restart();
    while (ticks < 2 && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(ticks, 2);
}

TEST_F(Served, ObjectsPassBothWays) {
    ObjectRef o = create();
    let(o, "Caption", Variant("parent"));

    ObjectRef child = call(o, "Child").toObject();
    ASSERT_TRUE(child);
    EXPECT_EQ(get(child, "Caption").toString(), QStringLiteral("child of parent"));
    EXPECT_EQ(pidOf(child), pidOf(o));

    // Our object, called by the server; it calls the server again from inside that call.
    auto mine = std::make_shared<Echoer>();
    mine->server = child;
    let(child, "Count", Variant(int32_t(3)));
    EXPECT_EQ(call(o, "CallBack", {Variant(ObjectRef(mine)), Variant("Hello")}).toString(),
              QStringLiteral("Hello:parent:3"));

    // An object goes back to where it came from as itself.
    set(o, "Kept", mine);
    EXPECT_EQ(get(o, "Kept").toObject(), ObjectRef(mine));
    set(o, "Kept", child);
    EXPECT_EQ(get(o, "Kept").toObject(), child);
    set(o, "Kept", nullptr);
    EXPECT_TRUE(get(o, "Kept").isNothing());
    mine->server = nullptr;
}

TEST_F(Served, EachCreationGetsAProcessOfItsOwn) {
    ObjectRef a = create(), b = create();
    const int64_t pa = pidOf(a), pb = pidOf(b);
    EXPECT_NE(pa, pb);
    EXPECT_NE(pa, int64_t(::getpid()));
    // Each keeps its own state.
    let(a, "Caption", Variant("a"));
    let(b, "Caption", Variant("b"));
    EXPECT_EQ(get(a, "Caption").toString(), QStringLiteral("a"));
}

TEST_F(Served, TheServerEndsWhenItsObjectsAreReleased) {
    ObjectRef o = create();
    ObjectRef child = call(o, "Child").toObject();
    const int64_t pid = pidOf(o);
    o.reset();
    EXPECT_FALSE(waitForProcess(pid, 500) == WaitOutcome::Ended); // the child still holds it
    EXPECT_EQ(get(child, "Caption").toString(), QStringLiteral("child of "));
    child.reset();
    EXPECT_TRUE(ends(pid));
}

TEST_F(Served, AnOpenWindowKeepsTheServerUntilItCloses) {
    ObjectRef o = create();
    const int64_t pid = pidOf(o);
    // A window that closes while the object is held does not end the server.
    call(o, "ShowWindow", {Variant(int32_t(100))});
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(pidOf(o), pid);

    call(o, "ShowWindow", {Variant(int32_t(3000))});
    o.reset();
    EXPECT_TRUE(waitForProcess(pid, 300) == WaitOutcome::TimedOut);
    EXPECT_TRUE(ends(pid));
}

TEST_F(Served, TheServerEndsWhenItsClientIsKilled) {
    QProcess client;
    client.start(testsDir() + QStringLiteral("/rpc_test_client"), {QStringLiteral("RpcTestServer.Sample")});
    ASSERT_TRUE(client.waitForStarted());
    ASSERT_TRUE(client.waitForReadyRead(kEndWaitMs)) << client.readAllStandardError().toStdString();
    const int64_t pid = client.readLine().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(alive(pid));
    client.kill();
    client.waitForFinished();
    EXPECT_TRUE(ends(pid));
}

TEST_F(Served, CallsToAServerThatHasGoneFail) {
    ObjectRef killed = create(), ended = create();
    const int64_t pk = pidOf(killed), pe = pidOf(ended);
    ::kill(pid_t(pk), SIGKILL);
    call(ended, "EndLater", {Variant(int32_t(0))}); // the server ends itself while we hold it
    ASSERT_TRUE(ends(pk));
    ASSERT_TRUE(ends(pe));
    EXPECT_EQ(errorOf([&] { get(killed, "Caption"); }).number(), kServerUnavailable);
    EXPECT_EQ(errorOf([&] { get(ended, "Caption"); }).number(), kServerUnavailable);
}

TEST_F(Served, OtherConnectionsAreRefused) {
    ObjectRef o = create();
    auto* remote = dynamic_cast<rpc::detail::RemoteObject*>(o.get());
    ASSERT_TRUE(remote);
    const QString server = remote->peer()->remote(), path = remote->path();

    auto ask = [&](const QDBusConnection& conn, const QString& iface, const QString& member, const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createMethodCall(server, path, iface, member);
        m.setArguments(args);
        return rpctest::callAndWait(conn, m);
    };
    const QVariantList getCaption{QStringLiteral("Caption"), QVariant::fromValue(quint16(2)),
                                  QVariant::fromValue(rpc::WireList{})};

    const QString name = QStringLiteral("other-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        ASSERT_TRUE(other.isConnected());
        for (const auto& [iface, member, args] :
             {std::tuple{QStringLiteral("org.zvek.Rpc.Dispatch"), QStringLiteral("Invoke"), getCaption},
              std::tuple{QStringLiteral("org.zvek.Rpc.Dispatch"), QStringLiteral("Release"),
                         QVariantList{QVariant::fromValue(quint32(1))}},
              std::tuple{QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"),
                         QVariantList{}}}) {
            const QDBusMessage r = ask(other, iface, member, args);
            EXPECT_EQ(r.type(), QDBusMessage::ErrorMessage) << qPrintable(member);
            EXPECT_EQ(r.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")) << qPrintable(member);
        }
    }
    QDBusConnection::disconnectFromBus(name);

    // Our own connection reaches it, also without the runtime: the interface is plain D-Bus.
    let(o, "Caption", Variant("mine"));
    const QDBusMessage r = ask(QDBusConnection::sessionBus(), QStringLiteral("org.zvek.Rpc.Dispatch"),
                               QStringLiteral("Invoke"), getCaption);
    ASSERT_EQ(r.type(), QDBusMessage::ReplyMessage) << qPrintable(r.errorMessage());
    EXPECT_EQ(rpc::fromWire(qdbus_cast<rpc::WireValue>(r.arguments().at(0))).toString(), QStringLiteral("mine"));
    const QDBusMessage xml = ask(QDBusConnection::sessionBus(), QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                 QStringLiteral("Introspect"), {});
    EXPECT_TRUE(xml.arguments().value(0).toString().contains(QStringLiteral("org.zvek.Rpc.Dispatch")));
}

// The class's members and events as a typed D-Bus interface, as a host in another language sees
// them: introspection, D-Bus properties and methods whose arguments are tagged values.
TEST_F(Served, TheClassShowsAsATypedInterface) {
    ObjectRef o = create();
    auto* remote = dynamic_cast<rpc::detail::RemoteObject*>(o.get());
    ASSERT_TRUE(remote);
    const QString iface = QStringLiteral("org.zvek.RpcTestServer.Sample");
    auto ask = [&](const QString& in, const QString& member, const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createMethodCall(remote->peer()->remote(), remote->path(), in, member);
        m.setArguments(args);
        return rpctest::callAndWait(QDBusConnection::sessionBus(), m);
    };
    auto tagged = [](const Variant& v) { return QVariant::fromValue(rpc::toWire(v)); };
    auto value = [](const QVariant& v) { return rpc::fromWire(qdbus_cast<rpc::WireValue>(v)); };

    const QString xml = ask(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"), {})
                            .arguments()
                            .value(0)
                            .toString();
    for (const char* part :
         {"<interface name=\"org.zvek.RpcTestServer.Sample\">",
          "<property name=\"Caption\" type=\"(qv)\" access=\"readwrite\"/>",
          "<property name=\"Ticks\" type=\"(qv)\" access=\"read\"/>",
          "<property name=\"Kept\" type=\"(qv)\" access=\"readwrite\"/>", "<method name=\"Twice\">",
          "<arg name=\"n\" type=\"(qv)\" direction=\"out\"/>",
          "<interface name=\"org.zvek.RpcTestServer.Sample.Events\">", "<signal name=\"RequestData\">",
          "<annotation name=\"org.zvek.Rpc.ByReference\" value=\"text answer\"/>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(part))) << part;

    const QString props = QStringLiteral("org.freedesktop.DBus.Properties");
    QDBusMessage r =
        ask(props, QStringLiteral("Set"),
            {iface, QStringLiteral("Caption"), QVariant::fromValue(QDBusVariant(tagged(Variant("typed"))))});
    ASSERT_EQ(r.type(), QDBusMessage::ReplyMessage) << qPrintable(r.errorMessage());
    EXPECT_EQ(get(o, "Caption").toString(), QStringLiteral("typed"));
    r = ask(props, QStringLiteral("Get"), {iface, QStringLiteral("Caption")});
    EXPECT_EQ(value(r.arguments().value(0).value<QDBusVariant>().variant()).toString(), QStringLiteral("typed"));
    r = ask(props, QStringLiteral("GetAll"), {iface});
    const QVariantMap all = qdbus_cast<QVariantMap>(r.arguments().value(0));
    EXPECT_TRUE(all.contains(QStringLiteral("Caption")) && all.contains(QStringLiteral("Ticks")));

    r = ask(iface, QStringLiteral("Twice"), {tagged(Variant(int32_t(8)))});
    ASSERT_EQ(r.signature(), QStringLiteral("(qv)(qv)")) << qPrintable(r.errorMessage());
    EXPECT_EQ(value(r.arguments().at(0)).toLong(), 8);
    EXPECT_EQ(value(r.arguments().at(1)).toLong(), 16);

    const struct {
        QString in, member;
        QVariantList args;
        const char* error;
    } refused[] = {
        {props,
         QStringLiteral("Set"),
         {iface, QStringLiteral("Ticks"), QVariant::fromValue(QDBusVariant(tagged(Variant(int32_t(1)))))},
         "org.freedesktop.DBus.Error.PropertyReadOnly"},
        {props, QStringLiteral("Get"), {iface, QStringLiteral("Nope")}, "org.freedesktop.DBus.Error.UnknownProperty"},
        {props,
         QStringLiteral("Get"),
         {QStringLiteral("org.zvek.Other"), QStringLiteral("Caption")},
         "org.freedesktop.DBus.Error.UnknownInterface"},
        {props,
         QStringLiteral("Set"),
         {iface, QStringLiteral("Caption"), QVariant::fromValue(QDBusVariant(QStringLiteral("untagged")))},
         "org.freedesktop.DBus.Error.InvalidArgs"},
        {iface, QStringLiteral("Twice"), {QStringLiteral("untagged")}, "org.freedesktop.DBus.Error.InvalidArgs"},
        {iface, QStringLiteral("Fail"), {tagged(Variant(int32_t(2)))}, "org.zvek.Rpc.Error"},
        {iface, QStringLiteral("Caption"), {}, "org.freedesktop.DBus.Error.UnknownMethod"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.member.toStdString());
        EXPECT_EQ(ask(c.in, c.member, c.args).errorName().toStdString(), c.error);
    }
}

TEST_F(Served, CreationFailuresAreReported) {
    const AutoError broken = errorOf([] { create("RpcTestServer.Broken"); });
    EXPECT_EQ(broken.number(), kObjectBase + 77);
    EXPECT_EQ(broken.source(), QStringLiteral("RpcTestServer.Broken"));
    EXPECT_EQ(broken.description(), QStringLiteral("Cannot start"));

    // A program that is not there, or one that ends without serving.
    EXPECT_EQ(
        errorOf([] { rpc::createServerObject(QStringLiteral("/nonexistent/server"), QStringLiteral("X")); }).number(),
        kServerExecFailure);
    EXPECT_EQ(errorOf([] { rpc::createServerObject(QStringLiteral("/bin/true"), QStringLiteral("X")); }).number(),
              kServerExecFailure);
    // The server's own program, asked for a class it does not have.
    EXPECT_EQ(errorOf([] {
                  rpc::createServerObject(testsDir() + QStringLiteral("/rpc_test_server"), QStringLiteral("Nope"));
              }).number(),
              kServerExecFailure);
}

TEST_F(Served, StartedByAPersonItServesNothing) {
    QProcess p;
    p.start(testsDir() + QStringLiteral("/rpc_test_server"), {});
    ASSERT_TRUE(p.waitForFinished(kEndWaitMs));
    EXPECT_EQ(p.exitCode(), 0);
    // The start mode comes only from the runtime: made-up rendezvous arguments are refused.
    p.start(testsDir() + QStringLiteral("/rpc_test_server"), {QStringLiteral("--automation"), QStringLiteral("Sample"),
                                                              QStringLiteral("--rpc-client"), QStringLiteral("x")});
    ASSERT_TRUE(p.waitForFinished(kEndWaitMs));
    EXPECT_EQ(p.exitCode(), 1);
}

} // namespace
