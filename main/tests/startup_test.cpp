/*
 * Runs Main() under each start mode and checks what it leaves behind: the program name, the data
 * folder under the company folder, the settings path, the hosted flag, the flat toolbar setting
 * read from the settings file, and whether the shared window is shown. The fixture points
 * XDG_CONFIG_HOME at a fresh folder and clears the globals before each start, because Main keeps
 * values that are already set. Components are made to fail by registering a class factory that
 * cannot create objects. Each registration's cookie is revoked in TearDown, which also closes any
 * shared window and flushes deferred deletes. The last test covers how the start mode is read from
 * the command line.
 */
#include "frmOrmlet.h"
#include "globals.h"
#include "modMStart.h"
#include "modSect.h"

#include "qt_print.h"
#include "test_env.h"

#include <Lodestra/clsSHGFP.h>
#include <Tamblin/clsFADA.h>
#include <plat/com/com.h>
#include <plat/files/files.h>
#include <plat/profile/profile.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A class whose objects cannot be made, standing in for a component that is missing.
class Unavailable : public plat::com::ClassFactory {
public:
    // Raising from both entry points makes the component fail whichever way the program asks for
    // an object.
    plat::ObjectRef createInstance() override { plat::raise(plat::err::CannotCreateObject); }
    plat::ObjectRef threadInstance() override { return createInstance(); }
};

class StartUp : public ::testing::Test {
protected:
    // Main keeps a program name or settings path that is already set (see
    // SettingsPathAndProgramNameAlreadySetAreKept), so they are cleared here to give each start
    // the defaults.
    void SetUp() override {
        appData = testenv::freshDir(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", appData.toLocal8Bit());
        gAppName.clear();
        gDataFolder.clear();
        gIniPath.clear();
        gHosted = false;
        gFlatBar = false;
        SetStartMode(StartMode::Standalone);
    }
    // Closing the window and then processing events lets its close handling run. Sending the
    // posted DeferredDelete events destroys objects queued with deleteLater, so no window survives
    // into the next test.
    void TearDown() override {
        for (uint32_t cookie : cookies) plat::com::revokeClassObject(cookie);
        if (frmOrmlet* w = frmOrmlet::sharedIfAny()) {
            w->close();
            QApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void makeUnavailable(const plat::com::Guid& clsid) {
        cookies.push_back(plat::com::registerClassObject(clsid, std::make_shared<Unavailable>()));
    }
    // The data folder sits two levels under the config root, company folder first and then program
    // folder, e.g. <appData>/zvek/Ormlet.
    QString dataFolder() const { return appData + QStringLiteral("/zvek/Ormlet"); }

    QString appData;
    std::vector<uint32_t> cookies;
};

TEST_F(StartUp, FirstStartCreatesCompanyAndProgramFoldersAndShowsTheWindow) {
    ASSERT_FALSE(plat::pathExists(appData + QStringLiteral("/zvek")));
    ASSERT_FALSE(QFile::exists(dataFolder() + QStringLiteral("/Ormlet.ini")));
    Main();
    EXPECT_EQ(gAppName, "Ormlet");
    EXPECT_EQ(gDataFolder, dataFolder());
    EXPECT_TRUE(plat::isFolder(appData + QStringLiteral("/zvek")));
    EXPECT_TRUE(plat::isFolder(dataFolder()));
    EXPECT_EQ(gIniPath, dataFolder() + QStringLiteral("/Ormlet.ini"));
    EXPECT_FALSE(gHosted);
    EXPECT_TRUE(gFlatBar); // no settings file yet
    ASSERT_NE(frmOrmlet::sharedIfAny(), nullptr);
    EXPECT_TRUE(frmOrmlet::sharedIfAny()->isVisible());
}

// Only the exact stored text "True" or no key at all gives flat toolbars. Other casings, "1",
// "False" and an empty value all give false. OrmButtonText is always written, so the nullptr case
// has a settings file that lacks only this key.
TEST_F(StartUp, OnlyTheExactWordTrueOrAMissingKeyGivesFlatToolbars) {
    struct Case {
        const char* stored; // nullptr: no key
        bool flat;
    };
    const Case cases[] = {{"True", true},   {"true", false}, {"TRUE", false}, {"1", false},
                          {"False", false}, {"", false},     {nullptr, true}};
    for (const Case& c : cases) {
        // Called by hand so each case gets a new config folder and cleared globals. TearDown at
        // the end of the loop closes the window the start made.
        SetUp();
        QDir().mkpath(dataFolder());
        const QString ini = dataFolder() + QStringLiteral("/Ormlet.ini");
        plat::writePrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("OrmButtonText"), QStringLiteral("0"),
                                        ini);
        if (c.stored)
            plat::writePrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("OrmFlatBarStyle"),
                                            QString::fromLatin1(c.stored), ini);
        Main();
        EXPECT_EQ(gFlatBar, c.flat) << (c.stored ? c.stored : "(missing)");
        TearDown();
    }
}

// An automation start reads the folder and path but neither reads the flat-bar setting nor creates
// the window.
TEST_F(StartUp, StartedByTheRuntimeOnlyMarksTheProcessHosted) {
    SetStartMode(StartMode::Automation);
    QDir().mkpath(dataFolder());
    plat::writePrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("OrmFlatBarStyle"), QStringLiteral("True"),
                                    dataFolder() + QStringLiteral("/Ormlet.ini"));
    Main();
    EXPECT_TRUE(gHosted);
    EXPECT_FALSE(gFlatBar); // the setting is not read
    EXPECT_EQ(frmOrmlet::sharedIfAny(), nullptr);
    EXPECT_EQ(gIniPath, dataFolder() + QStringLiteral("/Ormlet.ini"));
}

// The data folder is still derived from the kept name ("Host"), while the preset settings path is
// used as it is.
TEST_F(StartUp, SettingsPathAndProgramNameAlreadySetAreKept) {
    gAppName = QStringLiteral("Host");
    gIniPath = QStringLiteral("/somewhere/else.ini");
    SetStartMode(StartMode::Automation);
    Main();
    EXPECT_EQ(gAppName, "Host");
    EXPECT_EQ(gDataFolder, appData + QStringLiteral("/zvek/Host"));
    EXPECT_EQ(gIniPath, "/somewhere/else.ini");
}

// With the folder component unavailable, the program's own folder becomes the data folder and the
// settings file sits beside the program.
TEST_F(StartUp, WithoutTheFolderComponentTheProgramsFolderIsTheDataFolder) {
    makeUnavailable(Lodestra::CLSID_clsSHGFP);
    const QString besideProgram = plat::programFolder() + QStringLiteral("/Ormlet.ini");
    const bool wasThere = QFile::exists(besideProgram);
    Main();
    EXPECT_EQ(gDataFolder, plat::programFolder());
    EXPECT_EQ(gIniPath, besideProgram);
    // The program makes no data folder of its own (the company object, asked for a newer version
    // at a standalone start, keeps its update information under the company's folder).
    EXPECT_FALSE(plat::pathExists(dataFolder()));
    EXPECT_NE(frmOrmlet::sharedIfAny(), nullptr);
    // Closes the window now so that its settings are written before the check below removes a file
    // this test created.
    TearDown();
    if (!wasThere) QFile::remove(besideProgram); // the window wrote its settings beside the program
}

// With the file component unavailable, the folder is not created and WriteIni leaves no file
// behind. ReadIni then returns the given default "0".
TEST_F(StartUp, WithoutTheFileComponentTheFolderIsNotMadeAndWritesFailSilently) {
    makeUnavailable(Tamblin::CLSID_clsFADA);
    Main();
    EXPECT_EQ(gDataFolder, dataFolder());
    EXPECT_FALSE(plat::pathExists(dataFolder()));
    WriteIni(gAppName, kKeyLargeView, QStringLiteral("1"), gIniPath);
    EXPECT_FALSE(QFile::exists(gIniPath));
    EXPECT_EQ(ReadIni(gAppName, kKeyLargeView, QStringLiteral("0"), gIniPath).toString(), "0");
}

// Only the exact, case-sensitive "--automation" counts, and it may appear at any position after
// the first argument. The first argument is taken as the program's name and is never read as a
// mode.
TEST(StartMode, OnlyTheStartModeArgumentMeansAutomation) {
    const QString program = QStringLiteral("Ormlet");
    EXPECT_EQ(StartModeFromArguments({program}), StartMode::Standalone);
    EXPECT_EQ(StartModeFromArguments({program, QStringLiteral("--automation")}), StartMode::Automation);
    EXPECT_EQ(StartModeFromArguments({program, QStringLiteral("x.ini"), QStringLiteral("--automation")}),
              StartMode::Automation);
    EXPECT_EQ(StartModeFromArguments({program, QStringLiteral("--Automation")}), StartMode::Standalone);
    EXPECT_EQ(StartModeFromArguments({QStringLiteral("--automation")}),
              StartMode::Standalone); // the program's own name
}

} // namespace
