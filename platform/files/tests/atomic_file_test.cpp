/*
 * Tests FileLock, replaceFileContents and readFileContents from the outside: the resulting file
 * modes, read failures, a lock blocking a second holder in another thread, the permissions of the
 * ".<name>.lock" file beside the target, and refusal when that lock file is a link or belongs to
 * someone else. Each test works in its own fresh folder from testenv.
 */
#include <plat/files/atomic_file.h>

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(AtomicFile, NewFilesFollowTheUmaskOldOnesKeepTheirMode) {
    const QString dir = testenv::freshDir();
    // With umask 027 a newly written file must come out 0640. The old umask is restored straight
    // after the block so later tests are unaffected.
    const mode_t saved = ::umask(027);
    {
        plat::FileLock lock(dir + QStringLiteral("/new.txt"));
        ASSERT_TRUE(lock.isLocked());
        EXPECT_TRUE(plat::replaceFileContents(lock, "one"));
    }
    ::umask(saved);
    EXPECT_EQ(modeOf(dir + QStringLiteral("/new.txt")), 0640u);

    // An existing file's mode, here 0604, must survive a replacement of its contents.
    ASSERT_EQ(::chmod(QFile::encodeName(dir + QStringLiteral("/new.txt")).constData(), 0604), 0);
    plat::FileLock lock(dir + QStringLiteral("/new.txt"));
    EXPECT_TRUE(plat::replaceFileContents(lock, "two"));
    EXPECT_EQ(modeOf(dir + QStringLiteral("/new.txt")), 0604u);
    QByteArray contents;
    EXPECT_TRUE(plat::readFileContents(dir + QStringLiteral("/new.txt"), contents));
    EXPECT_EQ(contents, QByteArray("two"));
}

TEST(AtomicFile, ReadingFailsForWhatIsNotAFile) {
    const QString dir = testenv::freshDir();
    // Reading a folder fails and also empties the output, so the caller never keeps the old
    // "stale" bytes.
    QByteArray contents = "stale";
    EXPECT_FALSE(plat::readFileContents(dir, contents));
    EXPECT_TRUE(contents.isEmpty());
    EXPECT_FALSE(plat::readFileContents(dir + QStringLiteral("/missing"), contents));
}

TEST(AtomicFile, TheLockShutsOutOtherHoldersUntilReleased) {
    const QString file = testenv::freshDir() + QStringLiteral("/f");
    auto first = std::make_unique<plat::FileLock>(file);
    ASSERT_TRUE(first->isLocked());
    std::atomic<bool> had{false};
    std::thread other([&] {
        plat::FileLock second(file);
        had = second.isLocked();
    });
    // After 100 ms the thread should still be blocked in the FileLock constructor. Resetting first
    // releases the lock, and after join the second lock must have succeeded.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(had.load()); // still waiting
    first.reset();
    other.join();
    EXPECT_TRUE(had.load());
}

TEST(AtomicFile, TheLockFileIsTheUsersAlone) {
    const QString dir = testenv::freshDir();
    {
        plat::FileLock lock(dir + QStringLiteral("/f"));
        ASSERT_TRUE(lock.isLocked());
    }
    // The lock file for "f" is ".f.lock" in the same folder and must be readable and writable by
    // the owner only.
    EXPECT_EQ(QFileInfo(dir + QStringLiteral("/.f.lock")).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST(AtomicFile, ALockFileThatIsALinkOrSomeoneElsesIsRefusedWithAReason) {
    const QString dir = testenv::freshDir();
    const QString target = dir + QStringLiteral("/elsewhere");
    QFile(target).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(target, dir + QStringLiteral("/.linked.lock")));
    QFile(dir + QStringLiteral("/.foreign.lock")).open(QIODevice::WriteOnly);
    // Root may give the file away; anyone else finds it is theirs and skips that case.
    const bool foreign =
        ::chown(QFile::encodeName(dir + QStringLiteral("/.foreign.lock")).constData(), 65534, 65534) == 0;
    for (const char* name : {"linked", "foreign"}) {
        // Without that privilege the "foreign" case is skipped, because its lock file still
        // belongs to us.
        if (!foreign && name[0] == 'f') continue;
        SCOPED_TRACE(name);
        plat::FileLock lock(dir + u'/' + QLatin1String(name));
        EXPECT_FALSE(lock.isLocked());
        EXPECT_FALSE(lock.error().isEmpty());
        EXPECT_FALSE(plat::replaceFileContents(lock, "x"));
    }
}

TEST(AtomicFile, NoLockNoWrite) {
    // The parent folder is missing, so the lock cannot be taken and nothing may be written.
    plat::FileLock lock(testenv::freshDir() + QStringLiteral("/missing/f"));
    EXPECT_FALSE(lock.isLocked());
    EXPECT_FALSE(plat::replaceFileContents(lock, "x"));
}

} // namespace
