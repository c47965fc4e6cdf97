/*
 * Tests startProgram and waitForProcess together: a detached start must pass every argument
 * unchanged and give zero when nothing can start, and a wait must time out on a running process,
 * see its end once it is killed, and fail for impossible, absent or foreign identifiers.
 */
#include <plat/shell/process.h>

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

// A script that writes each of its arguments on a line of `out`.
QString argumentRecorder(const QString& dir, const QString& out) {
    // The space in the script's own name checks that the program path is passed whole, not split.
    const QString path = dir + QStringLiteral("/record args.sh");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // printf writes each argument on a line of its own, so an empty argument gives an empty line;
    // the output path is wrapped in single quotes for the shell.
    QTextStream(&f) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << out << "'\n";
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return path;
}

QStringList linesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<missing>")};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    // For the five arguments the file ends "\"q\"\n\n", which splits into "\"q\"", "" and "";
    // dropping the last empty item leaves the empty fifth argument.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

TEST(StartProgram, PassesTheArgumentVectorUntouched) {
    const QString dir = testenv::freshDir();
    const QString out = dir + QStringLiteral("/args.txt");
    const QStringList args{QStringLiteral("one two"), QStringLiteral("$HOME"), QStringLiteral("; rm -rf x"),
                           QStringLiteral("\"q\""), QString()};
    const int64_t pid = plat::startProgram(argumentRecorder(dir, out), args);
    ASSERT_GT(pid, 0);
    // The output file is read only after the wait reports the script ended.
    ASSERT_EQ(plat::waitForProcess(pid, plat::kWaitForever), plat::WaitOutcome::Ended);
    EXPECT_EQ(linesOf(out), args);
}

TEST(StartProgram, GivesZeroWhenNothingCanBeStarted) {
    const QString dir = testenv::freshDir();
    EXPECT_EQ(plat::startProgram(dir + QStringLiteral("/missing"), {}), 0);
    EXPECT_EQ(plat::startProgram(QString(), {}), 0);
    QFile notProgram(dir + QStringLiteral("/plain.txt"));
    notProgram.open(QIODevice::WriteOnly);
    notProgram.close();
    EXPECT_EQ(plat::startProgram(notProgram.fileName(), {}), 0);
}

TEST(WaitForProcess, TimesOutThenSeesTheEnd) {
    const int64_t pid = plat::startProgram(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(plat::waitForProcess(pid, 50), plat::WaitOutcome::TimedOut);
    // A zero timeout polls once and still finds the sleeper running.
    EXPECT_EQ(plat::waitForProcess(pid, 0), plat::WaitOutcome::TimedOut);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    EXPECT_EQ(plat::waitForProcess(pid, plat::kWaitForever), plat::WaitOutcome::Ended);
}

TEST(WaitForProcess, FailsForNoProcess) {
    EXPECT_EQ(plat::waitForProcess(0, 0), plat::WaitOutcome::Failed);
    EXPECT_EQ(plat::waitForProcess(-5, 0), plat::WaitOutcome::Failed);
    // 2^40 is above INT_MAX, so it is refused before any descriptor is opened.
    EXPECT_EQ(plat::waitForProcess(int64_t(1) << 40, 0), plat::WaitOutcome::Failed);
    // An identifier that names no process: the highest free one below the kernel's limit.
    QFile maxFile(QStringLiteral("/proc/sys/kernel/pid_max"));
    ASSERT_TRUE(maxFile.open(QIODevice::ReadOnly));
    int64_t unused = maxFile.readAll().trimmed().toLongLong() - 1;
    while (unused > 1 && QDir(QStringLiteral("/proc/%1").arg(unused)).exists()) --unused;
    EXPECT_EQ(plat::waitForProcess(unused, 0), plat::WaitOutcome::Failed);
}

TEST(WaitForProcess, RefusesAnotherUsersProcess) {
    // Process 1 is refused only when it belongs to another user, so under root the case has
    // nothing to check.
    if (::getuid() == 0) GTEST_SKIP() << "every process belongs to root here";
    EXPECT_EQ(plat::waitForProcess(1, 0), plat::WaitOutcome::Failed);
}

} // namespace
