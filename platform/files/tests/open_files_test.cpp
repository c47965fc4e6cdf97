/*
 * Tests isOpenForWritingElsewhere against real child processes. Holder starts a shell that opens
 * the file on descriptor 3 with a given redirection, creates a "ready" marker and then sleeps, so
 * the test knows the descriptor is open before it checks. Ending a Holder kills the child.
 */
#include <plat/files/open_files.h>

#include "test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A child process that opens `path` with the shell redirection `redirect` and keeps it open.
class Holder {
public:
    Holder(const QString& path, const char* redirect, const QString& dir) {
        const QString ready = dir + QStringLiteral("/ready");
        // A marker left by an earlier Holder in the same folder would end the wait too early.
        QFile::remove(ready);
        process_.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("exec 3%1\"$1\"; : > \"$2\"; exec sleep 60").arg(QLatin1String(redirect)),
                        QStringLiteral("sh"), path, ready});
        process_.waitForStarted();
        while (!QFileInfo::exists(ready) && process_.state() == QProcess::Running) QThread::msleep(5);
    }
    ~Holder() { end(); }
    void end() {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

TEST(OpenFiles, SeesAnotherProcessWriting) {
    const QString dir = testenv::freshDir();
    const QString file = dir + QStringLiteral("/held.txt");
    touch(file);
    EXPECT_FALSE(plat::isOpenForWritingElsewhere(file));
    {
        Holder writer(file, ">>", dir);
        EXPECT_TRUE(plat::isOpenForWritingElsewhere(file));
        // The same file under another name is the same file.
        const QString link = dir + QStringLiteral("/other-name.txt");
        // A hard link shares the inode, so the open descriptor is found through either name.
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
        EXPECT_TRUE(plat::isOpenForWritingElsewhere(link));
        writer.end();
        EXPECT_FALSE(plat::isOpenForWritingElsewhere(file));
    }
    {
        Holder readWrite(file, "<>", dir);
        EXPECT_TRUE(plat::isOpenForWritingElsewhere(file));
    }
}

TEST(OpenFiles, ReadersAndOurselvesDoNotCount) {
    const QString dir = testenv::freshDir();
    const QString file = dir + QStringLiteral("/read.txt");
    touch(file);
    Holder reader(file, "<", dir);
    EXPECT_FALSE(plat::isOpenForWritingElsewhere(file));
    QFile mine(file);
    ASSERT_TRUE(mine.open(QIODevice::ReadWrite));
    // Our own read-write handle is ignored; only other processes count.
    EXPECT_FALSE(plat::isOpenForWritingElsewhere(file));
}

TEST(OpenFiles, OnlyExistingFilesCanBeHeld) {
    const QString dir = testenv::freshDir();
    EXPECT_FALSE(plat::isOpenForWritingElsewhere(dir));
    EXPECT_FALSE(plat::isOpenForWritingElsewhere(dir + QStringLiteral("/missing")));
    EXPECT_FALSE(plat::isOpenForWritingElsewhere(QString()));
}

} // namespace
