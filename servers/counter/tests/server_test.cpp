// Numbrel with real processes: clients that answer their pings or not, markers that come and go
// with their servers, and counting by key.
#include "markerName.h"

#include <plat/com/com.h>
#include <plat/rpc/client.h>
#include <plat/shell/process.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

using namespace plat;

namespace {

// Every wait is bounded by this, generous for a loaded machine; none is an expectation of speed.
constexpr int kWaitMs = 20000;
// The key a client counts and marks under when no --key is given; defaultMarker builds its marker
// name from this key and a server's process id.
const QString kDefaultKey = QStringLiteral("ZVEK_APP_COUNTER");
// A 300 ms ping interval for the client, so several pings fall inside one test; without it the
// default interval of 60000 ms applies.
const QStringList kFastPings{QStringLiteral("--ms"), QStringLiteral("300")};

QString testsDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")) + QStringLiteral("/tests"); }

// Waits up to kWaitMs and counts any outcome but a timeout as ended; alive waits zero
// milliseconds, so a timeout there means the process is still running.
bool ends(int64_t pid) { return waitForProcess(pid, kWaitMs) != WaitOutcome::TimedOut; }
bool alive(int64_t pid) { return waitForProcess(pid, 0) == WaitOutcome::TimedOut; }

// Asks the session bus whether `busName` has an owner; value() blocks until the bus replies.
bool registered(const QString& busName) {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(busName).value();
}

// The markers of the server process `pid`, whatever their key.
int markersOf(int64_t pid) {
    // A marker name ends in ".p" and the process id, so for pid 4242 the suffix is ".p4242"; the
    // prefix check keeps out bus names that are not markers.
    const QString suffix = QStringLiteral(".p") + QString::number(pid);
    int n = 0;
    for (const QString& name : QDBusConnection::sessionBus().interface()->registeredServiceNames().value())
        if (name.startsWith(QString::fromLatin1(numbrel::kMarkerNamePrefix)) && name.endsWith(suffix)) ++n;
    return n;
}

// Runs this thread's events until `done` holds, or the bound passes.
bool waitUntil(const std::function<bool()>& done, int boundMs = kWaitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > boundMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

Variant call(const ObjectRef& o, const char* name, std::vector<Variant> args = {}) {
    return o->invoke(QString::fromUtf8(name), CallKind::Method, args);
}
// A property read takes no arguments; let passes the new value as the only argument.
Variant get(const ObjectRef& o, const char* name) {
    std::vector<Variant> none;
    return o->invoke(QString::fromUtf8(name), CallKind::PropertyGet, none);
}
void let(const ObjectRef& o, const char* name, const Variant& v) {
    std::vector<Variant> args{v};
    o->invoke(QString::fromUtf8(name), CallKind::PropertyLet, args);
}

// A numbrel_client process (see client/numbrel_client.cpp) and the server it created. Ends both
// when it goes: the client at the end of its input, the server when its client leaves.
class Client {
public:
    // The client's error output goes to the test's own, so its failures show in the test log.
    explicit Client(const QStringList& args) {
        proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc_.start(testsDir() + QStringLiteral("/numbrel_client"), args);
        // The first line the client prints is "server " and the server's pid; mid(7) drops those
        // seven characters. If no such line comes, the null string converts to 0 and started()
        // stays false.
        const QString first = waitForLine([](const QString& l) { return l.startsWith(QLatin1String("server ")); });
        server_ = first.mid(7).toLongLong();
        // With --no-start the client sends no StartMeUp, so no "started" line is waited for.
        if (!args.contains(QStringLiteral("--no-start"))) started_ = !waitForLine(QStringLiteral("started")).isNull();
    }
    // A stopped client could not read the end of its input, so it is resumed first. Closing the
    // write channel is what makes the client quit, and its server follows; kill is the fallback
    // when it does not quit in time.
    ~Client() {
        if (stopped_) ::kill(pid_t(proc_.processId()), SIGCONT);
        proc_.closeWriteChannel();
        if (!proc_.waitForFinished(kWaitMs)) proc_.kill();
        proc_.waitForFinished(kWaitMs);
        if (server_ > 0) {
            EXPECT_TRUE(ends(server_));
            // Gone from the bus as well, before the next test counts.
            EXPECT_TRUE(waitUntil([this] { return markersOf(server_) == 0; }));
        }
    }
    // Each Client owns a running process, so copying it would end that process twice.
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    int64_t server() const { return server_; }
    bool started() const { return server_ > 0 && started_; }

    // The first line from now on that `wanted` accepts; null when none comes in time.
    QString waitForLine(const std::function<bool(const QString&)>& wanted) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (proc_.canReadLine()) {
                const QString line = QString::fromUtf8(proc_.readLine()).trimmed();
                if (wanted(line)) return line;
            }
            const int left = kWaitMs - int(clock.elapsed());
            if (left <= 0 || !proc_.waitForReadyRead(left)) return {};
        }
    }
    QString waitForLine(const QString& exact) {
        return waitForLine([&](const QString& l) { return l == exact; });
    }
    void send(const QString& line) { proc_.write((line + QLatin1Char('\n')).toUtf8()); }
    // Sends a command and answers the number its reply line carries; -1 without one.
    int ask(const QString& command, const QString& replyPrefix) {
        send(command);
        const QString r = waitForLine([&](const QString& l) { return l.startsWith(replyPrefix + QLatin1Char(' ')); });
        return r.isNull() ? -1 : r.mid(replyPrefix.size() + 1).toInt();
    }
    int count() { return ask(QStringLiteral("count"), QStringLiteral("count")); }
    int pings() { return ask(QStringLiteral("pings"), QStringLiteral("pings")); }
    bool setKey(const QString& key) {
        send(QStringLiteral("key ") + key);
        return !waitForLine(QStringLiteral("key")).isNull();
    }

    // The client dies without reading its input to the end; waiting here means its server can
    // already see it gone.
    void killHard() {
        proc_.kill();
        proc_.waitForFinished(kWaitMs);
    }
    // SIGSTOP freezes the client so it answers no ping; stopped_ is set only when the signal was
    // sent, so the destructor resumes only a client it stopped.
    void stop() { stopped_ = ::kill(pid_t(proc_.processId()), SIGSTOP) == 0; }

private:
    QProcess proc_;
    int64_t server_ = 0;
    bool started_ = false;
    bool stopped_ = false;
};

QString defaultMarker(int64_t pid) { return numbrel::markerName(kDefaultKey, pid); }

class Numbrel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rpc::enableLocalServers(); }
};

// pingsTillEnd is the count the client reports once its server has ended. For example, with
// --stop-after 3 the client answers three pings and the fourth goes unanswered, so it reports 4.
TEST_F(Numbrel, PingsKeepTheAnsweringAndEndTheOthers) {
    const struct {
        const char* name;
        QStringList args;
        int pingsTillEnd; // -1: keeps running
    } cases[] = {
        {"answers by argument", {QStringLiteral("--mode"), QStringLiteral("answer")}, -1},
        {"answers by YesImStillActive", {QStringLiteral("--mode"), QStringLiteral("yes")}, -1},
        {"busy and silent", {QStringLiteral("--mode"), QStringLiteral("busy")}, -1},
        {"silent handler", {QStringLiteral("--mode"), QStringLiteral("silent")}, 1},
        {"no sink", {QStringLiteral("--mode"), QStringLiteral("nosink")}, 0},
        {"stops answering after 3 pings",
         {QStringLiteral("--mode"), QStringLiteral("yes"), QStringLiteral("--stop-after"), QStringLiteral("3")},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Client client(c.args + kFastPings);
        ASSERT_TRUE(client.started());
        const QString marker = defaultMarker(client.server());
        if (c.pingsTillEnd < 0) {
            // Five pings at 300 ms each show that the server survived several intervals without
            // being ended.
            ASSERT_FALSE(client.waitForLine(QStringLiteral("ping 5")).isNull());
            EXPECT_TRUE(alive(client.server()));
            EXPECT_TRUE(registered(marker));
        } else {
            ASSERT_TRUE(ends(client.server()));
            // Checked only after the server has ended, so it tells whether the marker was released
            // before the process went.
            EXPECT_FALSE(registered(marker)); // taken away before the end, not left to the bus
            EXPECT_EQ(client.pings(), c.pingsTillEnd);
        }
    }
}

// Zero and negative intervals read back as the 60000 ms default, while 1 and 300 are kept; the
// vell and the timer object keep the same rule.
TEST_F(Numbrel, AFreshObjectHasItsDefaults) {
    ObjectRef vell = com::createObject(QStringLiteral("Numbrel.clsVell"));
    EXPECT_EQ(get(vell, "ImBusy").toBool(), kFalse);
    EXPECT_EQ(get(vell, "StillActive").toBool(), kFalse);
    EXPECT_TRUE(get(vell, "KeyedIdName").toString().isEmpty());
    EXPECT_EQ(get(vell, "ProductName").toString(), QStringLiteral("Numbrel"));
    EXPECT_TRUE(call(vell, "PlugNameVersion").toString().startsWith(QStringLiteral("Numbrel\t")));
    EXPECT_NE(call(vell, "UsageInstance").toLong(), QCoreApplication::applicationPid());
    call(vell, "YesImStillActive");
    EXPECT_EQ(get(vell, "StillActive").toBool(), kTrue);

    ObjectRef timer = com::createObject(QStringLiteral("Numbrel.clsTimer"));
    for (const ObjectRef& o : {vell, timer}) {
        EXPECT_EQ(get(o, "Milliseconds").toLong(), 60000);
        for (const auto& [set, reads] : {std::pair{0, 60000}, {-5, 60000}, {1, 1}, {300, 300}}) {
            let(o, "Milliseconds", Variant(int32_t(set)));
            EXPECT_EQ(get(o, "Milliseconds").toLong(), reads) << set;
        }
    }
}

TEST_F(Numbrel, ClientsCountEachOtherUntilOneGoes) {
    Client a(kFastPings), b(kFastPings);
    ASSERT_TRUE(a.started() && b.started());
    // Both clients use the default key, so each counts its own marker and the other's.
    EXPECT_EQ(a.count(), 2);
    EXPECT_EQ(b.count(), 2);

    // A client killed: its server ends, and with it its marker.
    const int64_t gone = b.server();
    b.killHard();
    EXPECT_TRUE(ends(gone));
    // The marker is checked only after the server ends, because the bus drops the name a little
    // later; counting before that could still see 2.
    ASSERT_TRUE(waitUntil([&] { return !registered(defaultMarker(gone)); }));
    EXPECT_EQ(a.count(), 1);
}

// At 60000 ms no ping reaches either client, so the marker can go only because the killed server's
// bus connection closed.
TEST_F(Numbrel, AKilledServerIsNotCountedAnyMore) {
    // At the default interval no ping comes during the test: the bus alone drops the marker.
    Client a({}), b({});
    ASSERT_TRUE(a.started() && b.started());
    EXPECT_EQ(a.count(), 2);
    ::kill(pid_t(b.server()), SIGKILL);
    EXPECT_TRUE(ends(b.server()));
    ASSERT_TRUE(waitUntil([&] { return !registered(defaultMarker(b.server())); }));
    EXPECT_EQ(a.count(), 1);
}

TEST_F(Numbrel, AClientThatHangsIsGivenUpAfterThePingTimeOut) {
    Client a(kFastPings);
    ASSERT_TRUE(a.started());
    // A frozen client answers no ping, so its server ends; the destructor then resumes the client.
    a.stop();
    EXPECT_TRUE(ends(a.server()));
    EXPECT_FALSE(registered(defaultMarker(a.server())));
}

// The count is a prefix match of the key against the markers: "Other" is a prefix of "Other_2" and
// counts 1, "ZVEK" counts only the default client's marker, and the empty key counts both markers.
TEST_F(Numbrel, TheKeyNameDecidesWhatIsCounted) {
    Client counter(kFastPings); // the default key
    Client other(kFastPings + QStringList{QStringLiteral("--key"), QStringLiteral("Other_2")});
    ASSERT_TRUE(counter.started() && other.started());
    const QString otherMarker = numbrel::markerName(QStringLiteral("Other_2"), other.server());
    EXPECT_TRUE(registered(otherMarker));

    // Set after StartMeUp: the marker stays as it was made, the count follows the new key.
    const struct {
        QString key;
        int count;
    } cases[] = {
        {QStringLiteral("Other_2"), 1},
        {QStringLiteral("Other"), 1},
        {QStringLiteral("other"), 0}, // case counts
        {QStringLiteral("Other_2_"), 0},
        {QStringLiteral("ZVEK"), 1},
        {QStringLiteral("ZVEK_APP_COUNTER"), 1},
        {QStringLiteral("ZVEK_APP_COUNTER_"), 0}, // longer than the marker's key
        {QString(), 2},                           // every marker
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        ASSERT_TRUE(other.setKey(c.key));
        EXPECT_EQ(other.count(), c.count);
    }
    EXPECT_TRUE(registered(otherMarker));
    EXPECT_EQ(markersOf(other.server()), 1);

    // An object that never started counts as well; an empty key counts every marker.
    ObjectRef looker = com::createObject(QStringLiteral("Numbrel.clsVell"));
    EXPECT_EQ(call(looker, "UsageCount").toLong(), 2);
    let(looker, "KeyedIdName", Variant("ZVEK"));
    EXPECT_EQ(call(looker, "UsageCount").toLong(), 1);
}

// The second StartMeUp must neither add a marker nor stop the pings: ping 5 still comes, and only
// one marker exists.
TEST_F(Numbrel, ASecondStartMeUpKeepsPingingWithOneMarker) {
    Client a(kFastPings);
    ASSERT_TRUE(a.started());
    ASSERT_FALSE(a.waitForLine(QStringLiteral("ping 2")).isNull());
    a.send(QStringLiteral("start"));
    ASSERT_FALSE(a.waitForLine(QStringLiteral("started")).isNull());
    EXPECT_FALSE(a.waitForLine(QStringLiteral("ping 5")).isNull());
    EXPECT_EQ(markersOf(a.server()), 1);
    EXPECT_TRUE(registered(defaultMarker(a.server())));
}

TEST_F(Numbrel, AKeyTooLongForANameMakesNoMarkerUntilAShorterOne) {
    // 201 characters escape to more than 200, so markerName gives no name and the server registers
    // nothing.
    const QString longKey(201, QLatin1Char('x'));
    Client a(kFastPings + QStringList{QStringLiteral("--key"), longKey});
    ASSERT_TRUE(a.started());
    EXPECT_EQ(markersOf(a.server()), 0);
    // The only marker-less server is this client's own, so with its key nothing is counted; pings
    // still reach it and the server stays alive.
    EXPECT_EQ(a.count(), 0); // not counted, and still pinged
    ASSERT_FALSE(a.waitForLine(QStringLiteral("ping 1")).isNull());
    EXPECT_TRUE(alive(a.server()));

    ASSERT_TRUE(a.setKey(QStringLiteral("Short")));
    a.send(QStringLiteral("start"));
    ASSERT_FALSE(a.waitForLine(QStringLiteral("started")).isNull());
    EXPECT_TRUE(registered(numbrel::markerName(QStringLiteral("Short"), a.server())));
    EXPECT_EQ(a.count(), 1);
}

TEST_F(Numbrel, AClientsOwnTimerTicksUntilStopped) {
    ObjectRef timer = com::createObject(QStringLiteral("Numbrel.clsTimer"));
    int ticks = 0;
    auto sink = std::make_shared<com::EventSink>();
    sink->on(QStringLiteral("TimerTicked"), [&] { ++ticks; });
    com::connectEvents(timer, sink);
    let(timer, "Milliseconds", Variant(int32_t(300)));
    // CreateTiming returns a nonzero id while a timer runs; a second call returns the same id,
    // because the process has only one timer.
    const int32_t id = call(timer, "CreateTiming").toLong();
    EXPECT_NE(id, 0);
    EXPECT_EQ(call(timer, "CreateTiming").toLong(), id); // one timer per process
    ASSERT_TRUE(waitUntil([&] { return ticks >= 2; }));

    EXPECT_EQ(call(timer, "StopTiming").toLong(), 0);
    const int atStop = ticks;
    // An always-false condition just runs events for 1500 ms, five intervals of 300 ms; its false
    // result is expected and ignored.
    waitUntil([] { return false; }, 1500); // five intervals: no tick comes any more
    EXPECT_EQ(ticks, atStop);

    // After StopTiming a new CreateTiming starts the timer again, so ticks resume.
    EXPECT_NE(call(timer, "CreateTiming").toLong(), 0);
    EXPECT_TRUE(waitUntil([&] { return ticks > atStop; }));
}

} // namespace
