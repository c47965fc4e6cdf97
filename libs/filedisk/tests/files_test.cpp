#include "fada_fixture.h"

#include "test_env.h"

#include <plat/shell/process.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace Tamblin;

namespace {

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

class Files : public Fada {
protected:
    void SetUp() override {
        root = testenv::freshDir(QStringLiteral("files"));
        QDir(root).mkpath(QStringLiteral("Dir/Empty"));
        touch(root + QStringLiteral("/Dir/a.txt"));
        touch(root + QStringLiteral("/Dir/b.txt"));
        touch(root + QStringLiteral("/Dir/c.log"));
    }
    QString at(const char* rel) const { return root + u'/' + QString::fromUtf8(rel); }
    QString root;
};

TEST_F(Files, ExistenceTests) {
    struct Case {
        const char* path;
        bool pathExists; // PathFileExists: no wildcards
        bool fileExists; // FileExists: wildcards allowed
    };
    const Case cases[] = {
        {"Dir", true, true},         {"Dir/a.txt", true, true},     {"Dir/Empty", true, true},
        {"Dir/", true, false},       {"Dir/*.txt", false, true},    {"Dir/?.log", false, true},
        {"Dir/*.doc", false, false}, {"Dir/Empty/*", false, false}, {"Missing", false, false},
        {"Missing/*", false, false}, {"Dir/A.TXT", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fada.PathFileExists(at(c.path)), c.pathExists ? -1 : 0) << c.path;
        EXPECT_EQ(fada.FileExists(at(c.path)), c.fileExists ? -1 : 0) << c.path;
    }
    EXPECT_EQ(fada.PathFileExists(QString()), 0);
    EXPECT_EQ(fada.FileExists(QString()), 0);
}

TEST_F(Files, IsFileAlreadyOpenTellsWhyAFileCannotBeOpened) {
    EXPECT_EQ(fada.IsFileAlreadyOpen(at("Dir/a.txt")), 0);
    EXPECT_EQ(fada.FileExistEx(at("Dir/a.txt")), -1);
    EXPECT_EQ(fada.IsFileAlreadyOpen(at("Dir/missing.txt")), 2);
    EXPECT_EQ(fada.IsFileAlreadyOpen(at("Missing/missing.txt")), 2);
    EXPECT_EQ(fada.IsFileAlreadyOpen(at("Dir")), 2);
    EXPECT_EQ(fada.IsFileAlreadyOpen(QString()), 2);
    EXPECT_EQ(fada.FileExistEx(at("Dir")), 0);

    // Our own descriptors do not lock the file against ourselves.
    QFile mine(at("Dir/b.txt"));
    ASSERT_TRUE(mine.open(QIODevice::ReadWrite));
    EXPECT_EQ(fada.IsFileAlreadyOpen(at("Dir/b.txt")), 0);
}

// Another process of the user writing the file holds it against sharing.
TEST_F(Files, IsFileAlreadyOpenSeesAnotherProcessWriting) {
    const QString held = at("Dir/a.txt");
    const QString ready = at("ready");
    // The shell keeps the file open for appending while it sleeps.
    const int64_t pid = plat::startProgram(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 3>>\"$1\"; : > \"$2\"; exec sleep 60"),
                               QStringLiteral("sh"), held, ready});
    ASSERT_GT(pid, 0);
    while (!QFileInfo::exists(ready)) ASSERT_EQ(plat::waitForProcess(pid, 10), plat::WaitOutcome::TimedOut);
    EXPECT_EQ(fada.IsFileAlreadyOpen(held), 3);
    EXPECT_EQ(fada.FileExistEx(held), 0);
    // Reading only does not hold it.
    EXPECT_EQ(fada.IsFileAlreadyOpen(at("Dir/c.log")), 0);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    ASSERT_EQ(plat::waitForProcess(pid, plat::kWaitForever), plat::WaitOutcome::Ended);
    EXPECT_EQ(fada.IsFileAlreadyOpen(held), 0);
}

TEST_F(Files, MakeThisFolderNowCreatesOneLevel) {
    fada.MakeThisFolderNow(at("New"));
    EXPECT_TRUE(QFileInfo(at("New")).isDir());
    fada.MakeThisFolderNow(at("X/Y"));
    EXPECT_FALSE(QFileInfo::exists(at("X")));
    touch(at("New/keep.txt"));
    fada.MakeThisFolderNow(at("New"));
    EXPECT_TRUE(QFileInfo::exists(at("New/keep.txt")));
}

TEST_F(Files, TryToBuildPathCreatesEveryLevel) {
    fada.TryToBuildPath(at("A/B/C"));
    EXPECT_TRUE(QFileInfo(at("A/B/C")).isDir());
    fada.TryToBuildPath(at("T/U/"));
    EXPECT_TRUE(QFileInfo(at("T/U")).isDir());
    EXPECT_EQ(QDir(at("T/U")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
    // A level that cannot be made (a file stands there) is skipped; the call still returns.
    fada.TryToBuildPath(at("Dir/a.txt/sub/more"));
    EXPECT_TRUE(QFileInfo(at("Dir/a.txt")).isFile());
    fada.TryToBuildPath(QString());
}

TEST_F(Files, TryToBuildPathNeverMakesTheFirstElement) {
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(root);
    fada.TryToBuildPath(QStringLiteral("new/sub"));
    EXPECT_FALSE(QFileInfo::exists(at("new")));
    QDir().mkdir(QStringLiteral("new"));
    fada.TryToBuildPath(QStringLiteral("new/sub"));
    EXPECT_TRUE(QFileInfo(at("new/sub")).isDir());
    QDir::setCurrent(cwd);
}

TEST_F(Files, RemoveFileDeletesFilesOnly) {
    fada.RemoveFile(at("Dir/*.txt"));
    EXPECT_FALSE(QFileInfo::exists(at("Dir/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(at("Dir/b.txt")));
    EXPECT_TRUE(QFileInfo::exists(at("Dir/c.log")));
    fada.RemoveFile(at("Dir/c.log"));
    EXPECT_FALSE(QFileInfo::exists(at("Dir/c.log")));
    fada.RemoveFile(at("Dir/Empty"));
    fada.RemoveFile(at("Dir/*"));
    EXPECT_TRUE(QFileInfo(at("Dir/Empty")).isDir());
    fada.RemoveFile(at("Missing/*.txt"));
    fada.RemoveFile(QString());
}

TEST_F(Files, RemoveFileKeepsReadOnlyFiles) {
    ASSERT_EQ(fada.SettAttrOnOff(at("Dir/a.txt"), 1, plat::kTrue), 0);
    fada.RemoveFile(at("Dir/a.txt"));
    fada.RemoveFile(at("Dir/?.txt"));
    EXPECT_TRUE(QFileInfo::exists(at("Dir/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(at("Dir/b.txt")));
}

} // namespace
