/*
 * Tests tempFolder and tempFileName. The TempRoot fixture points TMPDIR at a fresh folder and
 * computes the expected "ormlet-<uid>" path. The tests check the folder's mode, tightening of an
 * existing open folder, refusal to follow a link in the way, and the shape and uniqueness of
 * generated file names.
 */
#include <plat/files/files.h>
#include <plat/files/temp_files.h>

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat st;
    // Uses lstat, so a link reports its own mode rather than its target's.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Points TMPDIR at a fresh folder for one test and puts it back afterwards.
class TempRoot : public ::testing::Test {
protected:
    void SetUp() override {
        saved = qgetenv("TMPDIR");
        root = testenv::freshDir(QStringLiteral("tmproot"));
        qputenv("TMPDIR", QFile::encodeName(root));
        expected = root + QStringLiteral("/ormlet-%1").arg(::getuid());
    }
    void TearDown() override { qputenv("TMPDIR", saved); }
    QByteArray saved;
    QString root, expected;
};

TEST_F(TempRoot, PrivateFolderIsMadeWithMode0700) {
    EXPECT_EQ(plat::tempFolder(), expected);
    EXPECT_TRUE(plat::isFolder(expected));
    EXPECT_EQ(modeOf(expected), 0700u);
    EXPECT_EQ(plat::tempFolder(), expected); // the same on every call
}

TEST_F(TempRoot, OurOwnFolderIsClosedToOthers) {
    ASSERT_TRUE(QDir().mkdir(expected));
    // A folder we own that is left open to everyone must be reused, with its mode cut back to
    // 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(expected).constData(), 0777), 0);
    EXPECT_EQ(plat::tempFolder(), expected);
    EXPECT_EQ(modeOf(expected), 0700u);
}

TEST_F(TempRoot, ALinkInTheWayIsNeverFollowed) {
    const QString elsewhere = testenv::freshDir(QStringLiteral("elsewhere"));
    // A link at the expected name must not be used even though it points to a real folder; a fresh
    // "<expected>-XXXXXX" folder is made instead.
    ASSERT_TRUE(QFile::link(elsewhere, expected));
    const QString folder = plat::tempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_NE(folder, expected);
    EXPECT_TRUE(folder.startsWith(expected + u'-'));
    EXPECT_EQ(modeOf(folder), 0700u);
    // The fallback is remembered, so a second call returns the same folder.
    EXPECT_EQ(plat::tempFolder(), folder); // kept for the process
}

TEST(TempFileName, PickedNumbersCreateEmptyPrivateFiles) {
    const QString dir = testenv::freshDir();
    // Three prefix characters, then one to four upper-case hex digits, then ".TMP".
    const QRegularExpression form(QRegularExpression::anchoredPattern(QRegularExpression::escape(dir) +
                                                                      QStringLiteral("/abc[0-9A-F]{1,4}\\.TMP")));
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString name = plat::tempFileName(dir, QStringLiteral("abcdef"));
        ASSERT_TRUE(form.match(name).hasMatch()) << name.toStdString();
        EXPECT_FALSE(seen.contains(name));
        seen.insert(name);
        // Each picked name already exists as an empty file of mode 0600, so 50 calls leave 50
        // files.
        EXPECT_EQ(QFileInfo(name).size(), 0);
        EXPECT_EQ(modeOf(name), 0600u);
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 50);
}

TEST(TempFileName, GivenNumbersOnlyFormTheName) {
    const QString dir = testenv::freshDir();
    struct Case {
        const char* prefix;
        uint32_t number;
        const char* name;
    };
    const Case cases[] = {
        {"test", 951, "tes3B7.TMP"},
        {"ab", 0xBEEF, "abBEEF.TMP"},
        {"", 1, "1.TMP"},
        {"x", 0x12345, "x2345.TMP"}, // only the low 16 bits count
    };
    for (const Case& c : cases) {
        // A trailing slash on the folder is not doubled, and a given number creates no file, so
        // the folder stays empty.
        EXPECT_EQ(plat::tempFileName(dir + u'/', QLatin1String(c.prefix), c.number),
                  dir + u'/' + QLatin1String(c.name));
    }
    EXPECT_TRUE(QDir(dir).isEmpty());
    // Three characters, not three UTF-16 units.
    EXPECT_EQ(plat::tempFileName(dir, QStringLiteral("\U0001F600\u00E9zq"), 10),
              dir + QStringLiteral("/\U0001F600\u00E9zA.TMP"));
}

TEST(TempFileName, MissingFolderGivesNull) {
    const QString dir = testenv::freshDir() + QStringLiteral("/missing");
    // A missing or null folder gives null, whether or not a number is given.
    EXPECT_TRUE(plat::tempFileName(dir, QStringLiteral("t")).isNull());
    EXPECT_TRUE(plat::tempFileName(dir, QStringLiteral("t"), 5).isNull());
    EXPECT_TRUE(plat::tempFileName(QString(), QStringLiteral("t")).isNull());
}

} // namespace
