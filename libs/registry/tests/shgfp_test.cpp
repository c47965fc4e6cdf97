// The special-folder class against private folders.
#include "clsSHGFP.h"
#include "lodestra_testing.h"

#include <plat/files/files.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Lodestra;

namespace {

// Points one environment variable elsewhere for the life of a test.
class EnvOverride {
public:
    // The constructor records whether the variable was set and what it held before overwriting it,
    // so the destructor can restore it. The new value is converted with toLocal8Bit.
    EnvOverride(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value.toLocal8Bit());
    }
    // A variable that was unset before is unset again, not set to an empty value.
    ~EnvOverride() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

class SHGFPTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testenv::freshDir(QStringLiteral("folders"));
        // The config folder lies two levels below the root, so the expected folder includes an
        // intermediate level that the first test requires to exist afterwards.
        config_ = std::make_unique<EnvOverride>("XDG_CONFIG_HOME", root_ + QStringLiteral("/config/deeper"));
        data_ = std::make_unique<EnvOverride>("XDG_DATA_HOME", root_ + QStringLiteral("/data"));
        common_ = std::make_unique<EnvOverride>("ORMLET_COMMON_APPDATA", root_ + QStringLiteral("/common"));
        cache_ = std::make_unique<EnvOverride>("XDG_CACHE_HOME", root_ + QStringLiteral("/cache"));
    }

    QString root_;
    // The overrides live as long as the fixture, so the environment holds for the whole test body
    // and is restored afterwards.
    std::unique_ptr<EnvOverride> config_, data_, common_, cache_;
    clsSHGFP folders_;
};

struct FolderCase {
    int32_t csidl;
    const char* below; // below the test's root; nullptr: the library's own folder
};

TEST_F(SHGFPTest, EachNumberGivesItsFolderCreatedWithoutATrailingSlash) {
    // The classes are linked into this test program, so their own folder is the program's.
    const QString ownFolder = QCoreApplication::applicationDirPath();
    // Setting 0x8000 on CSIDL_APPDATA still gives the config folder. The numbers 255, 13, -1 and
    // CSIDL_BITBUCKET all fall back to the program's own folder.
    for (const FolderCase& c :
         {FolderCase{CSIDL_APPDATA, "config/deeper"}, FolderCase{CSIDL_COMMON_APPDATA, "common"},
          FolderCase{CSIDL_LOCAL_APPDATA, "data"}, FolderCase{CSIDL_INTERNET_CACHE, "cache"},
          FolderCase{CSIDL_APPDATA | 0x8000, "config/deeper"}, FolderCase{255, nullptr}, FolderCase{13, nullptr},
          FolderCase{-1, nullptr}, FolderCase{CSIDL_BITBUCKET, nullptr}}) {
        const QString path = folders_.GetShFolderByCSIDL(static_cast<C_SIDL_TYPES>(c.csidl));
        const QString expected = c.below ? root_ + QLatin1Char('/') + QString::fromUtf8(c.below) : ownFolder;
        EXPECT_EQ(path, expected) << c.csidl;
        EXPECT_TRUE(QFileInfo(path).isDir()) << c.csidl;
        EXPECT_FALSE(path.contains(QChar(u'\0'))) << c.csidl;
    }
}

TEST_F(SHGFPTest, TheUsersAndTheAllUsersFoldersDiffer) {
    const QString user = folders_.GetShFolderByCSIDL(CSIDL_APPDATA);
    const QString all = folders_.GetShFolderByCSIDL(CSIDL_COMMON_APPDATA);
    // The two folders differ because they come from config/deeper and common.
    EXPECT_NE(user, all);
    EXPECT_FALSE(user.endsWith(QLatin1Char('/')));
    EXPECT_FALSE(all.endsWith(QLatin1Char('/')));
}

TEST_F(SHGFPTest, EveryNamedMemberGivesAnExistingFolder) {
    for (int32_t n = CSIDL_DESKTOP; n <= CSIDL_ADMINTOOLS; ++n) {
        // Numbers 12 to 15 are skipped. Every other number from CSIDL_DESKTOP to CSIDL_ADMINTOOLS
        // must give an absolute path that exists as a folder.
        if (n >= 12 && n <= 15) continue;
        const QString path = folders_.GetShFolderByCSIDL(static_cast<C_SIDL_TYPES>(n));
        EXPECT_TRUE(QDir::isAbsolutePath(path)) << n << " " << path.toStdString();
        EXPECT_TRUE(QFileInfo(path).isDir()) << n << " " << path.toStdString();
    }
}

} // namespace
