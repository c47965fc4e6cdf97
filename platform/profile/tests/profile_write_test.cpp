/*
 * Checks how the profile writer changes a file. A table of before and after bytes shows that one
 * call updates, adds or deletes only the lines it must, keeping layout, line endings, comments and
 * unreadable bytes, and that names or values able to break the line structure are refused. Further
 * tests cover when a file is created, read-only files, a FIFO, bare names, symlinks and file mode,
 * a leftover temporary file, repeated writes and concurrent threads. ProfileBatch tests show
 * writes held under one lock until the batch ends. The last test shows reads noticing any
 * replacement or rewrite of the file.
 */
#include <plat/files/atomic_file.h>
#include <plat/files/files.h>
#include <plat/profile/profile.h>

#include "profile_test_util.h"
#include "test_env.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

using profiletest::readBytes;
using profiletest::text;
using profiletest::writeBytes;

// One row of the table: the file's bytes before the call, the three arguments as UTF-8, the
// expected return value and the exact bytes afterwards.
struct WriteCase {
    const char* what;
    QByteArray before;
    const char* section; // nullptr: the null text
    const char* key;
    const char* value;
    bool result;
    QByteArray after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

// Comparing whole byte arrays means any extra change fails the case even when the value is right,
// such as a rewritten line ending or a lost comment.
TEST_P(ProfileWrite, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    const QString file = testenv::freshDir(QStringLiteral("w")) + QStringLiteral("/t.ini");
    writeBytes(file, c.before);
    EXPECT_EQ(plat::writePrivateProfileString(text(c.section), text(c.key), text(c.value), file), c.result);
    EXPECT_EQ(readBytes(file), c.after);
}

// A new key goes after the last key of the section's first block, ahead of blank or comment lines
// leading to the next section. A new section is appended after one blank line unless the file
// already ends with one or is empty. Line endings near the edit are reused. A null value deletes
// every case-insensitive copy of the key. A null key deletes every block of the section, comments
// inside included. Refused input returns false and leaves the bytes as they were.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileWrite,
    ::testing::Values(
        WriteCase{"update keeps spelling and layout", "[Main]\nAlpha = 1\nbeta=2\n", "main", "ALPHA", "5", true,
                  "[Main]\nAlpha = 5\nbeta=2\n"},
        WriteCase{"new key after the section's last key", "[A]\nx=1\n\n; about B\n[B]\ny=2\n", "a", "z", "3", true,
                  "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\n"},
        WriteCase{"new key in an empty section", "[A]\n[B]\n", "A", "k", "v", true, "[A]\nk=v\n[B]\n"},
        WriteCase{"new key goes to the first block", "[A]\nx=1\n[B]\n[a]\ny=2\n", "A", "k", "v", true,
                  "[A]\nx=1\nk=v\n[B]\n[a]\ny=2\n"},
        WriteCase{"new section at the end", "[A]\nx=1\n", "B", "k", "v", true, "[A]\nx=1\n\n[B]\nk=v\n"},
        WriteCase{"new section after a blank line", "[A]\nx=1\n\n", "B", "k", "v", true, "[A]\nx=1\n\n[B]\nk=v\n"},
        WriteCase{"new section in an empty file", "", "B", "k", "v", true, "[B]\nk=v\n"},
        WriteCase{"empty section name", "", "", "k", "v", true, "[]\nk=v\n"},
        WriteCase{"last line without line end", "[A]\nx=1", "A", "y", "2", true, "[A]\nx=1\ny=2\n"},
        WriteCase{"CRLF file stays CRLF", "[A]\r\nx=1\r\n", "A", "y", "2", true, "[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"CRLF new section", "[A]\r\nx=1\r\n", "B", "k", "v", true, "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        WriteCase{"CR file: a value changes in its line", "[A]\rx=1\r[B]\ry=2\r", "B", "y", "5", true,
                  "[A]\rx=1\r[B]\ry=5\r"},
        WriteCase{"CR file: a new key joins its section", "[A]\rx=1\r\r[B]\ry=2\r", "A", "z", "3", true,
                  "[A]\rx=1\rz=3\r\r[B]\ry=2\r"},
        WriteCase{"CR file: a new section at the end", "[A]\rx=1\r", "B", "k", "v", true, "[A]\rx=1\r\r[B]\rk=v\r"},
        WriteCase{"CR file: a deleted key takes its line end", "[A]\rx=1\ry=2\r", "A", "x", nullptr, true,
                  "[A]\ry=2\r"},
        WriteCase{"mixed line ends kept", "[A]\r\nx=1\ry=2\nz=3", "A", "y", "5", true, "[A]\r\nx=1\ry=5\nz=3"},
        WriteCase{"null value deletes every copy of the key", "[A]\nx=1\ny=2\nX=3\n", "A", "x", nullptr, true,
                  "[A]\ny=2\n"},
        WriteCase{"null key deletes the section", "[A]\nx=1\n; a\n[B]\ny=2\n[a]\nz=3\n", "a", nullptr, "ignored", true,
                  "[B]\ny=2\n"},
        WriteCase{"empty value writes the key bare", "[A]\nx=1\n", "A", "x", "", true, "[A]\nx=\n"},
        WriteCase{"value written as given", "[A]\n", "A", "q", " \"q\" ", true, "[A]\nq= \"q\" \n"},
        WriteCase{"comments and stray text kept", "; top\nstray\n[A]\n; note\nx=1\n", "A", "x", "2", true,
                  "; top\nstray\n[A]\n; note\nx=2\n"},
        WriteCase{"bad bytes kept", "[A]\nbad=\xFF\nx=1\n[\xFE]\ny=1\n", "A", "x", "2", true,
                  "[A]\nbad=\xFF\nx=2\n[\xFE]\ny=1\n"},
        WriteCase{"byte order mark kept", "\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2", true, "\xEF\xBB\xBF[A]\nx=2\n"},
        WriteCase{"key line without = gets its value", "[A]\nflag  \n", "A", "FLAG", "1", true, "[A]\nflag=1\n"},
        WriteCase{"same value: nothing to do", "[A]\nx = 1\n", "A", "x", "1", true, "[A]\nx = 1\n"},
        WriteCase{"deleting a missing key", "[A]\nx=1\n", "A", "y", nullptr, true, "[A]\nx=1\n"},
        WriteCase{"deleting a missing section", "[A]\nx=1\n", "B", nullptr, nullptr, true, "[A]\nx=1\n"},
        WriteCase{"new key keeps the caller's spelling", "[Main]\n", "MAIN", "NewKey", "v", true, "[Main]\nNewKey=v\n"},
        WriteCase{"names are trimmed", "[A]\nx=1\n", " A ", " x ", "2", true, "[A]\nx=2\n"},
        WriteCase{"UTF-8 names and values", "", "\xC3\x9C", "\xC3\x9F", "\xE2\x82\xAC", true,
                  "[\xC3\x9C]\n\xC3\x9F=\xE2\x82\xAC\n"},
        WriteCase{"a line break in a value is refused", "[A]\nx=1\n", "A", "x", "1\n[Evil]", false, "[A]\nx=1\n"},
        WriteCase{"a carriage return in a value is refused", "[A]\nx=1\n", "A", "x", "1\r", false, "[A]\nx=1\n"},
        WriteCase{"= in a key is refused", "[A]\nx=1\n", "A", "x=y", "1", false, "[A]\nx=1\n"},
        WriteCase{"a key like a header is refused", "[A]\nx=1\n", "A", "[B]", "1", false, "[A]\nx=1\n"},
        WriteCase{"a key like a comment is refused", "[A]\nx=1\n", "A", ";x", "1", false, "[A]\nx=1\n"},
        WriteCase{"] in a section is refused", "[A]\nx=1\n", "A]x", "k", "1", false, "[A]\nx=1\n"},
        WriteCase{"a line break in a section is refused", "[A]\nx=1\n", "A\nB", "k", "1", false, "[A]\nx=1\n"},
        WriteCase{"null section with a key fails", "[A]\nx=1\n", nullptr, "x", "1", false, "[A]\nx=1\n"},
        WriteCase{"null everything does nothing", "[A]\nx=1\n", nullptr, nullptr, nullptr, true, "[A]\nx=1\n"}),
    [](const auto& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so every other character of
        // the description becomes "_". The cast to uchar keeps isalnum defined for bytes above
        // 127.
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(uchar(*p)) ? *p : '_';
        return name;
    });

TEST(ProfileWriteFile, TextAfterANulIsIgnored) {
    const QString file = testenv::freshDir() + QStringLiteral("/nul.ini");
    // QStringLiteral keeps the embedded NUL and the text after it, yet the writer stores only
    // "abc".
    EXPECT_TRUE(
        plat::writePrivateProfileString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("abc\0def"), file));
    EXPECT_EQ(readBytes(file), QByteArray("[A]\nx=abc\n"));
}

TEST(ProfileWriteFile, CreatedOnFirstWriteOnlyWhenTheFolderExists) {
    const QString dir = testenv::freshDir();
    const QString file = dir + QStringLiteral("/new.ini");
    // Deleting a key or a section from a file that does not exist reports success without creating
    // the file.
    EXPECT_TRUE(plat::writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QString(), file));
    EXPECT_TRUE(plat::writePrivateProfileString(QStringLiteral("S"), QString(), QString(), file));
    EXPECT_FALSE(plat::pathExists(file)); // deleting from nothing creates nothing

    // The first real write creates the file, and the read finds it with names in other case.
    EXPECT_TRUE(plat::writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), file));
    EXPECT_EQ(plat::readProfileString(QStringLiteral("s"), QStringLiteral("K"), QString(), file), QStringLiteral("v"));

    const QString elsewhere = dir + QStringLiteral("/missing/new.ini");
    // A write into a missing folder fails and creates no folder.
    EXPECT_FALSE(
        plat::writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), elsewhere));
    EXPECT_FALSE(plat::pathExists(dir + QStringLiteral("/missing")));

    // A directory path and a null path both fail.
    EXPECT_FALSE(plat::writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), dir));
    EXPECT_FALSE(
        plat::writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), QString()));
}

TEST(ProfileWriteFile, ReadOnlyFileIsNotWritten) {
    const QString file = testenv::freshDir() + QStringLiteral("/ro.ini");
    writeBytes(file, "[A]\nx=1\n");
    // Both an update and a section delete must fail on a read-only file, leaving its bytes
    // unchanged.
    ASSERT_TRUE(plat::setFileAttributes(file, plat::kAttrReadOnly));
    EXPECT_FALSE(plat::writePrivateProfileString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"), file));
    EXPECT_FALSE(plat::writePrivateProfileString(QStringLiteral("A"), QString(), QString(), file));
    EXPECT_EQ(readBytes(file), QByteArray("[A]\nx=1\n"));
}

TEST(ProfileWriteFile, SomethingOtherThanAFileIsLeftAlone) {
    const QString dir = testenv::freshDir();
    const QString pipe = dir + QStringLiteral("/pipe.ini");
    // A FIFO exists as a path but is no regular file. Opening it for reading would block until
    // some writer appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Neither call may wait for a writer on the pipe.
    EXPECT_EQ(plat::readProfileString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("d"), pipe),
              QStringLiteral("d"));
    EXPECT_FALSE(plat::writePrivateProfileString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"), pipe));
    // The write left the pipe's attributes unchanged.
    EXPECT_EQ(plat::fileAttributes(pipe), plat::kAttrNormal);
}

TEST(ProfileWriteFile, BareNameGoesToTheWindowsFolder) {
    const QString windows = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/zvek/windows");
    // The bare name resolves to the same windows folder that profilePath gives. The file is
    // created there with the new section and key.
    EXPECT_TRUE(plat::writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"),
                                                QStringLiteral("CLSRWINI.INI")));
    EXPECT_EQ(readBytes(windows + QStringLiteral("/CLSRWINI.INI")), QByteArray("[S]\nk=v\n"));
    EXPECT_EQ(
        plat::readProfileString(QStringLiteral("S"), QStringLiteral("k"), QString(), QStringLiteral("CLSRWINI.INI")),
        QStringLiteral("v"));
}

// A write through a symlink changes the target file, keeps the link a link, keeps the 0640 mode,
// and leaves only the lock file beside it, with no temporary file.
TEST(ProfileWriteFile, KeepsModeAndLinks) {
    const QString dir = testenv::freshDir();
    const QString real = dir + QStringLiteral("/real.ini");
    writeBytes(real, "[A]\nx=1\n");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const QString link = dir + QStringLiteral("/link.ini");
    ASSERT_TRUE(QFile::link(real, link));

    EXPECT_TRUE(plat::writePrivateProfileString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"), link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(real), QByteArray("[A]\nx=2\n"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Nothing is left beside it but the lock file.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).join(u','),
              QStringLiteral(".real.ini.lock,link.ini,real.ini"));
}

// A ".f.ini.new" left by a killed writer must not block the next write. The write builds on the
// real file's x=1, not the half-written one, and the leftover is gone afterwards.
TEST(ProfileWriteFile, WhatAKilledWriterLeftBehindDoesNotBlock) {
    const QString dir = testenv::freshDir();
    const QString file = dir + QStringLiteral("/f.ini");
    writeBytes(file, "[A]\nx=1\n");
    writeBytes(dir + QStringLiteral("/.f.ini.new"), "[A]\nx=half-writ");
    EXPECT_TRUE(plat::writePrivateProfileString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"), file));
    EXPECT_EQ(readBytes(file), QByteArray("[A]\nx=1\ny=2\n"));
    EXPECT_FALSE(plat::pathExists(dir + QStringLiteral("/.f.ini.new")));
}

TEST(ProfileWriteFile, ReadsAfterWritesSeeEveryChange) {
    const QString file = testenv::freshDir() + QStringLiteral("/round.ini");
    // Sections S0, S1 and S2 are first written at i = 0, 1 and 2, which sets their order in the
    // file. Each of the 20 keys gets i*i.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(plat::writePrivateProfileString(QStringLiteral("S%1").arg(i % 3), QStringLiteral("K%1").arg(i),
                                                    QString::number(i * i), file));
    }
    for (int i = 0; i < 20; ++i) {
        // Lower-case names check that lookup ignores case after many edits of the same file.
        EXPECT_EQ(
            plat::readProfileString(QStringLiteral("s%1").arg(i % 3), QStringLiteral("k%1").arg(i), QString(), file),
            QString::number(i * i));
    }
    EXPECT_EQ(plat::profileSectionNames(file).join(u','), QStringLiteral("S0,S1,S2"));
}

// Four threads each write 40 distinct keys to one section. All 160 must remain, so no write may
// build on a state another thread has since replaced.
TEST(ProfileWriteFile, ThreadsWritingDifferentKeysLoseNone) {
    const QString file = testenv::freshDir() + QStringLiteral("/threads.ini");
    constexpr int kThreads = 4, kKeys = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, file] {
            for (int i = 0; i < kKeys; ++i)
                plat::writePrivateProfileString(QStringLiteral("T"), QStringLiteral("t%1k%2").arg(t).arg(i),
                                                QString::number(i), file);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(plat::profileKeyNames(QStringLiteral("T"), file).size(), kThreads * kKeys);
}

} // namespace

namespace {

QString valueOf(const char* key, const QString& file) {
    return plat::readProfileString(QStringLiteral("Main"), QLatin1String(key), QStringLiteral("<none>"), file);
}

// Inside the batch scope, writes report success and reads see them, yet the file keeps its old
// bytes until the batch ends and writes them all at once.
TEST(ProfileBatch, WritesTheFileOnceWhenItEndsAndReadsSeeItsWrites) {
    const QString file = testenv::freshDir() + QStringLiteral("/batch.ini");
    writeBytes(file, "; kept\n[Main]\nold=1\n[Other]\nx=y\n");
    const QByteArray before = readBytes(file);
    {
        plat::ProfileBatch batch(file);
        for (int i = 0; i < 30; ++i)
            EXPECT_TRUE(plat::writePrivateProfileString(QStringLiteral("Main"), QStringLiteral("k%1").arg(i),
                                                        QString::number(i), file));
        EXPECT_TRUE(plat::writePrivateProfileString(QStringLiteral("Main"), QStringLiteral("old"), QString(), file));
        EXPECT_EQ(valueOf("k7", file), QStringLiteral("7"));
        EXPECT_EQ(valueOf("old", file), QStringLiteral("<none>"));
        // The lock is held for the whole batch, and the file is as it was until the end.
        plat::FileLock other(file, 0);
        EXPECT_FALSE(other.isLocked());
        EXPECT_EQ(readBytes(file), before);
    }
    EXPECT_EQ(plat::profileKeyNames(QStringLiteral("Main"), file).size(), 30);
    EXPECT_EQ(valueOf("k29", file), QStringLiteral("29"));
    // The 30 new keys follow [Main] directly because old, deleted in the same batch, is no longer
    // there.
    EXPECT_TRUE(readBytes(file).startsWith("; kept\n[Main]\nk0=0\n"));
    EXPECT_TRUE(readBytes(file).endsWith("[Other]\nx=y\n"));
    // Writes after the batch go to the file at once again.
    EXPECT_TRUE(
        plat::writePrivateProfileString(QStringLiteral("Main"), QStringLiteral("after"), QStringLiteral("1"), file));
    EXPECT_TRUE(readBytes(file).contains("after=1"));
}

// The failed write and commit both return false, and the read-only file keeps its bytes.
TEST(ProfileBatch, AFileThatCannotBeWrittenFailsEveryWriteOfTheBatch) {
    const QString file = testenv::freshDir() + QStringLiteral("/ro.ini");
    writeBytes(file, "[Main]\nx=1\n");
    ASSERT_TRUE(plat::setFileAttributes(file, plat::kAttrReadOnly));
    plat::ProfileBatch batch(file);
    EXPECT_FALSE(
        plat::writePrivateProfileString(QStringLiteral("Main"), QStringLiteral("x"), QStringLiteral("2"), file));
    EXPECT_FALSE(batch.commit());
    EXPECT_EQ(readBytes(file), QByteArray("[Main]\nx=1\n"));
}

// Reads reuse the file's parse only while it is the same file, of the same size and times.
TEST(ProfileParses, AFileChangedInAnyWayIsReadAgain) {
    const QString dir = testenv::freshDir();
    const QString file = dir + QStringLiteral("/changing.ini");
    writeBytes(file, "[Main]\nk=1\n");
    // The second read can use the parse kept from the first.
    EXPECT_EQ(valueOf("k", file), QStringLiteral("1"));
    EXPECT_EQ(valueOf("k", file), QStringLiteral("1"));

    // Rewritten in place at once: same file, same size, perhaps the same clock step.
    writeBytes(file, "[Main]\nk=2\n");
    EXPECT_EQ(valueOf("k", file), QStringLiteral("2"));

    // Another file of the same size and modification time put in its place.
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    const QString next = dir + QStringLiteral("/next.ini");
    writeBytes(next, "[Main]\nk=3\n");
    // utimensat takes the access time first and the modification time second. next gets the old
    // file's times and, with "k=3", the same size.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(next).constData(), times, 0), 0);
    // The pause lets the earlier write settle, so the next read returns 2 from the kept parse
    // rather than from a fresh read.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(valueOf("k", file), QStringLiteral("2")); // settled: from the parse
    // After the rename, size and modification time still match, yet a different file sits at the
    // path and the read must show 3.
    ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()), 0);
    EXPECT_EQ(valueOf("k", file), QStringLiteral("3"));

    // The same file rewritten with its old modification time: its change time tells.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(valueOf("k", file), QStringLiteral("3"));
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The rewrite followed by restoring the old modification time leaves size and modification
    // time matching, but the change time has moved, and that alone must force the read of 4.
    writeBytes(file, "[Main]\nk=4\n");
    const timespec old[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), old, 0), 0);
    EXPECT_EQ(valueOf("k", file), QStringLiteral("4"));
}

} // namespace
