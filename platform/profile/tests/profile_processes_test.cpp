/*
 * Runs the separate writer program named by PROFILE_WRITER in child processes to check profile
 * writes across processes. A writer killed mid-write or at a random moment must leave one whole
 * version of the file. Two writers adding keys at once must lose none. A lock held by another
 * process must make a write fail after a bounded wait. Expected builds in-process the only two
 * contents a killed writer may leave, and checkNextWriteWorks confirms the file stays usable
 * afterwards. The writer's mode arguments and its output words are what these tests start and wait
 * on.
 */
#include <plat/files/files.h>
#include <plat/profile/profile.h>

#include "profile_test_util.h"
#include "test_env.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using profiletest::readBytes;
using profiletest::writeBytes;

const QString kWriter = QStringLiteral(PROFILE_WRITER);

// A value of 1 << 20 characters, large enough that a kill can land while it is being written.
constexpr int kSize = 1 << 20;
// The file each test starts from; whatever a writer does, its Setup keys must stay readable.
const QByteArray kStart = "; settings\n[Setup]\nk1=v1\nk2=v2\n";

// The two contents the file may hold once a writer has written at least once: the key's
// value is all "a"s or all "b"s, and nothing else in the file changes.
struct Expected {
    QByteArray withA, withB;
    // Each expected file is made by one real write of the value into a copy of kStart, so the
    // comparison uses the library's own output bytes.
    explicit Expected(const QString& dir) {
        QByteArray* out[2] = {&withA, &withB};
        for (int i = 0; i < 2; ++i) {
            const QString copy = dir + QStringLiteral("/expected%1.ini").arg(i);
            writeBytes(copy, kStart);
            plat::writePrivateProfileString(QStringLiteral("Data"), QStringLiteral("blob"),
                                            QString(kSize, i ? u'b' : u'a'), copy);
            *out[i] = readBytes(copy);
        }
    }
};

void checkNextWriteWorks(const QString& dir, const QString& file) {
    EXPECT_TRUE(
        plat::writePrivateProfileString(QStringLiteral("Setup"), QStringLiteral("k3"), QStringLiteral("v3"), file));
    EXPECT_EQ(plat::readProfileString(QStringLiteral("Setup"), QStringLiteral("k1"), QString(), file),
              QStringLiteral("v1"));
    EXPECT_EQ(plat::readProfileString(QStringLiteral("Setup"), QStringLiteral("k3"), QString(), file),
              QStringLiteral("v3"));
    // No file named .crash.ini.new may remain in the folder once the next write has gone through.
    EXPECT_FALSE(plat::pathExists(dir + QStringLiteral("/.crash.ini.new")));
}

// A writer stopped half-way through putting the new bytes down, then killed.
TEST(ProfileProcesses, WriterKilledMidWriteLeavesTheOldFile) {
    const QString dir = testenv::freshDir();
    const QString file = dir + QStringLiteral("/crash.ini");
    const Expected expected(dir);
    writeBytes(file, kStart);

    QProcess writer;
    writer.start(kWriter, {QStringLiteral("stall"), file, QString::number(kSize)});
    ASSERT_TRUE(writer.waitForStarted());
    QByteArray said;
    while (!said.contains("stalled") && writer.waitForReadyRead(60000)) said += writer.readAll();
    ASSERT_TRUE(said.contains("stalled")) << said.constData();
    ::kill(pid_t(writer.processId()), SIGKILL);
    writer.waitForFinished();
    // The file must equal the all-b version byte for byte, not kStart and not a partial write.
    EXPECT_TRUE(readBytes(file) == expected.withB); // the last whole write
    checkNextWriteWorks(dir, file);
}

// A writer killed at any moment.
TEST(ProfileProcesses, KilledWriterNeverTearsTheFile) {
    const QString dir = testenv::freshDir();
    const QString file = dir + QStringLiteral("/crash.ini");
    const Expected expected(dir);
    writeBytes(file, kStart);

    // Twelve rounds on the same file; each starts from whatever the round before left, which must
    // itself be one of the two contents.
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.start(kWriter, {QStringLiteral("flip"), file, QString::number(kSize)});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_TRUE(writer.waitForReadyRead(60000)) << "round " << round;
        // A random pause of up to just under 30,000 microseconds after the writer's first output,
        // so each kill lands at a different point of its work.
        QThread::usleep(QRandomGenerator::global()->bounded(30000));
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished();
        const QByteArray now = readBytes(file);
        EXPECT_TRUE(now == expected.withA || now == expected.withB)
            << "round " << round << ": " << now.size() << " bytes";
    }
    checkNextWriteWorks(dir, file);
}

TEST(ProfileProcesses, ConcurrentWritersLoseNoKey) {
    const QString file = testenv::freshDir() + QStringLiteral("/shared.ini");
    constexpr int kCount = 150;
    // Both writers start at once on a file that does not yet exist yet, each adding kCount keys
    // under its own prefix.
    QProcess first, second;
    first.start(kWriter, {QStringLiteral("keys"), file, QStringLiteral("p"), QString::number(kCount)});
    second.start(kWriter, {QStringLiteral("keys"), file, QStringLiteral("q"), QString::number(kCount)});
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);

    // 2 * kCount keys in Shared means neither process's rewrite dropped a key the other had just
    // written.
    EXPECT_EQ(plat::profileKeyNames(QStringLiteral("Shared"), file).size(), 2 * kCount);
    for (int i = 1; i <= kCount; ++i) {
        for (const char* prefix : {"p", "q"}) {
            // Each key p1 to p150 and q1 to q150 must hold its own number as its value.
            EXPECT_EQ(plat::readProfileString(QStringLiteral("Shared"), QLatin1String(prefix) + QString::number(i),
                                              QString(), file),
                      QString::number(i))
                << prefix << i;
        }
    }
}

// A process that holds the lock and never lets go holds a writer back only for a while: the
// write then fails, and once the holder is gone writes work again.
TEST(ProfileProcesses, AHeldLockFailsTheWriteAfterABoundedWait) {
    const QString file = testenv::freshDir() + QStringLiteral("/held.ini");
    writeBytes(file, kStart);
    QProcess holder;
    holder.start(kWriter, {QStringLiteral("hold"), file});
    ASSERT_TRUE(holder.waitForStarted());
    QByteArray said;
    while (!said.contains("held") && holder.waitForReadyRead(30000)) said += holder.readAll();
    ASSERT_TRUE(said.contains("held")) << said.constData();

    QProcess writer;
    writer.start(kWriter, {QStringLiteral("keys"), file, QStringLiteral("p"), QStringLiteral("1")});
    const bool ended = writer.waitForFinished(30000);
    // Killed if it has not ended within 30 seconds, so a writer stuck on the lock cannot hang the
    // test.
    if (!ended) writer.kill();
    EXPECT_TRUE(ended) << "the writer still waits for the lock";
    // Exit code 2 with lock on standard error is how the writer reports giving up, and the file
    // must still hold kStart.
    EXPECT_EQ(writer.exitCode(), 2);
    EXPECT_TRUE(writer.readAllStandardError().contains("lock"));
    EXPECT_EQ(readBytes(file), kStart);

    ::kill(pid_t(holder.processId()), SIGKILL);
    holder.waitForFinished();
    // The same QProcess is started again once the holder is killed; the same one-key write must
    // now succeed.
    writer.start(kWriter, {QStringLiteral("keys"), file, QStringLiteral("p"), QStringLiteral("1")});
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(writer.exitCode(), 0);
}

} // namespace
