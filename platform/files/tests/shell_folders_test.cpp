/*
 * Tests how CSIDL numbers map to Linux folders through HOME, the XDG variables, user-dirs.dirs and
 * ORMLET_COMMON_APPDATA. The SpecialFolders fixture points all of them into a fresh tree for each
 * test, so expected paths are built from its root, and it restores the caller's environment
 * afterwards. The tests cover the mapping itself, unknown numbers, creation only on request,
 * failed creation, overrides and the company folders made on demand.
 */
#include <plat/files/company.h>
#include <plat/files/files.h>
#include <plat/files/shell_folders.h>

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {

// Gives each test its own HOME and XDG tree and puts the old values back afterwards.
class SpecialFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // The values are saved before any change so TearDown can restore them; a null value marks
        // a variable that was not set.
        for (const char* name : kVars) saved[name] = qgetenv(name);
        root = testenv::freshDir(QStringLiteral("shell"));
        set("HOME", root + QStringLiteral("/home"));
        set("XDG_CONFIG_HOME", root + QStringLiteral("/cfg"));
        set("XDG_DATA_HOME", root + QStringLiteral("/data"));
        set("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
        // Unset so that kCsidlCommonAppData falls back to the XDG data folder.
        qunsetenv("ORMLET_COMMON_APPDATA");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            // Variables that were unset before are removed again rather than left set to empty.
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    static void set(const char* name, const QString& value) { qputenv(name, QFile::encodeName(value)); }

    // Only the names listed here are saved and restored; a variable a test changes that is not on
    // this list would carry over into later tests.
    static constexpr const char* kVars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                            "ORMLET_COMMON_APPDATA"};
    // Keyed by the pointers from kVars, which stay the same for the whole run.
    std::map<const char*, QByteArray> saved;
    QString root;
};

TEST_F(SpecialFolders, NumbersMapToTheirFolders) {
    const QString home = root + QStringLiteral("/home");
    struct Case {
        int32_t csidl;
        QString path;
    };
    // Config-like folders sit under cfg; data-like folders and the company's "zvek/windows" and
    // "zvek/system" sit under data; personal folders sit under home.
    const Case cases[] = {
        {plat::kCsidlAppData, root + QStringLiteral("/cfg")},
        {plat::kCsidlCommonAppData, root + QStringLiteral("/data")},
        {plat::kCsidlLocalAppData, root + QStringLiteral("/data")},
        {plat::kCsidlInternetCache, root + QStringLiteral("/cache")},
        {plat::kCsidlWindows, root + QStringLiteral("/data/zvek/windows")},
        {plat::kCsidlSystem, root + QStringLiteral("/data/zvek/system")},
        {plat::kCsidlSystemX86, root + QStringLiteral("/data/zvek/system")},
        {plat::kCsidlFonts, root + QStringLiteral("/data/fonts")},
        {plat::kCsidlPrograms, root + QStringLiteral("/data/applications")},
        {plat::kCsidlStartMenu, root + QStringLiteral("/data/applications")},
        {plat::kCsidlStartup, root + QStringLiteral("/cfg/autostart")},
        {plat::kCsidlProfile, home},
        {plat::kCsidlProgramFiles, home + QStringLiteral("/.local/lib")},
        {plat::kCsidlDesktop, home + QStringLiteral("/Desktop")},
        {plat::kCsidlDesktopDirectory, home + QStringLiteral("/Desktop")},
        {plat::kCsidlPersonal, home + QStringLiteral("/Documents")},
        {plat::kCsidlMyPictures, home + QStringLiteral("/Pictures")},
        {plat::kCsidlTemplates, home + QStringLiteral("/Templates")},
        {plat::kCsidlCommonDocuments, home + QStringLiteral("/Public")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::specialFolderLocation(c.csidl), c.path) << c.csidl;
        // With kCsidlFlagDontVerify, specialFolder returns the path even though none of these
        // folders exist yet.
        EXPECT_EQ(plat::specialFolder(c.csidl | plat::kCsidlFlagDontVerify), c.path) << c.csidl;
    }
    EXPECT_EQ(QLatin1String(plat::kCompanyName), QLatin1String("zvek"));
}

TEST_F(SpecialFolders, UnknownNumbersFail) {
    // Unmapped numbers, negative numbers, and a known number with bits set above the flag range
    // all give null, even with the create flag.
    for (int32_t csidl : {1, 3, 4, 10, 12, 17, 18, 255, 0x1FF, -1, 0x10000 | plat::kCsidlAppData}) {
        EXPECT_TRUE(plat::specialFolder(csidl | plat::kCsidlFlagCreate).isNull()) << csidl;
        EXPECT_TRUE(plat::specialFolderLocation(csidl).isNull()) << csidl;
    }
}

TEST_F(SpecialFolders, CreatedOnlyWhenAsked) {
    const QString appData = root + QStringLiteral("/cfg");
    // Without the create flag, a folder that does not exist gives null and stays absent.
    EXPECT_TRUE(plat::specialFolder(plat::kCsidlAppData).isNull()); // missing, not asked to create
    EXPECT_FALSE(plat::pathExists(appData));
    EXPECT_EQ(plat::specialFolder(plat::kCsidlAppData | plat::kCsidlFlagCreate), appData);
    EXPECT_TRUE(plat::isFolder(appData));
    EXPECT_EQ(plat::specialFolder(plat::kCsidlAppData), appData); // now it exists

    EXPECT_EQ(plat::specialFolder(plat::kCsidlPersonal | plat::kCsidlFlagCreate),
              root + QStringLiteral("/home/Documents"));
    EXPECT_TRUE(plat::isFolder(root + QStringLiteral("/home/Documents")));
}

TEST_F(SpecialFolders, CreationThatFailsGivesNull) {
    QFile blocker(root + QStringLiteral("/cache"));
    // A plain file sits where the cache folder should go, so creation must fail and give null.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    EXPECT_TRUE(plat::specialFolder(plat::kCsidlInternetCache | plat::kCsidlFlagCreate).isNull());
}

TEST_F(SpecialFolders, EnvironmentOverridesEveryRoot) {
    set("ORMLET_COMMON_APPDATA", root + QStringLiteral("/common/"));
    // The trailing slash of the override is dropped.
    EXPECT_EQ(plat::specialFolderLocation(plat::kCsidlCommonAppData), root + QStringLiteral("/common"));
    EXPECT_NE(plat::specialFolderLocation(plat::kCsidlCommonAppData), plat::specialFolderLocation(plat::kCsidlAppData));

    // A relative XDG value does not count.
    qputenv("XDG_CONFIG_HOME", "relative/cfg");
    // A relative XDG_CONFIG_HOME is ignored and falls back to HOME/.config. An unset XDG_DATA_HOME
    // falls back to HOME/.local/share, and folders built on it follow that fallback.
    EXPECT_EQ(plat::xdgConfigHome(), root + QStringLiteral("/home/.config"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(plat::xdgDataHome(), root + QStringLiteral("/home/.local/share"));
    EXPECT_EQ(plat::specialFolderLocation(plat::kCsidlWindows),
              root + QStringLiteral("/home/.local/share/zvek/windows"));

    // The user's own folders follow user-dirs.dirs.
    set("XDG_CONFIG_HOME", root + QStringLiteral("/cfg"));
    QDir().mkpath(root + QStringLiteral("/cfg"));
    QFile dirs(root + QStringLiteral("/cfg/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // $HOME inside the file is expanded to the fixture's home.
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    dirs.close();
    EXPECT_EQ(plat::specialFolderLocation(plat::kCsidlPersonal), root + QStringLiteral("/home/Papers"));
    EXPECT_EQ(plat::specialFolderLocation(plat::kCsidlDesktop), root + QStringLiteral("/home/Bureau"));
}

TEST_F(SpecialFolders, WindowsAndSystemFoldersAreMadeOnDemand) {
    // The folder does not exist before the call; windowsFolder and systemFolder create it.
    EXPECT_FALSE(plat::pathExists(root + QStringLiteral("/data/zvek/windows")));
    EXPECT_EQ(plat::windowsFolder(), root + QStringLiteral("/data/zvek/windows"));
    EXPECT_TRUE(plat::isFolder(root + QStringLiteral("/data/zvek/windows")));
    EXPECT_EQ(plat::systemFolder(), root + QStringLiteral("/data/zvek/system"));
    EXPECT_TRUE(plat::isFolder(root + QStringLiteral("/data/zvek/system")));
}

} // namespace
