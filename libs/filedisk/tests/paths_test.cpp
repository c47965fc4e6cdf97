#include "fada_fixture.h"

#include "test_env.h"

#include <plat/files/files.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

using namespace Tamblin;

namespace {

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

class Paths : public Fada {
protected:
    void SetUp() override {
        root = testenv::freshDir(QStringLiteral("paths"));
        QDir(root).mkpath(QStringLiteral("Dir/Sub"));
        touch(root + QStringLiteral("/Dir/File.txt"));
    }
    QString root;
};

TEST_F(Paths, GetNearestWorkingPathFindsTheLongestExistingPart) {
    struct Case {
        QString path;
        QString expected;
    };
    const Case cases[] = {
        {root + QStringLiteral("/Dir/Missing/File.txt"), root + QStringLiteral("/Dir")},
        {root + QStringLiteral("/Dir/Sub/"), root + QStringLiteral("/Dir/Sub/")},
        {root + QStringLiteral("/Dir/File.txt"), root + QStringLiteral("/Dir/File.txt")},
        {root + QStringLiteral("/Dir/File.txt/x"), root + QStringLiteral("/Dir/File.txt")},
        {QStringLiteral("/nowhere-at-all/File.txt"), QString()},
        {QStringLiteral("File.txt"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(fada.GetNearestWorkingPath(c.path), c.expected) << c.path.toStdString();
}

TEST_F(Paths, GetNearestWorkingPathNeverTriesTheFirstElement) {
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(root);
    EXPECT_EQ(fada.GetNearestWorkingPath(QStringLiteral("Dir/Missing")), QString());
    EXPECT_EQ(fada.GetNearestWorkingPath(QStringLiteral("Dir/Sub/Missing")), QStringLiteral("Dir/Sub"));
    QDir::setCurrent(cwd);
}

TEST_F(Fada, GetWorkPathEclipsedShortensEveryFolderAfterTheRoot) {
    struct Case {
        const char* path;
        int16_t length;
        const char* padder;
        const char* expected;
    };
    const Case cases[] = {
        {"/Program Files/Common/Setup.exe", 3, "...", "/Pro.../Com.../Set..."},
        {"/usr/bin/env", 3, "...", "/usr/bin/env"},
        {"/usr/bin/env", 0, "~", "/~/~/~"},
        {"/usr//env", 0, "~", "/~//~"},
        {"//server/share/folder/file", 2, "*", "//server/sh*/fo*/fi*"},
        {"relative/folder/file.txt", 3, "..", "relative/fol../fil.."},
        {"/usr/bin/env", -1, "...", ""},
        {"//server/share/folder", -1, "...", "//server"},
        {"relative/folder", -2, "..", "relative"},
        {"/", 3, "...", "/"},
        {"", 3, "...", ""},
        {"C:\\Program Files\\Setup.exe", 3, "...", "C:\\Program Files\\Setup.exe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fada.GetWorkPathEclipsed(QString::fromUtf8(c.path), c.length, QString::fromUtf8(c.padder)),
                  QString::fromUtf8(c.expected))
            << c.path << " " << c.length;
}

TEST_F(Fada, DriveAndNetworkTextsKeepTheirRules) {
    struct Case {
        const char* text;
        const char* withoutDrive;
        const char* root;
        const char* netPath;
        const char* netRoot;
    };
    const Case cases[] = {
        {"C:\\Dir\\File.txt", "\\Dir\\File.txt", "C:", "C:\\Dir\\File.txt", "C:\\Dir\\File.txt"},
        {"D:\\Data", "\\Data", "D:", "D:\\Data", "D:\\Data"},
        {"C:", "", "", "C:", "C:"},
        {"\\\\server\\share\\file.txt", "", "\\\\server\\share", "\\share\\file.txt", "\\\\server\\share"},
        {"\\\\server\\share", "", "\\\\server\\share", "\\share", "\\\\server\\share"},
        {"\\\\server", "", "\\\\server", "", "\\\\server"},
        {"\\\\", "", "", "", ""},
        {"\\\\server\\share\\a\\\\b", "", "\\\\server\\share", "\\share\\a", "\\\\server\\share"},
        {"relative\\path", "", "", "relative\\path", "relative\\path"},
        {"/home/me", "", "", "/home/me", "/home/me"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(fada.GetPathWithOutDrive(text), QString::fromUtf8(c.withoutDrive)) << c.text;
        EXPECT_EQ(fada.GetRootDriveLetter(text), QString::fromUtf8(c.root)) << c.text;
        EXPECT_EQ(fada.TryFindPathFromNetWork(text), QString::fromUtf8(c.netPath)) << c.text;
        EXPECT_EQ(fada.TryFindRootFromNetWork(text), QString::fromUtf8(c.netRoot)) << c.text;
    }
}

TEST_F(Paths, GetPathFromRelativeGivesOnlyFilesThatCanBeOpened) {
    const QString sub = root + QStringLiteral("/Dir/Sub");
    const QString file = root + QStringLiteral("/Dir/File.txt");
    struct Case {
        QString base;
        QString relative;
        QString expected;
    };
    const Case cases[] = {
        {sub, QStringLiteral("../File.txt"), file},
        {sub, QStringLiteral(".."), QString()},
        {QStringLiteral("\"") + sub + QStringLiteral("\""), QStringLiteral(" \"../File.txt\" "), file},
        {sub + QStringLiteral("/"), QStringLiteral("./../File.txt"), file},
        {sub, QStringLiteral("../Missing.txt"), QString()},
        {sub, QStringLiteral("../File.txt/"), QString()},
        {root, QStringLiteral("Dir/Sub/../File.txt"), file},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fada.GetPathFromRelative(c.base, c.relative), c.expected)
            << c.base.toStdString() << " + " << c.relative.toStdString();

    const QString cwd = QDir::currentPath();
    QDir::setCurrent(sub);
    EXPECT_EQ(fada.GetPathFromRelative(QString(), QStringLiteral("../File.txt")), file);
    QDir::setCurrent(cwd);
}

TEST_F(Paths, LongAndShortNamesAreThePathItself) {
    const QString file = root + QStringLiteral("/Dir/File.txt");
    EXPECT_EQ(fada.GetLongName(file), file);
    EXPECT_EQ(fada.GetShortName(file), file);
    EXPECT_EQ(fada.GetLongName(root + QStringLiteral("/Dir/")), root + QStringLiteral("/Dir/"));
    EXPECT_EQ(fada.GetShortName(root + QStringLiteral("/Missing")), QString());
    EXPECT_EQ(fada.GetLongName(root + QStringLiteral("/Missing")), QString());
    EXPECT_EQ(fada.GetLongName(QString()), QString());
    // The platform reads a path up to its first NUL.
    EXPECT_EQ(fada.GetShortName(file + QChar(0) + QStringLiteral("junk")), file);
    EXPECT_EQ(fada.GetLongName(file + QChar(0) + QStringLiteral("junk")), file);
    // A form that does not fit the platform's buffer of 260 characters is no answer.
    QString deep = root;
    while (deep.size() < 300) deep += QStringLiteral("/deeper-folder");
    ASSERT_TRUE(QDir().mkpath(deep));
    EXPECT_EQ(fada.GetLongName(deep), QString());
    EXPECT_EQ(fada.GetShortName(deep), QString());
}

TEST_F(Fada, SystemFoldersEndWithOneSeparator) {
    for (const QString& folder : {fada.GetWindowsPath(), fada.GetSystemPath(), fada.GetTemporaryPath()}) {
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_TRUE(folder.endsWith(u'/')) << folder.toStdString();
        EXPECT_FALSE(folder.endsWith(QStringLiteral("//"))) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        // Never the user's real folders.
        EXPECT_TRUE(folder.startsWith(QFileInfo(testenv::home()).path())) << folder.toStdString();
    }
    EXPECT_NE(fada.GetWindowsPath(), fada.GetSystemPath());
}

TEST_F(Paths, GetTempFileCreatesOrNamesTheFile) {
    const QString temp = fada.GetTemporaryPath();

    const QString created = fada.GetTempFile(QStringLiteral("abcd"), QStringLiteral("fault.tmp"));
    EXPECT_TRUE(created.startsWith(temp + QStringLiteral("abc"))) << created.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("abc[0-9A-F]{1,4}\\.TMP$")).match(created).hasMatch());
    EXPECT_TRUE(QFileInfo(created).isFile());
    EXPECT_EQ(QFileInfo(created).size(), 0);
    const QString second = fada.GetTempFile(QStringLiteral("abcd"), QStringLiteral("fault.tmp"));
    EXPECT_NE(second, created);

    const QString named = fada.GetTempFile(QStringLiteral("test"), QStringLiteral("fault.tmp"), 951);
    EXPECT_EQ(named, temp + QStringLiteral("tes3B7.TMP"));
    EXPECT_FALSE(QFileInfo::exists(named));

    const QString inOwnFolder = fada.GetTempFile(QStringLiteral("x"), QStringLiteral("f"), 0, root);
    EXPECT_TRUE(inOwnFolder.startsWith(root + QStringLiteral("/x"))) << inOwnFolder.toStdString();
    EXPECT_TRUE(QFileInfo(inOwnFolder).isFile());

    EXPECT_EQ(fada.GetTempFile(QStringLiteral("x"), QStringLiteral("fault.tmp"), 0, root + QStringLiteral("/Missing")),
              temp + QStringLiteral("fault.tmp"));
}

TEST_F(Paths, GetTempFileRefusesNamesThatLeadOutOfTheFolder) {
    const QString temp = fada.GetTemporaryPath();
    const QString parent = QFileInfo(temp + QStringLiteral("..")).canonicalFilePath();
    const QStringList before = QDir(parent).entryList(QDir::Files);
    // A prefix that would leave the folder makes no file: the fault name stands in.
    for (const char* prefix : {"../", "..", "a/b", "/x"}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(fada.GetTempFile(QString::fromLatin1(prefix), QStringLiteral("fault.tmp")),
                  temp + QStringLiteral("fault.tmp"));
        EXPECT_EQ(fada.GetTempFile(QString::fromLatin1(prefix), QStringLiteral("fault.tmp"), 951),
                  temp + QStringLiteral("fault.tmp"));
    }
    EXPECT_EQ(QDir(parent).entryList(QDir::Files), before);
    // A fault name that would leave it names nothing.
    for (const char* fault : {"../x.tmp", "..", "a/b.tmp"}) {
        SCOPED_TRACE(fault);
        EXPECT_EQ(fada.GetTempFile(QStringLiteral("../"), QString::fromLatin1(fault)), QString());
    }
}

TEST_F(Fada, GetFileNameIllegalCharactersProbesTheFileSystem) {
    // Only "/" cannot stand in a name here: it turns the probe into a path through a missing folder.
    EXPECT_EQ(fada.GetFileNameIllegalCharacters(plat::kTrue), QStringLiteral("47"));
    EXPECT_EQ(fada.GetFileNameIllegalCharacters(), QStringLiteral("/"));
    // Every probe is gone again.
    EXPECT_TRUE(
        QDir(fada.GetTemporaryPath()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("tes")).isEmpty());
}

TEST_F(Fada, GetFileNameIllegalCharactersLeavesFilesItDidNotMake) {
    const QString probe = fada.GetTempFile(QStringLiteral("test"), QStringLiteral("test.tmp"), 951);
    const QString foreign = probe.left(probe.lastIndexOf(u'.')) + u'A' + probe.mid(probe.lastIndexOf(u'.'));
    touch(foreign);
    // Taken names are legal names, and the file stays.
    EXPECT_EQ(fada.GetFileNameIllegalCharacters(plat::kTrue), QStringLiteral("47"));
    EXPECT_TRUE(QFileInfo::exists(foreign));
    QFile::remove(foreign);
}

} // namespace
