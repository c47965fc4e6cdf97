// A host program driving Ormlet in processes of their own, through the component runtime: the
// properties it sets (also from inside its RequestData handler), the events it receives, the icon
// files it is handed and the closing of the window.
#include "art/art.h"
#include "modSect.h"

#include "test_env.h"

#include <plat/com/com.h>
#include <plat/rpc/client.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using plat::CallKind;
using plat::ObjectRef;
using plat::Variant;

// call, get and let each send one named dispatch call of the given kind; let takes the raw
// IDispatch pointer, which the RequestData handler captures instead of the Host.
Variant call(const ObjectRef& o, const char* name, std::vector<Variant> args = {}) {
    return o->invoke(QString::fromUtf8(name), CallKind::Method, args);
}
Variant get(const ObjectRef& o, const char* name, std::vector<Variant> args = {}) {
    return o->invoke(QString::fromUtf8(name), CallKind::PropertyGet, args);
}
void let(plat::IDispatch* o, const char* name, const Variant& v) {
    std::vector<Variant> args{v};
    o->invoke(QString::fromUtf8(name), CallKind::PropertyLet, args);
}

// Answers the image count of an icon file: -1 when unreadable, shorter than the six-byte header or
// not of type 1 in byte 2; otherwise the little-endian count in bytes 4 and 5.
int iconImageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray b = f.readAll();
    if (b.size() < 6 || b[2] != 1) return -1;
    return uint8_t(b[4]) | (uint8_t(b[5]) << 8);
}

// Lets the events of a while arrive (the closing event comes after the call returned).
void settle(int ms = 500) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// One host: its Ormlets object and every event it received, as "Name|arg|arg".
struct Host {
    ObjectRef object;
    std::shared_ptr<plat::com::EventSink> sink = std::make_shared<plat::com::EventSink>();
    QStringList events;

    // The sink is connected right after creation and before any call, so events from the first
    // call are recorded, each argument turned into text.
    Host() {
        object = plat::com::createObject(QStringLiteral("Ormlet.Ormlets"));
        sink->onAny([this](const QString& event, std::vector<Variant>& args) {
            QStringList parts{event};
            for (const Variant& a : args) parts << a.toString();
            events << parts.join(u'|');
        });
        plat::com::connectEvents(object, sink);
    }
};

class HostProgram : public ::testing::Test {
protected:
    // Runs once for the suite, before any test creates a host.
    static void SetUpTestSuite() { plat::rpc::enableLocalServers(); }
};

TEST_F(HostProgram, PropertiesSetInsideRequestDataDecideTheWindowsDataFolder) {
    Host host;
    const QString folder = testenv::freshDir(QStringLiteral("host"));
    plat::IDispatch* raw = host.object.get();
    // The handler runs during ShowOrmletsDialog, so the name, folder and bar style it sets are in
    // place before the window reads its settings; RequestData asks for All, then loading reports
    // 1.
    host.sink->on("RequestData", [&](const QString& what) {
        host.events << QStringLiteral("RequestData|") + what;
        let(raw, "ApName", Variant("MyHost"));
        let(raw, "ApPath", Variant(folder));
        let(raw, "FlatBarStyle", Variant(true));
    });
    call(host.object, "ShowOrmletsDialog");
    EXPECT_EQ(host.events, (QStringList{QStringLiteral("RequestData|All"), QStringLiteral("CLoadingUnloading|1")}));
    EXPECT_EQ(get(host.object, "ApName").toString(), QStringLiteral("MyHost"));
    // The flat bar style comes back as a Bool holding plat::kTrue, not as a number.
    EXPECT_EQ(get(host.object, "FlatBarStyle").type(), plat::VarType::Bool);
    EXPECT_EQ(get(host.object, "FlatBarStyle").toBool(), plat::kTrue);

    // The icon goes to the host's folder, which is the data folder now.
    const QString icon = folder + QStringLiteral("/Ormicon.ico");
    struct Case {
        int16_t number;
        bool failed;
    };
    // Numbers 101 to 105 give a file whose image count matches the art's icon group; 100 and 106
    // report failure and leave a file with no images.
    for (const Case& c : {Case{100, true}, Case{101, false}, Case{105, false}, Case{106, true}}) {
        SCOPED_TRACE(c.number);
        host.events.clear();
        call(host.object, "RequestProgramIcon", {Variant(c.number)});
        // The event carries the file path and whether the request failed, as True or False text.
        EXPECT_EQ(host.events, QStringList{QStringLiteral("SendingIcon|%1|%2").arg(icon, c.failed ? "True" : "False")});
        EXPECT_EQ(iconImageCount(icon), c.failed ? qsizetype(0) : art::iconGroup(c.number).size());
    }

    host.events.clear();
    call(host.object, "OrmWindowState", {Variant(int16_t(1))});
    call(host.object, "OrmWindowState", {Variant(int16_t(2))});
    // Window-state calls raise no events.
    EXPECT_TRUE(host.events.isEmpty());
    // An open window would keep its server process running after the host has gone.
    call(host.object, "BeGone");
}

TEST_F(HostProgram, BeGoneThenReleaseRaisesExactlyOneClosingEvent) {
    Host host;
    call(host.object, "ShowOrmletsDialog");
    host.events.clear();
    // The closing event arrives after BeGone returns, so settle waits after the reference is
    // dropped; close and release together must give exactly one CLoadingUnloading with 0.
    call(host.object, "BeGone");
    host.object.reset();
    settle();
    EXPECT_EQ(host.events, QStringList{QStringLiteral("CLoadingUnloading|0")});
}

// Closing writes the window's settings where the host's properties said, whichever way it closes.
TEST_F(HostProgram, ClosingWritesTheSettingsToTheHostsFileAndSection) {
    const QString dir = testenv::freshDir(QStringLiteral("settings"));
    // Without a folder the settings go to this common file under XDG_DATA_HOME.
    const QString common = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/zvek/Ormlet/Ormlet.ini");
    struct Case {
        const char* what;
        QString apName, apPath, ini;
        QString section, file;
    };
    // Without a folder a name is not used and the section is Default_Ormlets; a folder without a
    // name gives Ormlet.ini there with an empty section name; IniPathAndName picks the file
    // itself.
    const std::vector<Case> cases{
        {"nothing set", {}, {}, {}, QStringLiteral("Default_Ormlets"), common},
        {"name without folder", QStringLiteral("NoFolder"), {}, {}, QStringLiteral("Default_Ormlets"), common},
        {"folder without name", {}, dir, {}, QStringLiteral(""), dir + QStringLiteral("/Ormlet.ini")},
        {"file, folder and name", QStringLiteral("MyHost"), dir, dir + QStringLiteral("/host.ini"),
         QStringLiteral("MyHost"), dir + QStringLiteral("/host.ini")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first shows this closing wrote it.
        QFile::remove(c.file);
        Host host;
        if (!c.apName.isEmpty()) let(host.object.get(), "ApName", Variant(c.apName));
        if (!c.apPath.isEmpty()) let(host.object.get(), "ApPath", Variant(c.apPath));
        if (!c.ini.isEmpty()) let(host.object.get(), "IniPathAndName", Variant(c.ini));
        call(host.object, "ShowOrmletsDialog");
        call(host.object, "BeGone");
        // OrmLargeView holds one character whichever view the window had, where the default would
        // give seven; OrmFlatBarStyle is stored as False.
        EXPECT_EQ(
            ReadIni(c.section, QStringLiteral("OrmLargeView"), QStringLiteral("missing"), c.file).toString().size(), 1);
        EXPECT_EQ(ReadIni(c.section, QStringLiteral("OrmFlatBarStyle"), {}, c.file).toString(),
                  QStringLiteral("False"));
    }
}

// The window reads what it wrote: a host's saved setting survives the next showing.
TEST_F(HostProgram, TheWindowLoadsTheHostsSettings) {
    const QString dir = testenv::freshDir(QStringLiteral("reload"));
    const QString ini = dir + QStringLiteral("/host.ini");
    // Each pass stores a value, shows and closes the window and expects it back, so the window
    // read it on load and wrote it on close; trying both 1 and 0 keeps a default alone from
    // passing.
    for (const char* grid : {"1", "0"}) {
        SCOPED_TRACE(grid);
        WriteIni(QStringLiteral("Reload"), QStringLiteral("OrmLargeView"), QString::fromLatin1(grid), ini);
        Host host;
        let(host.object.get(), "ApName", Variant("Reload"));
        let(host.object.get(), "ApPath", Variant(dir));
        let(host.object.get(), "IniPathAndName", Variant(ini));
        call(host.object, "ShowOrmletsDialog");
        call(host.object, "BeGone");
        EXPECT_EQ(ReadIni(QStringLiteral("Reload"), QStringLiteral("OrmLargeView"), {}, ini).toString(),
                  QString::fromLatin1(grid));
    }
}

// Two hosts with separate folders: an icon the first requests lands only in the first folder.
TEST_F(HostProgram, EveryHostHasAProcessAndSettingsOfItsOwn) {
    Host first, second;
    const QString firstDir = testenv::freshDir(QStringLiteral("first"));
    const QString secondDir = testenv::freshDir(QStringLiteral("second"));
    let(first.object.get(), "ApPath", Variant(firstDir));
    let(second.object.get(), "ApPath", Variant(secondDir));
    call(first.object, "ShowOrmletsDialog");
    call(second.object, "ShowOrmletsDialog");
    first.events.clear();
    call(first.object, "RequestProgramIcon", {Variant(int16_t(103))});
    EXPECT_EQ(first.events, QStringList{QStringLiteral("SendingIcon|%1/Ormicon.ico|False").arg(firstDir)});
    EXPECT_FALSE(QFile::exists(secondDir + QStringLiteral("/Ormicon.ico")));
    call(first.object, "BeGone");
    call(second.object, "BeGone");
}

TEST_F(HostProgram, NameAndVersionAndIconsWithoutAWindow) {
    Host host;
    // PlugNameVersion answers the name and the three version numbers, tab-separated, with no
    // window shown.
    EXPECT_EQ(call(host.object, "PlugNameVersion").toString(), QStringLiteral("Ormlet\t%1.%2.%3")
                                                                   .arg(ORMLET_VERSION_MAJOR)
                                                                   .arg(ORMLET_VERSION_MINOR)
                                                                   .arg(ORMLET_VERSION_REVISION));
    // Before any window: BeGone only reports the closing.
    call(host.object, "BeGone");
    EXPECT_EQ(host.events, QStringList{QStringLiteral("CLoadingUnloading|0")});

    // The separate cIcon object answers the icon's path instead of raising an event: the build's
    // bin folder for 101, empty text for 106.
    ObjectRef icons = plat::com::createObject(QStringLiteral("Ormlet.cIcon"));
    const QString path = get(icons, "RequestProgramIcon", {Variant(int16_t(101))}).toString();
    EXPECT_EQ(path, QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")) + QStringLiteral("/bin/Ormicon.ico"));
    EXPECT_EQ(iconImageCount(path), art::iconGroup(101).size());
    EXPECT_EQ(get(icons, "RequestProgramIcon", {Variant(int16_t(106))}).toString(), QString());
}

} // namespace
