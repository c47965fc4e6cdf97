// A host program in Python drives Ormlet through the bus alone: the program registers itself,
// the bus starts its factory, and the host's object lives in a process of its own.
#include "test_env.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString buildDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")); }
QString sourceDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_SOURCE_DIR")); }

TEST(PythonHost, DrivesTheWindowAndReceivesItsEvents) {
    QProcess reg;
    reg.start(buildDir() + QStringLiteral("/bin/Ormlet"), {QStringLiteral("--regserver")});
    ASSERT_TRUE(reg.waitForFinished(20000));
    ASSERT_EQ(reg.exitCode(), 0) << reg.readAllStandardError().toStdString();

    // A bus of our own: its session configuration reads the service files of $XDG_DATA_HOME.
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon.waitForReadyRead(20000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();

    const QString folder = testenv::freshDir(QStringLiteral("pyhost"));
    QProcess py;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    py.setProcessEnvironment(env);
    py.start(QStringLiteral("/usr/bin/python3"), {sourceDir() + QStringLiteral("/main/tests/python_host.py"), folder});
    const bool finished = py.waitForFinished(60000);
    daemon.terminate();
    daemon.waitForFinished();
    ASSERT_TRUE(finished);
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QString icon = folder + QStringLiteral("/Ormicon.ico");
    EXPECT_EQ(py.readAllStandardOutput().toStdString(),
              QStringLiteral("intruder refused org.freedesktop.DBus.Error.AccessDenied\n"
                             "event RequestData All\n"
                             "event CLoadingUnloading 1\n"
                             "event SendingIcon %1 0\n"
                             "event CLoadingUnloading 0\n")
                  .arg(icon)
                  .toStdString());
    EXPECT_TRUE(QFile::exists(icon));
}

} // namespace
