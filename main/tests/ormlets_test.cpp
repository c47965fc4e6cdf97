// The automation class in the program's own process: where a hosted window keeps its settings,
// the events the host receives and when, the icons it is handed and the window's state.
#include "Ormlets.h"
#include "art/art.h"
#include "cIcon.h"
#include "frmOrmlet.h"
#include "globals.h"
#include <commands/buttons.h>

#include "test_env.h"

#include <Lodestra/clsSHGFP.h>
#include <plat/com/com.h>
#include <plat/files/files.h>
#include <plat/ui/fakes.h>
#include <plat/ui/toolbar.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace key = commands::key;

namespace {

using plat::Variant;

// The number of images an icon file holds (its header's count); -1 when it is no icon file.
QByteArray readAll(const QString& path) {
    // Returns the whole file, or an empty array when it cannot be opened. Tests compare the result
    // before and after a failed write to prove the file was left alone.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int iconImageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray b = f.readAll();
    // An icon file starts with two zero bytes and then the type 1 as a little-endian 16-bit word.
    // Anything shorter than six bytes, or with another start, gives -1.
    if (b.size() < 6 || b[0] != 0 || b[1] != 0 || b[2] != 1 || b[3] != 0) return -1;
    // Bytes 4 and 5 hold the image count, low byte first: 03 00 gives 3, and 00 01 gives 256.
    return uint8_t(b[4]) | (uint8_t(b[5]) << 8);
}

// Each test points the all-users data root at a new folder through ORMLET_COMMON_APPDATA and
// clears the globals an earlier window may have set. It then makes an Ormlets object whose events
// are logged as strings in events.
class Hosting : public ::testing::Test {
protected:
    void SetUp() override {
        common = testenv::freshDir(QStringLiteral("common"));
        // This is set before the object is made, because construction is what creates the data
        // folder, as the first test checks.
        qputenv("ORMLET_COMMON_APPDATA", common.toLocal8Bit());
        // These globals are shared by every window in the process. Clearing them keeps one test's
        // section, paths and toolbar style out of the next test.
        gAppName.clear();
        gDataFolder.clear();
        gIniPath.clear();
        gHosted = false;
        gFlatBar = false;
        object = std::make_shared<Ormlets>();
        sink = std::make_shared<plat::com::EventSink>();
        // Each event becomes its name followed by its arguments, joined with |. For example,
        // SendingIcon with a path and a true flag becomes SendingIcon|path|True.
        sink->onAny([this](const QString& event, std::vector<Variant>& args) {
            QStringList parts{event};
            for (const Variant& a : args) parts << a.toString();
            events << parts.join(u'|');
        });
        plat::com::connectEvents(object, sink);
    }
    // Closes any Ormlet window still open, drops the object and flushes deferred deletes, so no
    // window or object survives into the next test.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmOrmlet*>(w)) w->close();
        object.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The folder the object uses under the common root: zvek/Ormlet.
    QString commonData() const { return common + QStringLiteral("/zvek/Ormlet"); }

    QString common;
    std::shared_ptr<Ormlets> object;
    std::shared_ptr<plat::com::EventSink> sink;
    QStringList events;
};

// Construction alone sets the data folder and the settings path from the common root. It raises no
// event and makes no window.
TEST_F(Hosting, CreatingTheObjectMakesTheAllUsersDataFolder) {
    EXPECT_TRUE(QDir(commonData()).exists());
    EXPECT_EQ(gDataFolder, commonData());
    EXPECT_EQ(gIniPath, commonData() + QStringLiteral("/Ormlet.ini"));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(object->form(), nullptr);
}

// A settings path already in gIniPath is kept by a newly made object.
TEST_F(Hosting, ASettingsPathSetBeforeIsKept) {
    gIniPath = QStringLiteral("/somewhere/else.ini");
    Ormlets another;
    EXPECT_EQ(gIniPath, QStringLiteral("/somewhere/else.ini"));
}

// What the host sets decides the section, data folder, settings file and toolbar style.
TEST_F(Hosting, PropertiesDecideWhereTheWindowKeepsItsSettings) {
    const QString hostDir = testenv::freshDir(QStringLiteral("host"));
    const QString hostIni = hostDir + QStringLiteral("/mine.ini");
    struct Case {
        const char* what;
        QString apName, apPath, ini;
        bool flat;
        QString section, folder, settings;
    };
    const QString commonIni = commonData() + QStringLiteral("/Ormlet.ini");
    // According to the cases: a name without a folder falls back to Default_Ormlets and the common
    // folder, and a folder without a name gives an empty, non-null section. A settings file set by
    // the host is used whether or not a folder is set.
    const std::vector<Case> cases{
        {"nothing set", {}, {}, {}, false, QStringLiteral("Default_Ormlets"), commonData(), commonIni},
        {"name without folder",
         QStringLiteral("Host"),
         {},
         {},
         true,
         QStringLiteral("Default_Ormlets"),
         commonData(),
         commonIni},
        {"folder without name", {}, hostDir, {}, false, QString(), hostDir, hostDir + QStringLiteral("/Ormlet.ini")},
        {"file, folder and name", QStringLiteral("Host"), hostDir, hostIni, true, QStringLiteral("Host"), hostDir,
         hostIni},
        {"file without folder",
         QStringLiteral("Host"),
         {},
         hostIni,
         false,
         QStringLiteral("Default_Ormlets"),
         commonData(),
         hostIni},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto host = std::make_shared<Ormlets>();
        host->setApName(c.apName);
        host->setApPath(c.apPath);
        host->setIniPathAndName(c.ini);
        // setFlatBarStyle takes the automation constants plat::kTrue and plat::kFalse, not a C++
        // bool.
        host->setFlatBarStyle(c.flat ? plat::kTrue : plat::kFalse);
        // Cleared before each show, so the check below proves that ShowOrmletsDialog set it.
        gHosted = false;
        host->ShowOrmletsDialog();
        EXPECT_EQ(gAppName, c.section);
        // An empty section must still be a non-null string, as in the folder-without-name case.
        EXPECT_EQ(gAppName.isNull(), false);
        EXPECT_EQ(gDataFolder, c.folder);
        EXPECT_EQ(gIniPath, c.settings);
        EXPECT_EQ(gFlatBar, c.flat);
        EXPECT_TRUE(gHosted);
        ASSERT_NE(host->form(), nullptr);
        EXPECT_TRUE(host->form()->isVisible());
        // Closes this case's window before the next case makes a new object.
        host->BeGone();
    }
}

TEST_F(Hosting, ShowingAsksForDataFirstAndReportsTheWindowShown) {
    const QString hostDir = testenv::freshDir(QStringLiteral("host"));
    // A plain pointer used inside the handler. The fixture's object outlives the call.
    Ormlets* raw = object.get();
    // The expected list holds RequestData only once, so this named handler takes that event
    // instead of the catch-all one; that is why it logs the event itself.
    sink->on("RequestData", [&](const QString& what) {
        events << QStringLiteral("RequestData|") + what;
        // Set inside the handler: in force when the window is set up.
        raw->setApName(QStringLiteral("Late"));
        raw->setApPath(hostDir);
        raw->setFlatBarStyle(plat::kTrue);
    });
    object->ShowOrmletsDialog();
    EXPECT_EQ(events, (QStringList{QStringLiteral("RequestData|All"), QStringLiteral("CLoadingUnloading|1")}));
    EXPECT_EQ(gAppName, QStringLiteral("Late"));
    EXPECT_EQ(gDataFolder, hostDir);
    EXPECT_EQ(gIniPath, hostDir + QStringLiteral("/Ormlet.ini"));
    EXPECT_TRUE(gFlatBar);
    // The folder named by the host is not created for it.
    EXPECT_TRUE(QDir(hostDir).exists());
}

// The window loads knowing it is hosted and how its toolbars look, also in a process whose first
// window it is.
TEST_F(Hosting, TheWindowLoadsAsAHostedWindow) {
    // Each pass first sets gFlatBar to the opposite value, so the style checked can only come from
    // the property the host set.
    for (bool flat : {true, false}) {
        SCOPED_TRACE(flat);
        gHosted = false;
        gFlatBar = !flat;
        object->setFlatBarStyle(flat ? plat::kTrue : plat::kFalse);
        object->ShowOrmletsDialog();
        frmOrmlet* w = object->form();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->tbOrmlets[1]->button(QString(key::insertit))->isVisible());
        EXPECT_TRUE(w->tbOrmlets[1]->button(QString(key::addmenu))->isVisible());
        EXPECT_EQ(w->tbOrmlets[0]->toolbarStyle(),
                  flat ? plat::ui::ToolbarStyle::Flat : plat::ui::ToolbarStyle::Standard);
        object->BeGone();
    }
}

TEST_F(Hosting, TheWindowRaisesTheHostsEventsThroughItsLink) {
    object->ShowOrmletsDialog();
    events.clear();
    // mc_State is a weak link from the window back to the object. lock() gives a usable pointer
    // only while the object is alive.
    auto link = object->form()->mc_State.lock();
    ASSERT_TRUE(link);
    link->RaiseInserted(QStringLiteral("é"));
    link->RaiseAddingChrFavorite(QStringLiteral("é    Alt+0233"));
    EXPECT_EQ(events, (QStringList{QStringLiteral("Inserted|é"), QStringLiteral("AddingChrFavorite|é    Alt+0233")}));
}

TEST_F(Hosting, InsertingAndAddingToTheHostsMenuReachTheHost) {
    object->ShowOrmletsDialog();
    frmOrmlet* w = object->form();
    ASSERT_NE(w, nullptr);
    // Sets the selection directly so InsertCharacter and AddCharToHostMenu have something to send.
    // The menu entry joins character and keystroke with four spaces.
    w->mSelChar = QStringLiteral("§");
    w->mSelKeystroke = QStringLiteral("Alt+0167");
    events.clear();
    w->InsertCharacter();
    w->AddCharToHostMenu();
    EXPECT_EQ(events, (QStringList{QStringLiteral("Inserted|§"), QStringLiteral("AddingChrFavorite|§    Alt+0167")}));
}

// BeGone followed by releasing the object must give a single CLoadingUnloading 0, not one per
// step. Afterwards the window is either deleted or hidden.
TEST_F(Hosting, BeGoneThenReleaseRaisesOneClosingEvent) {
    object->ShowOrmletsDialog();
    QPointer<frmOrmlet> window = object->form();
    events.clear();
    object->BeGone();
    object.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(events, QStringList{QStringLiteral("CLoadingUnloading|0")});
    EXPECT_TRUE(!window || !window->isVisible());
}

// Loading lets events run (here for the splash screen): a BeGone served then finds the window,
// which closes once it has loaded and never opens.
TEST_F(Hosting, BeGoneWhileTheWindowLoadsClosesItOnce) {
    QFile ini(commonData() + QStringLiteral("/Ormlet.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Turns the splash on, so loading runs the event loop and the zero-delay timer below fires
    // while ShowOrmletsDialog is still working.
    ini.write("[Splash]\nOnOff=1\n");
    ini.close();
    plat::ui::FakeMessageBoxes boxes; // the splash component is not registered here
    bool servedWhileLoading = false;
    // Runs from inside loading. servedWhileLoading proves the object already held the window when
    // BeGone arrived.
    QTimer::singleShot(0, [&] {
        servedWhileLoading = object->form() != nullptr;
        object->BeGone();
    });
    object->ShowOrmletsDialog();
    ASSERT_TRUE(servedWhileLoading);
    // No CLoadingUnloading 1 follows RequestData: the window reports only its close, never being
    // shown.
    EXPECT_EQ(events, (QStringList{QStringLiteral("RequestData|All"), QStringLiteral("CLoadingUnloading|0")}));
    EXPECT_EQ(object->form(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<frmOrmlet*>(w)) << "still there";
    // Loading ran to its end and closing saved the settings once.
    events.clear();
    object.reset();
    EXPECT_TRUE(events.isEmpty());
}

// A close by the user is reported once. A later BeGone with no window still reports 0, and
// releasing the object adds nothing.
TEST_F(Hosting, TheUserClosingTheWindowTellsTheHostOnce) {
    object->ShowOrmletsDialog();
    QPointer<frmOrmlet> window = object->form();
    events.clear();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(events, QStringList{QStringLiteral("CLoadingUnloading|0")});
    // Both gone now: BeGone only reports, and the object goes quietly.
    events.clear();
    object->BeGone();
    object.reset();
    EXPECT_EQ(events, QStringList{QStringLiteral("CLoadingUnloading|0")});
}

// A second show makes a new window. The first window still sends Inserted and its own close, while
// BeGone acts only on the second.
TEST_F(Hosting, AnEarlierWindowKeepsItsLinkAfterASecondIsShown) {
    object->ShowOrmletsDialog();
    QPointer<frmOrmlet> first = object->form();
    object->ShowOrmletsDialog();
    QPointer<frmOrmlet> second = object->form();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    events.clear();
    first->mSelChar = QStringLiteral("x");
    first->InsertCharacter();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(events, (QStringList{QStringLiteral("Inserted|x"), QStringLiteral("CLoadingUnloading|0")}));
    // BeGone closes the window it holds now.
    events.clear();
    object->BeGone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(events, QStringList{QStringLiteral("CLoadingUnloading|0")});
    EXPECT_TRUE(!second || !second->isVisible());
}

// A class whose objects cannot be made, standing in for a missing folder component.
class Unavailable : public plat::com::ClassFactory {
public:
    // Every attempt throws CannotCreateObject, so an Ormlets made while this factory is registered
    // ends up with no data folder.
    plat::ObjectRef createInstance() override { plat::raise(plat::err::CannotCreateObject); }
    plat::ObjectRef threadInstance() override { return createInstance(); }
};

TEST_F(Hosting, WithoutAnyDataFolderNoIconIsWritten) {
    gDataFolder.clear();
    gIniPath.clear();
    // The factory is registered only around the construction and revoked right after, so the rest
    // of the test uses the usual registration.
    const uint32_t cookie = plat::com::registerClassObject(Lodestra::CLSID_clsSHGFP, std::make_shared<Unavailable>());
    auto orphan = std::make_shared<Ormlets>();
    plat::com::revokeClassObject(cookie);
    ASSERT_TRUE(gDataFolder.isEmpty());
    try {
        // With no folder, the request fails with PathNotFound, and nothing is written at
        // /Ormicon.ico, which an empty folder plus the file name would give.
        orphan->RequestProgramIcon(101);
        ADD_FAILURE() << "no error";
    } catch (const plat::AutoError& e) {
        EXPECT_EQ(e.number(), plat::err::PathNotFound);
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/Ormicon.ico")));
}

TEST_F(Hosting, BeforeShowingBeGoneOnlyReportsAndWindowStateDoesNothing) {
    // Before any window exists, the window-state calls do nothing and BeGone still reports
    // CLoadingUnloading 0.
    object->OrmWindowState(1);
    object->OrmWindowState(0);
    object->BeGone();
    EXPECT_EQ(events, QStringList{QStringLiteral("CLoadingUnloading|0")});
    EXPECT_EQ(object->form(), nullptr);
}

TEST_F(Hosting, ReleasingTheObjectLeavesTheWindowOpenWithoutItsLink) {
    object->ShowOrmletsDialog();
    QPointer<frmOrmlet> window = object->form();
    std::weak_ptr<Ormlets> gone = object;
    // Disconnects the sink and then drops the fixture's pointer. The weak pointer shows the object
    // is gone while its window stays open with a dead link.
    plat::com::disconnectEvents(object, 1);
    object.reset();
    // The window does not keep its host alive.
    EXPECT_TRUE(gone.expired());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->mc_State.lock());
}

// 1 minimises the window. 2 and 0 both return it to the normal state, even from maximised.
TEST_F(Hosting, WindowStateMinimisesOrRestoresToNormal) {
    object->ShowOrmletsDialog();
    frmOrmlet* w = object->form();
    ASSERT_NE(w, nullptr);
    object->OrmWindowState(1);
    EXPECT_TRUE(w->windowState() & Qt::WindowMinimized);
    object->OrmWindowState(2); // restores, does not maximise
    EXPECT_EQ(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
    w->setWindowState(Qt::WindowMaximized);
    object->OrmWindowState(0);
    EXPECT_EQ(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
    // After the user closed it: nothing happens, and nothing fails.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    object->OrmWindowState(1);
    object->OrmWindowState(0);
}

TEST_F(Hosting, IconsAreWrittenToTheDataFolderWithEveryImageOfTheirGroup) {
    const QString hostDir = testenv::freshDir(QStringLiteral("host"));
    object->setApPath(hostDir);
    object->ShowOrmletsDialog();
    const QString path = hostDir + QStringLiteral("/Ormicon.ico");
    struct Case {
        int16_t number;
        bool failed;
    };
    // For 101 and 105 the whole group is written and the flag is False. For 100 and 106 the flag
    // is True and the file still exists, holding zero images.
    for (const Case& c : {Case{100, true}, Case{101, false}, Case{105, false}, Case{106, true}}) {
        SCOPED_TRACE(c.number);
        events.clear();
        object->RequestProgramIcon(c.number);
        EXPECT_EQ(events, QStringList{QStringLiteral("SendingIcon|%1|%2").arg(path, c.failed ? "True" : "False")});
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(iconImageCount(path), c.failed ? qsizetype(0) : art::iconGroup(c.number).size());
    }
}

TEST_F(Hosting, AnIconWriteThatFailsKeepsTheOldFileAndIsAnErrorToTheHost) {
    const QString hostDir = testenv::freshDir(QStringLiteral("host"));
    object->setApPath(hostDir);
    object->ShowOrmletsDialog();
    const QString path = hostDir + QStringLiteral("/Ormicon.ico");
    object->RequestProgramIcon(101);
    const QByteArray before = readAll(path);
    ASSERT_FALSE(before.isEmpty());
    events.clear();
    {
        // No file of this process may grow past one byte (root writes into any folder, so a
        // read-only folder would not fail here): every write of the icon fails.
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // Only the soft limit is lowered, which leaves the hard limit alone and so allows the old
        // value to be restored afterwards.
        rlimit tiny = old;
        tiny.rlim_cur = 1;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        try {
            object->RequestProgramIcon(102);
            ADD_FAILURE() << "no error";
        } catch (const plat::AutoError& e) {
            EXPECT_EQ(e.number(), plat::err::PathFileAccessError);
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, oldHandler);
    }
    // A failed write raises no SendingIcon and leaves the earlier icon unchanged byte for byte.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(readAll(path), before);
}

// Once gDataFolder is cleared, icons still go to the folder the last window used, here
// hostDir/Ormicon.ico with every image of group 102.
TEST_F(Hosting, AfterTheWindowEmptiedTheDataFolderIconsGoWhereTheyWentLast) {
    const QString hostDir = testenv::freshDir(QStringLiteral("host"));
    object->setApPath(hostDir);
    object->ShowOrmletsDialog();
    object->BeGone();
    gDataFolder.clear(); // as the window's closing leaves it
    events.clear();
    object->RequestProgramIcon(102);
    EXPECT_EQ(events, QStringList{QStringLiteral("SendingIcon|%1/Ormicon.ico|False").arg(hostDir)});
    EXPECT_EQ(iconImageCount(hostDir + QStringLiteral("/Ormicon.ico")), art::iconGroup(102).size());
}

// A host folder that does not exist makes the request fail with PathFileAccessError, and no event
// is raised.
TEST_F(Hosting, AnIconThatCannotBeWrittenAtAllIsAnErrorToTheHost) {
    object->setApPath(QStringLiteral("/nonexistent/folder/of/host"));
    object->ShowOrmletsDialog();
    events.clear();
    try {
        object->RequestProgramIcon(101);
        ADD_FAILURE() << "no error";
    } catch (const plat::AutoError& e) {
        EXPECT_EQ(e.number(), plat::err::PathFileAccessError);
    }
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Hosting, PlugNameVersionIsTitleTabVersion) {
    // The title and the three version parts, joined by a tab and then by dots.
    EXPECT_EQ(object->PlugNameVersion(), QStringLiteral("Ormlet\t%1.%2.%3")
                                             .arg(ORMLET_VERSION_MAJOR)
                                             .arg(ORMLET_VERSION_MINOR)
                                             .arg(ORMLET_VERSION_REVISION));
}

// cIcon returns the path it wrote in the program folder for a valid group, replacing the file each
// time, and returns an empty string for 100 and 106.
TEST(ProgramIcons, cIconWritesToTheProgramFolderOrAnswersEmpty) {
    cIcon icons;
    const QString path = plat::programFolder() + QStringLiteral("/Ormicon.ico");
    EXPECT_EQ(icons.RequestProgramIcon(101), path);
    EXPECT_EQ(iconImageCount(path), art::iconGroup(101).size());
    EXPECT_GT(art::iconGroup(101).size(), 1);
    EXPECT_EQ(icons.RequestProgramIcon(104), path);
    EXPECT_EQ(iconImageCount(path), art::iconGroup(104).size());
    EXPECT_EQ(icons.RequestProgramIcon(100), QString());
    EXPECT_EQ(icons.RequestProgramIcon(106), QString());
}

} // namespace
