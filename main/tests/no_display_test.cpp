// Ormlet where no display answers, started by the session bus for a host or by a person. Served,
// it answers what shows nothing and makes no window (nobody would see it), and ends once the host
// lets go; started by a person, it says why it cannot run and ends. Never a signal.
#include "private_bus.h"
#include "test_env.h"

#include <plat/shell/process.h>

#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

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
    for (const testbus::NoDisplay& c : testbus::noDisplays()) {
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
        // The factory goes with the bus (or has gone already, idle).
        bus.reset();
        EXPECT_NE(plat::waitForProcess(factory, kEndMs), plat::WaitOutcome::TimedOut);
    }
}

// The README's host in Python hears what it hears where the window shows: the window that cannot
// be made is no error to it.
TEST_F(WithoutADisplay, AHostInPythonHearsTheEventsOfAShow) {
    for (const testbus::NoDisplay& c : testbus::noDisplays()) {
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
                                 "event SendingIcon %1/Ormicon.ico 0\n"
                                 "event CLoadingUnloading 0\n")
                      .arg(folder)
                      .toStdString());
    }
}

TEST_F(WithoutADisplay, StartedByAPersonItSaysWhyAndEnds) {
    for (const testbus::NoDisplay& c : testbus::noDisplays()) {
        SCOPED_TRACE(c.what);
        QProcess ormlet;
        ormlet.setProcessEnvironment(c.environment);
        ormlet.start(program(), {});
        ASSERT_TRUE(ormlet.waitForFinished(30000));
        EXPECT_EQ(ormlet.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ormlet.exitCode(), 1);
        const QString said = QString::fromLocal8Bit(ormlet.readAllStandardError());
        EXPECT_TRUE(said.contains(QStringLiteral("no display"))) << said.toStdString();
        EXPECT_TRUE(said.contains(c.display.isNull() ? QStringLiteral("DISPLAY is not set") : c.display))
            << said.toStdString();
    }
}

} // namespace
