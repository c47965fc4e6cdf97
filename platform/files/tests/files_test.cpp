/*
 * Tests the path helpers in files.h: existence checks, attribute words derived from modes,
 * switching read-only, folder creation and removal, locating the program and loaded modules, and
 * exclusiveOpenState against holders in this process and in another. touch and modeOf are small
 * helpers, and each test builds its own fresh folder.
 */
#include <plat/files/files.h>

#include "test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void touch(const QString& path) {
    QFile f(path);
    // An ASSERT inside a void helper returns only from the helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

mode_t modeOf(const QString& path) {
    struct stat st;
    // Keeps only the permission and special bits, dropping the file type, and gives 0 when stat
    // fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(Files, ExistenceOfFilesAndFolders) {
    const QString dir = testenv::freshDir();
    touch(dir + QStringLiteral("/f.txt"));
    EXPECT_TRUE(plat::pathExists(dir));
    EXPECT_TRUE(plat::pathExists(dir + QStringLiteral("/f.txt")));
    // The path is taken literally, so a pattern that names no real file does not exist.
    EXPECT_FALSE(plat::pathExists(dir + QStringLiteral("/*.txt"))); // no wildcards
    EXPECT_FALSE(plat::pathExists(QString()));
    EXPECT_FALSE(plat::pathExists(dir + QStringLiteral("/missing")));
    EXPECT_TRUE(plat::isFolder(dir));
    EXPECT_FALSE(plat::isFile(dir));
    EXPECT_TRUE(plat::isFile(dir + QStringLiteral("/f.txt")));
}

TEST(Files, AttributeWords) {
    const QString dir = testenv::freshDir();
    touch(dir + QStringLiteral("/plain"));
    touch(dir + QStringLiteral("/.dotted"));
    touch(dir + QStringLiteral("/locked"));
    ASSERT_EQ(::chmod(QFile::encodeName(dir + QStringLiteral("/locked")).constData(), 0444), 0);
    QDir(dir).mkdir(QStringLiteral(".store"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + QStringLiteral("/pipe")).constData(), 0600), 0);

    struct Case {
        const char* name;
        uint32_t attributes;
    };
    // Expected words: a leading point adds kAttrHidden, a mode without write adds kAttrReadOnly,
    // plain files carry kAttrArchive, a folder gets kAttrDirectory with or without a trailing
    // slash, a FIFO only kAttrNormal, and a missing path kInvalidAttributes.
    const Case cases[] = {
        {"plain", plat::kAttrArchive},
        {".dotted", plat::kAttrArchive | plat::kAttrHidden},
        {"locked", plat::kAttrArchive | plat::kAttrReadOnly},
        {".store", plat::kAttrDirectory | plat::kAttrHidden},
        {".store/", plat::kAttrDirectory | plat::kAttrHidden},
        {"pipe", plat::kAttrNormal},
        {"missing", plat::kInvalidAttributes},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::fileAttributes(dir + u'/' + QLatin1String(c.name)), c.attributes) << c.name;
    // The root folder has no leading point in its name, so it carries only kAttrDirectory.
    EXPECT_EQ(plat::fileAttributes(QStringLiteral("/")), plat::kAttrDirectory);
}

TEST(Files, ReadOnlyIsTheOnlySwitchableAttribute) {
    const QString dir = testenv::freshDir();
    const QString file = dir + QStringLiteral("/f");
    touch(file);
    // Group write is set on purpose. After switching to read-only and back, the expected mode is
    // 0644, so clearing read-only does not bring back the group's write bit.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0664), 0);

    EXPECT_TRUE(plat::setFileAttributes(file, plat::kAttrArchive | plat::kAttrReadOnly));
    EXPECT_EQ(modeOf(file), 0444u);
    EXPECT_EQ(plat::fileAttributes(file), plat::kAttrArchive | plat::kAttrReadOnly);
    // Asking for the state the file already has still succeeds.
    EXPECT_TRUE(plat::setFileAttributes(file, plat::kAttrArchive | plat::kAttrReadOnly)); // already so
    EXPECT_TRUE(plat::setFileAttributes(file, plat::kAttrNormal));
    EXPECT_EQ(modeOf(file), 0644u);

    // Hidden and system cannot be set on a file, and the failed calls leave the mode at 0644.
    EXPECT_FALSE(plat::setFileAttributes(file, plat::kAttrArchive | plat::kAttrHidden));
    EXPECT_FALSE(plat::setFileAttributes(file, plat::kAttrArchive | plat::kAttrSystem));
    EXPECT_EQ(modeOf(file), 0644u);
    EXPECT_FALSE(plat::setFileAttributes(dir + QStringLiteral("/missing"), plat::kAttrReadOnly));
    // Even an empty attribute word fails for a missing file.
    EXPECT_FALSE(plat::setFileAttributes(dir + QStringLiteral("/missing"), 0));
}

TEST(Files, CreatesFoldersLevelByLevel) {
    const QString dir = testenv::freshDir();
    // createFolder makes one level only, and when it fails it leaves no partial "x" behind.
    EXPECT_FALSE(plat::createFolder(dir + QStringLiteral("/x/y"))); // the parent must exist
    EXPECT_FALSE(plat::pathExists(dir + QStringLiteral("/x")));
    EXPECT_TRUE(plat::createFolder(dir + QStringLiteral("/x")));
    EXPECT_TRUE(plat::createFolder(dir + QStringLiteral("/x"))); // already there

    // createFolderPath accepts doubled and trailing slashes.
    EXPECT_TRUE(plat::createFolderPath(dir + QStringLiteral("/a/b//c/")));
    EXPECT_TRUE(plat::isFolder(dir + QStringLiteral("/a/b/c")));

    touch(dir + QStringLiteral("/file"));
    EXPECT_FALSE(plat::createFolderPath(dir + QStringLiteral("/file/sub")));
    EXPECT_FALSE(plat::createFolder(dir + QStringLiteral("/file")));
    EXPECT_FALSE(plat::createFolderPath(QString()));

    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir));
    // A relative path is resolved against the current folder, which is put back before the check.
    EXPECT_TRUE(plat::createFolderPath(QStringLiteral("rel/one")));
    QDir::setCurrent(before);
    EXPECT_TRUE(plat::isFolder(dir + QStringLiteral("/rel/one")));
}

TEST(Files, RemovesFilesAndEmptyFolders) {
    const QString dir = testenv::freshDir();
    touch(dir + QStringLiteral("/f"));
    touch(dir + QStringLiteral("/ro"));
    ASSERT_TRUE(plat::setFileAttributes(dir + QStringLiteral("/ro"), plat::kAttrReadOnly));
    QDir(dir).mkpath(QStringLiteral("full/inner"));

    EXPECT_TRUE(plat::removeFile(dir + QStringLiteral("/f")));
    EXPECT_FALSE(plat::pathExists(dir + QStringLiteral("/f")));
    EXPECT_FALSE(plat::removeFile(dir + QStringLiteral("/f")));
    // A read-only file is not removed, unlike the plain "f".
    EXPECT_FALSE(plat::removeFile(dir + QStringLiteral("/ro"))); // read-only stays
    EXPECT_TRUE(plat::pathExists(dir + QStringLiteral("/ro")));
    EXPECT_FALSE(plat::removeFile(dir + QStringLiteral("/full")));   // not a file
    EXPECT_FALSE(plat::removeFolder(dir + QStringLiteral("/full"))); // not empty
    EXPECT_TRUE(plat::removeFolder(dir + QStringLiteral("/full/inner")));
    EXPECT_TRUE(plat::removeFolder(dir + QStringLiteral("/full")));
}

namespace {
// Lives in the test program itself, so its address belongs to the executable's module.
int ownFunction() { return 1; }
} // namespace

TEST(Files, OwnFolders) {
    EXPECT_EQ(plat::programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(plat::programPath(), QCoreApplication::applicationFilePath());
    // The test's own functions lie in the program; the platform's in its shared library.
    EXPECT_EQ(plat::moduleFolder(reinterpret_cast<const void*>(&ownFunction)), plat::programFolder());
    EXPECT_EQ(plat::modulePath(reinterpret_cast<const void*>(&ownFunction)), QCoreApplication::applicationFilePath());
    // A plat function's address lies in the platform's shared library, whose file name starts with
    // libplat_files.so.
    const QString files = plat::modulePath(reinterpret_cast<const void*>(&plat::programFolder));
    EXPECT_TRUE(QFileInfo(files).fileName().startsWith(QStringLiteral("libplat_files.so"))) << files.toStdString();

    const QString qtCore = plat::modulePath(reinterpret_cast<const void*>(&qVersion));
    EXPECT_TRUE(QFileInfo(qtCore).fileName().startsWith(QStringLiteral("libQt6Core.so"))) << qtCore.toStdString();
    EXPECT_TRUE(QFileInfo(qtCore).isAbsolute());
    EXPECT_EQ(plat::moduleFolder(reinterpret_cast<const void*>(&qVersion)), QFileInfo(qtCore).path());

    int onTheStack = 0;
    // A stack address belongs to no loaded module, so the result is a null string.
    EXPECT_TRUE(plat::moduleFolder(&onTheStack).isNull());
}

} // namespace

namespace {

TEST(Files, ExclusiveOpenStateSeesEveryHolder) {
    const QString dir = testenv::freshDir();
    const QString file = dir + QStringLiteral("/held.txt");
    touch(file);
    // Missing paths and folders give Unavailable, not Free.
    EXPECT_EQ(plat::exclusiveOpenState(file), plat::OpenState::Free);
    EXPECT_EQ(plat::exclusiveOpenState(dir + QStringLiteral("/missing")), plat::OpenState::Unavailable);
    EXPECT_EQ(plat::exclusiveOpenState(dir), plat::OpenState::Unavailable);
    {
        QFile mine(file);
        ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
        // A handle open in this same process already counts as InUse.
        EXPECT_EQ(plat::exclusiveOpenState(file), plat::OpenState::InUse);
    }
    EXPECT_EQ(plat::exclusiveOpenState(file), plat::OpenState::Free);

    // Another process reading it (it opens the file itself, so wait until it has).
    QProcess other;
    other.start(QStringLiteral("/usr/bin/tail"), {QStringLiteral("-f"), file});
    ASSERT_TRUE(other.waitForStarted());
    plat::OpenState seen = plat::OpenState::Free;
    // tail opens the file some time after it starts, so the test polls up to 500 times at 10 ms,
    // about five seconds, until the state leaves Free.
    for (int i = 0; i < 500 && seen == plat::OpenState::Free; ++i) {
        QThread::msleep(10);
        seen = plat::exclusiveOpenState(file);
    }
    EXPECT_EQ(seen, plat::OpenState::InUse);
    other.kill();
    other.waitForFinished();
    // Once the process is killed and reaped, its handle is gone and the file is Free again.
    EXPECT_EQ(plat::exclusiveOpenState(file), plat::OpenState::Free);
}

} // namespace
