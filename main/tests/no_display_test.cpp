// Ormlet where no display answers (none set, one where no server answers, a frozen server, a
// Wayland display alone), started by the session bus for a host, by a host without a display, or
// by a person. Served, it answers what shows nothing and makes no window (nobody would see it),
// and ends once the host lets go; started by a person, it says why it cannot run and ends. Never a
// signal, never held by the display.
#include "comcall_run.h"
#include "no_display.h"
#include "private_bus.h"
#include "test_env.h"

#include <plat/shell/process.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

namespace {

using plat::CallKind;

QString buildDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")); }
QString program() { return buildDir() + QStringLiteral("/bin/Ormlet"); }

const QString kBusName = QStringLiteral("org.zvek.Ormlet");
constexpr uint32_t kEndMs = 30000;

class WithoutADisplay : public ::testing::Test {
protected:
    // Registered into this test's own store and service folder.
    static void SetUpTestSuite() {
        QProcess reg;
        reg.start(program(), {QStringLiteral("--regserver")});
        ASSERT_TRUE(reg.waitForFinished(20000));
        ASSERT_EQ(reg.exitCode(), 0) << reg.readAllStandardError().toStdString();
    }
};

TEST_F(WithoutADisplay, ServedByTheBusItAnswersWhatShowsNothing) {
    // A factory sees its bus go within a few seconds: they are waited for together, at the end.
    std::vector<int64_t> factories;
    for (const testdisplay::NoDisplay& c : testdisplay::noDisplays()) {
        SCOPED_TRACE(c.what);
        auto bus = std::make_unique<testbus::PrivateBus>(c.environment);
        ASSERT_TRUE(bus->running());
        testbus::ServedObject ormlets;
        const QDBusMessage created = bus->createObject(kBusName, QStringLiteral("Ormlets"), &ormlets);
        ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage)
            << created.errorName().toStdString() << ' ' << created.errorMessage().toStdString();
        const int64_t factory = bus->processOf(kBusName);
        const int64_t server = bus->processOf(ormlets.server);
        ASSERT_GT(server, 0);

        const QDBusMessage name = bus->invoke(ormlets, QStringLiteral("PlugNameVersion"), CallKind::Method);
        ASSERT_EQ(name.type(), QDBusMessage::ReplyMessage) << name.errorMessage().toStdString();
        EXPECT_TRUE(testbus::PrivateBus::result(name).toString().startsWith(QStringLiteral("Ormlet\t")));
        // The window cannot be made; as for any window that cannot be made, the host hears of no error.
        const QDBusMessage shown = bus->invoke(ormlets, QStringLiteral("ShowOrmletsDialog"), CallKind::Method);
        EXPECT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();

        // No window unseen keeps the server once the host lets go.
        EXPECT_EQ(bus->release(ormlets).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(plat::waitForProcess(server, kEndMs), plat::WaitOutcome::Ended);
        bus.reset();
        factories.push_back(factory);
    }
    // Each factory goes with its bus (or has gone already, idle).
    for (const int64_t factory : factories)
        EXPECT_NE(plat::waitForProcess(factory, kEndMs), plat::WaitOutcome::TimedOut);
}

// The README's host in Python hears what it hears where the window shows and is closed at once:
// the window that cannot be made is no error to it.
TEST_F(WithoutADisplay, AHostInPythonHearsTheEventsOfAShow) {
    for (const testdisplay::NoDisplay& c : testdisplay::noDisplays()) {
        SCOPED_TRACE(c.what);
        testbus::PrivateBus bus(c.environment);
        ASSERT_TRUE(bus.running());
        const QString folder = testenv::freshDir(QStringLiteral("pyhost"));
        QProcess py;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        py.setProcessEnvironment(env);
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QString::fromLocal8Bit(qgetenv("ORMLET_SOURCE_DIR")) + QStringLiteral("/main/tests/python_host.py"),
                  folder});
        ASSERT_TRUE(py.waitForFinished(60000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        EXPECT_EQ(py.readAllStandardOutput().toStdString(),
                  QStringLiteral("intruder refused org.freedesktop.DBus.Error.AccessDenied\n"
                                 "event RequestData All\n"
                                 "event CLoadingUnloading 1\n"
                                 "event CLoadingUnloading 0\n"
                                 "event SendingIcon %1/Ormicon.ico 0\n"
                                 "event CLoadingUnloading 0\n")
                      .arg(folder)
                      .toStdString());
    }
}

TEST_F(WithoutADisplay, StartedByAPersonItSaysWhyAndEnds) { testdisplay::expectEndsWithoutADisplay(program()); }

// The processes other than this one whose environment holds `line`.
std::vector<int64_t> processesWith(const QByteArray& line) {
    std::vector<int64_t> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int64_t pid = entry.toLongLong(&number);
        if (!number || pid == QCoreApplication::applicationPid()) continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(entry));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(line)) found.push_back(pid);
    }
    return found;
}

// A host without a display (a script over ssh) starts Ormlet for its object. The host's way of
// running without one stays its own: Ormlet makes its own check, makes no window nobody could see,
// and ends with the host. The host that waits for the window to close hears it close.
TEST_F(WithoutADisplay, StartedByAHostWithoutADisplayItDecidesForItself) {
    for (const testdisplay::NoDisplay& none : testdisplay::noDisplays()) {
        SCOPED_TRACE(none.what);
        // The host and what it starts carry a mark of this run.
        const QString run = QUuid::createUuid().toString(QUuid::Id128);
        QProcessEnvironment env = none.environment;
        env.insert(QStringLiteral("ORMLET_TEST_HOST"), run);
        const testenv::ComcallRun r =
            testenv::comcall({"Ormlet.Ormlets", "--events", "--call", "ShowOrmletsDialog", "--wait",
                              "CLoadingUnloading", "3", "--wait", "CLoadingUnloading", "5"},
                             env);
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), "event RequestData(s:\"All\")\n"
                                       "event CLoadingUnloading(ui1:1)\n"
                                       "event CLoadingUnloading(ui1:0)\n"
                                       "empty\n");
        EXPECT_TRUE(r.err.contains(QStringLiteral("Ormlet: the window cannot be shown: ") + none.told))
            << r.err.toStdString();
        // The host has ended: its server goes too (or has gone already).
        for (const int64_t server : processesWith("ORMLET_TEST_HOST=" + run.toLatin1())) {
            const plat::WaitOutcome outcome = plat::waitForProcess(server, kEndMs);
            EXPECT_EQ(outcome, plat::WaitOutcome::Ended) << "server " << server;
            if (outcome == plat::WaitOutcome::TimedOut) ::kill(pid_t(server), SIGKILL);
        }
    }
}

} // namespace
