// The Help commands on the main window: the update checker and the About box reached from the
// Help menu, the "about" button and its drop-down, the company object's notices, and the start
// mode that decides whether the update check is offered. The update checker and the About box
// are recording stand-ins; the company object is the real one, over files written here.
#include "window_fixture.h"

#include <commands/buttons.h>
#include <commands/commands.h>
#include <commands/menus.h>

#include "art/art.h"
#include "modMStart.h"
#include "modSect.h"
#include "version.h"

#include "loopback_http.h"
#include "support/update_files.h"

#include <Caddix/clsUniUpDater.h>
#include <Fennick/Company.h>
#include <updateinfo/fixed_texts.h>
#include <updateinfo/folders.h>
#include <updateinfo/records.h>
#include <updateinfo/update_server.h>

#include <plat/base/oledate.h>
#include <plat/com/com.h>
#include <plat/files/shell_folders.h>
#include <plat/registry/registry.h>
#include <plat/ui/fakes.h>
#include <plat/ui/label.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/picture.h>
#include <plat/ui/textbox.h>
#include <plat/ui/window.h>
#include <plat/ui/window_object.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>

namespace key = commands::key;
namespace helpItem = commands::helpItem;
namespace maker = updateinfo::maker;
namespace testgen = updateinfo::testgen;

using plat::CallKind;
using plat::Variant;

namespace {

// Setup points the About box's ProgID at this class ID in the registry, so creating the About box
// by ProgID reaches the recording factory registered under it.
constexpr plat::com::Guid kTestAboutClsid{"{3E4B1C2D-5A69-4F7E-8B0C-1D2E3F405162}"};

// One member reached on a stand-in, as "<object>.<kind> <member>" and its arguments.
struct Call {
    // The recorded member, for example "Updater.let gm_Me_Passer"; the tests compare these lines
    // exactly.
    QString line;
    // The arguments as passed; aboutMembers reads the value of a let or set from the last one.
    std::vector<Variant> args;
    bool windowOnTop = false; // the main window was topmost at that moment
};

// Every call on either stand-in, in order, with the window they report on.
struct Log {
    // Calls from both recorders share one list, so the order across the update checker and the
    // About box can be checked.
    std::vector<Call> calls;
    // A QPointer, so once the watched window is destroyed it reads as null and the on-top test in
    // invoke is skipped.
    QPointer<QWidget> window;
    bool selfInstall = false; // what the update checker answers for IsAutoUpdateInProgress
    // Run from inside either show call when set, for anything to be done while the dialog is up.
    std::function<void()> duringDialog;

    QStringList lines() const {
        QStringList out;
        for (const Call& c : calls) out << c.line;
        return out;
    }
    // Returns the first call whose line matches exactly, or null when none does.
    const Call* find(const QString& line) const {
        for (const Call& c : calls)
            if (c.line == line) return &c;
        return nullptr;
    }
};
// One log shared by every recorder and test. The fixture resets it in both SetUp and TearDown, so
// no calls carry over between tests.
Log g_log;

// Gives the word for a call line; a value outside the four kinds gives an empty word.
QString kindText(CallKind kind) {
    switch (kind) {
    case CallKind::Method: return QStringLiteral("call");
    case CallKind::PropertyGet: return QStringLiteral("get");
    case CallKind::PropertyLet: return QStringLiteral("let");
    case CallKind::PropertySet: return QStringLiteral("set");
    }
    return {};
}

// A stand-in class: records what it is asked, in order, and answers the update checker's
// IsAutoUpdateInProgress.
class Recorder final : public plat::IDispatch {
public:
    explicit Recorder(QString name) : name_(std::move(name)) {}
    // Every member is recorded before it is answered. The two show calls run the duringDialog hook
    // and answer false, IsAutoUpdateInProgress answers the log's selfInstall, and anything else
    // gets an empty Variant.
    Variant invoke(const QString& member, CallKind kind, std::vector<Variant>& args) override {
        g_log.calls.push_back(
            {name_ + u'.' + kindText(kind) + u' ' + member, args, g_log.window && plat::ui::isOnTop(g_log.window)});
        if (member == QLatin1String("ShowUniUpDateDialog") || member == QLatin1String("ShowSplashScreen")) {
            if (g_log.duringDialog) g_log.duringDialog();
            return Variant::fromBool(false);
        }
        if (member == QLatin1String("IsAutoUpdateInProgress")) return Variant::fromBool(g_log.selfInstall);
        return Variant();
    }

private:
    QString name_;
};

class RecorderFactory final : public plat::com::ClassFactory {
public:
    explicit RecorderFactory(QString name) : name_(std::move(name)) {}
    // Each creation is logged as "<name>.created" ahead of the object's own calls and returns a
    // new recorder. The thread instance goes the same way.
    plat::ObjectRef createInstance() override {
        g_log.calls.push_back({name_ + QStringLiteral(".created"), {}, false});
        return std::make_shared<Recorder>(name_);
    }
    plat::ObjectRef threadInstance() override { return createInstance(); }

private:
    QString name_;
};

// A class object that fails every creation with CannotCreateObject. It tests how the window copes
// without the update checker or the company object.
class Unavailable final : public plat::com::ClassFactory {
public:
    plat::ObjectRef createInstance() override { plat::raise(plat::err::CannotCreateObject); }
    plat::ObjectRef threadInstance() override { plat::raise(plat::err::CannotCreateObject); }
};

QString updateInfoFolder() {
    // The folder the update files live in, under the user's application data and the company name;
    // SetUp empties it before every test.
    return updateinfo::updateInformationFolder(plat::specialFolder(plat::kCsidlAppData), ormlet::companyName());
}

// The OLE date value of this moment, the given number of days back; for example daysAgo(1) is the
// current value less 1.0.
double daysAgo(int days) { return plat::OleDate::fromDateTime(QDateTime::currentDateTime().addDays(-days)).value; }

// The company data written by the update check, with addresses unlike the defaults.
maker::UpdateInfoSpec companySpec() {
    // Mail and web addresses that differ from the defaults, so the About box's members show
    // whether the company file was read.
    maker::UpdateInfoSpec spec;
    spec.companyUrl = QByteArrayLiteral("https://other.example");
    spec.generalEmail = QByteArrayLiteral("hello@other.example");
    spec.supportEmail = QByteArrayLiteral("help@other.example");
    return spec;
}

// A message box that also notes Help item 2's caption as it was when the box came up.
class NotingBoxes : public plat::ui::FakeMessageBoxes {
public:
    std::function<QString()> note;
    QStringList noted;
    // The note is taken before the base class records and answers, so the caption noted is the one
    // showing while the box is up.
    int show(QWidget* owner, const QString& text, int style, const QString& title) override {
        if (note) noted << note();
        return FakeMessageBoxes::show(owner, text, style, title);
    }
};

class HelpTest : public WindowTest {
protected:
    // The recorders are registered and the About ProgID mapped before the base fixture builds the
    // window, so whatever the window creates from then on reaches them. The updater's cookie is
    // pushed first, which dropUpdaterStandIn relies on.
    void SetUp() override {
        QDir(updateInfoFolder()).removeRecursively();
        QDir().mkpath(updateInfoFolder());
        g_log = Log{};
        plat::reg::setText(plat::reg::HKEY_CLASSES_ROOT,
                           QStringLiteral("%1\\CLSID").arg(QLatin1String(frmOrmlet::kAboutProgId)), QString(),
                           kTestAboutClsid.toString());
        cookies.push_back(plat::com::registerClassObject(Caddix::CLSID_clsUniUpDater,
                                                         std::make_shared<RecorderFactory>(QStringLiteral("Updater"))));
        cookies.push_back(plat::com::registerClassObject(kTestAboutClsid,
                                                         std::make_shared<RecorderFactory>(QStringLiteral("About"))));
        SetStartMode(StartMode::Standalone);
        WindowTest::SetUp();
        // Kept because closing a window clears gIniPath, and reopen puts it back from here.
        ini = gIniPath;
        // Watching clears the log, so each test sees only calls made after setup.
        watch(w.get());
    }
    void TearDown() override {
        // The base teardown runs first; the class objects are revoked and the start mode reset
        // only after it.
        WindowTest::TearDown();
        for (uint32_t cookie : cookies) plat::com::revokeClassObject(cookie);
        SetStartMode(StartMode::Standalone);
        g_log = Log{};
    }

    void watch(frmOrmlet* window) {
        g_log.window = window;
        g_log.calls.clear();
    }
    // A new window in the start mode given, in place of the fixture's.
    void reopen(StartMode mode) {
        // The old window is destroyed before the start mode changes, so the new mode applies only
        // to the window built next.
        w.reset();
        SetStartMode(mode);
        // Closing a window clears the program's name and settings file.
        gAppName = QStringLiteral("Ormlet");
        gIniPath = ini;
        w = std::make_unique<frmOrmlet>();
        w->show();
        settle();
        // The log is cleared again, so a reopened window's load calls are not counted.
        watch(w.get());
    }
    // The first class object registered for a class is the one created.
    void makeUnavailable(const plat::com::Guid& clsid) {
        // The first registered class object is the one created, so the updater's recorder is
        // revoked before the failing object is added. No recorder is registered here for any other
        // class, so the failing object is first there already.
        if (clsid == Caddix::CLSID_clsUniUpDater) dropUpdaterStandIn();
        cookies.push_back(plat::com::registerClassObject(clsid, std::make_shared<Unavailable>()));
    }
    void writeCompanyInfo(double date, const QString& pass = updateinfo::companyInfoPassText(),
                          const maker::UpdateInfoSpec& spec = companySpec()) {
        // The file's date and pass text decide how the window treats it: an old date makes it out
        // of date, and another pass text makes it another program's file.
        testgen::writeFile(updateInfoFolder() + QStringLiteral("/ormlet.pci"),
                           testgen::makeCompanyInfoFile(spec, date, pass));
    }
    void writeProgramsList(const std::vector<std::pair<QString, QString>>& entries) {
        testgen::writeFile(updateInfoFolder() + QStringLiteral("/zvek_programs.txt"),
                           maker::makeProgramsList(entries, true));
    }
    // The focus away from the grid, so that a command's giving it back shows.
    void focusElsewhere() {
        // Activating the window first lets the focus really move to the text box. The assertion
        // keeps a case from passing when the grid never lost the focus.
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        w->txtHpen->setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_FALSE(w->picMap->hasFocus());
    }
    // The about button on the first toolbar; its drop-down holds the update item.
    plat::ui::ToolButton* aboutButton() const { return w->tbOrmlets[0]->button(QString(key::about)); }
    QAction* updateItem() const { return commands::menuItem(aboutButton(), key::menuUpdate); }
    // Raises a company event on the window's sink, as the company object does.
    void raise(const char* event, std::vector<Variant> args = {}) {
        // Goes through the same sink the company object calls, with the event name and arguments
        // as it would send them.
        w->commands()->companyEvents()->invoke(QString::fromLatin1(event), CallKind::Method, args);
    }
    QString iniValue(QLatin1String k) const {
        return ReadIni(QStringLiteral("Ormlet"), k, QStringLiteral("<none>"), ini).toString();
    }
    // The members set on the About box, in order, as "name=value"; `*` for a value chosen at
    // random by the company object.
    QStringList aboutMembers() const {
        // Keeps only lets and sets on the About box, in the order made. The member is everything
        // after the first space of the line and the value is the call's last argument. Owner and
        // picture values are reduced to whether they hold this window or a picture. The
        // SimilarProgram values, which the company object picks at random, become "*" when not
        // empty.
        QStringList out;
        for (const Call& c : g_log.calls) {
            if (!c.line.startsWith(QLatin1String("About.let ")) && !c.line.startsWith(QLatin1String("About.set ")))
                continue;
            const QString member = c.line.section(u' ', 1);
            const Variant& v = c.args.back();
            QString value;
            if (member == QLatin1String("gm_Me_Passer"))
                value = plat::ui::ownerWindow(v) == w.get() ? QStringLiteral("window") : QStringLiteral("none");
            else if (member == QLatin1String("theSimilarProgramIcon"))
                value = plat::ui::pictureFrom(v) ? QStringLiteral("picture") : QStringLiteral("none");
            else if (member.startsWith(QLatin1String("SimilarProgram")))
                value = v.toString().isEmpty() ? QStringLiteral("") : QStringLiteral("*");
            else
                value = v.toString();
            out << member + u'=' + value;
        }
        return out;
    }

    void dropUpdaterStandIn() {
        // Relies on the updater's cookie being first in the list, as SetUp pushes it; once it is
        // revoked the About recorder's cookie is first.
        plat::com::revokeClassObject(cookies.front());
        cookies.erase(cookies.begin());
    }

    std::vector<uint32_t> cookies;
    QString ini;
};

// ---- The commands and where they lead ----

TEST_F(HelpTest, CommandsReachTheirRoutineAndGiveTheGridTheFocus) {
    // Each case starts with the focus on a text box and a clear log. It then checks which show was
    // called and that the grid got the focus only when a routine ran.
    enum class Ran { Nothing, Update, About };
    struct Case {
        const char* what;
        std::function<void()> act;
        Ran ran;
    };
    // A Help menu item is chosen straight through the commands object by index. The drop-down
    // cases emit the toolbar's menu click just as choosing an item would.
    auto menu = [this](int16_t index) { return [this, index] { w->commands()->mnuAbouts_Click(index); }; };
    auto dropDownItem = [this](int toolbar, const char* menuKey) {
        return [this, toolbar, menuKey] {
            emit w->tbOrmlets[size_t(toolbar)]->buttonMenuClick(aboutButton(), QString::fromLatin1(menuKey));
        };
    };
    // Help items 1 and 4 do nothing, one being the separator and the other past the last item. On
    // the drop-down, only the first toolbar's Update and About items lead anywhere.
    const Case cases[] = {
        {"Contents", menu(helpItem::Contents), Ran::Nothing},
        {"the separator", menu(1), Ran::Nothing},
        {"Check for updates", menu(helpItem::CheckForUpdates), Ran::Update},
        {"About", menu(helpItem::About), Ran::About},
        {"no such item", menu(4), Ran::Nothing},
        {"drop-down Update", dropDownItem(0, "Update"), Ran::Update},
        {"drop-down About", dropDownItem(0, "About"), Ran::About},
        {"drop-down Other", dropDownItem(0, "Other"), Ran::Nothing},
        {"drop-down About on toolbar 1", dropDownItem(1, "About"), Ran::Nothing},
        {"the button", [this] { aboutButton()->click(); }, Ran::About},
        {"the Help menu's own item", [this] { w->mnuAbouts->choose(helpItem::About); }, Ran::About},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focusElsewhere();
        g_log.calls.clear();
        c.act();
        settle();
        const QStringList lines = g_log.lines();
        EXPECT_EQ(lines.contains(QStringLiteral("Updater.call ShowUniUpDateDialog")), c.ran == Ran::Update);
        EXPECT_EQ(lines.contains(QStringLiteral("About.call ShowSplashScreen")), c.ran == Ran::About);
        EXPECT_EQ(w->picMap->hasFocus(), c.ran != Ran::Nothing);
        EXPECT_TRUE(w->isVisible());
    }
}

// ---- The update check ----

TEST_F(HelpTest, UpdateCheckHandsTheCheckerItsSevenArgumentsAndTheWindow) {
    // The checker is created, handed the owning window and shown. Only then is it asked whether a
    // self-installing update has begun, in exactly that order.
    w->commands()->mnuAbouts_Click(helpItem::CheckForUpdates);
    EXPECT_EQ(g_log.lines(), (QStringList{"Updater.created", "Updater.let gm_Me_Passer",
                                          "Updater.call ShowUniUpDateDialog", "Updater.get IsAutoUpdateInProgress"}));
    const Call* owner = g_log.find(QStringLiteral("Updater.let gm_Me_Passer"));
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(plat::ui::ownerWindow(owner->args.at(0)), w.get());

    const Call* show = g_log.find(QStringLiteral("Updater.call ShowUniUpDateDialog"));
    ASSERT_NE(show, nullptr);
    // The seven arguments are: the name in lower case, then the .pui and .htm addresses under
    // /programs/ormlet on the maker's server, then the title. After these come the lower-case name
    // again, the packed version as a 32-bit integer, and an icon picture that holds an image.
    ASSERT_EQ(show->args.size(), 7u);
    const QString server = updateinfo::makerWebServer();
    EXPECT_EQ(show->args[0].toString(), "ormlet");
    EXPECT_EQ(show->args[1].toString(), server + "/programs/ormlet/ormlet.pui");
    EXPECT_EQ(show->args[2].toString(), server + "/programs/ormlet/ormlet.htm");
    EXPECT_EQ(show->args[3].toString(), "Ormlet");
    EXPECT_EQ(show->args[4].toString(), "ormlet");
    EXPECT_EQ(show->args[5].type(), plat::VarType::I4);
    EXPECT_EQ(show->args[5].toLong(), frmOrmlet::PackedProgramVersion());
    const plat::ui::PictureRef icon = plat::ui::pictureFrom(show->args[6]);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->type(), plat::ui::PictureType::Icon);
    EXPECT_FALSE(icon->image().isNull());
}

TEST_F(HelpTest, SelfInstallingUpdateUnloadsTheWindowAndWritesTheSettings) {
    // Each round opens a fresh window and deletes the settings file, so any setting found
    // afterwards can only have been written by this round's close.
    for (bool selfInstall : {false, true}) {
        SCOPED_TRACE(selfInstall);
        reopen(StartMode::Standalone);
        QFile::remove(ini);
        focusElsewhere();
        g_log.selfInstall = selfInstall;
        w->commands()->mnuAbouts_Click(helpItem::CheckForUpdates);
        settle();
        // When the checker reports a self-installing update, the window starts closing and hides,
        // and the grid does not get the focus back.
        EXPECT_EQ(w->closing(), selfInstall);
        EXPECT_EQ(w->isVisible(), !selfInstall);
        // Closing writes every option.
        EXPECT_EQ(iniValue(kKeyButtonText), selfInstall ? QStringLiteral("0") : QStringLiteral("<none>"));
        EXPECT_EQ(w->picMap->hasFocus(), !selfInstall);
    }
}

TEST_F(HelpTest, UpdateCheckerThatCannotBeCreatedShowsNothing) {
    plat::ui::FakeMessageBoxes boxes;
    makeUnavailable(Caddix::CLSID_clsUniUpDater);
    focusElsewhere();
    w->commands()->mnuAbouts_Click(helpItem::CheckForUpdates);
    // The failing creation logs nothing, not even a creation line, and no message box reports it.
    // The window stays open and still gives the grid the focus.
    EXPECT_TRUE(g_log.calls.empty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->closing());
    EXPECT_TRUE(w->picMap->hasFocus());
}

// ---- The About box ----

TEST_F(HelpTest, AboutBoxMembersFromTheCompanyInformation) {
    const QString server = updateinfo::makerWebServer();
    const QString year = QString::number(QDate::currentDate().year());
    const QString copyright =
        QStringLiteral("Copyright © 2026") + (year == QLatin1String("2026") ? QString() : u'-' + year);
    const QString company = QStringLiteral("zvek 2026") + (year == QLatin1String("2026") ? QString() : u'-' + year);
    // The members expected in order, from the owner handed in to the owner let go; only the three
    // contact addresses change from case to case.
    auto members = [&](const QString& support, const QString& general, const QString& web) {
        return QStringList{"gm_Me_Passer=window",
                           "AuthorCaption=Author: ",
                           "SupportCaption=Support:",
                           "SupportToAddress=" + support,
                           "WarnCaption=Thank you for finding this application to be a valued addition to your "
                           "software.",
                           "MailToAddress=" + general,
                           "MailToSubject=Program Ormlet",
                           "TitleName=Ormlet",
                           "Versional=Version " + QStringLiteral("%1.%2.%3")
                                                      .arg(ormlet::kVersionMajor)
                                                      .arg(ormlet::kVersionMinor)
                                                      .arg(ormlet::kVersionRevision),
                           "ProgramCopyWrite=" + copyright,
                           "YourCompanyName=" + company,
                           "WebAddress=" + web,
                           "OnLoad=False",
                           "SimilarProgramToolTip=*",
                           "SimilarProgramWebAddress=*",
                           "BGPLeft=0",
                           "BGPTop=0",
                           "theSimilarProgramIcon=picture",
                           "gm_Me_Passer=none"};
    };
    // Without usable company information the About box falls back to these addresses and the
    // maker's server.
    const QStringList defaults = members("support@zvek.example", "info@zvek.example", server);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QStringList expected;
    };
    const Case cases[] = {
        {"company information written a day ago", [this] { writeCompanyInfo(daysAgo(1)); },
         members("help@other.example", "hello@other.example", "https://other.example")},
        // Addresses that would put a second "mailto:" or a second recipient into the mail link.
        {"company information with mail addresses that are not plain",
         [this] {
             // Only the two mail addresses are rejected here; the web address from the same file
             // is still used.
             maker::UpdateInfoSpec spec = companySpec();
             spec.generalEmail = QByteArrayLiteral("mailto:info@evil.example");
             spec.supportEmail = QByteArrayLiteral("a@b.example, victim@c.example");
             writeCompanyInfo(daysAgo(1), updateinfo::companyInfoPassText(), spec);
         },
         members("support@zvek.example", "info@zvek.example", "https://other.example")},
        {"no company information", [] {}, defaults},
        {"company information of another program",
         [this] { writeCompanyInfo(daysAgo(1), QStringLiteral("Not the program's pass text")); }, defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first removes the company file, so the only company information present is
        // what the case writes.
        QFile::remove(updateInfoFolder() + QStringLiteral("/ormlet.pci"));
        c.prepare();
        // A company file one day old is recent enough that no out-of-date question comes up, so no
        // box may be shown.
        plat::ui::FakeMessageBoxes boxes;
        g_log.calls.clear();
        w->commands()->mnuAbouts_Click(helpItem::About);
        EXPECT_EQ(aboutMembers(), c.expected);
        EXPECT_TRUE(boxes.shown.empty());
        // Shown modal with the program's icon 102, then let go.
        const Call* show = g_log.find(QStringLiteral("About.call ShowSplashScreen"));
        ASSERT_NE(show, nullptr);
        ASSERT_EQ(show->args.size(), 2u);
        EXPECT_EQ(show->args[0].toLong(), 1);
        const plat::ui::PictureRef icon = plat::ui::pictureFrom(show->args[1]);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->image(), art::splashIconPicture()->image());
        EXPECT_EQ(g_log.lines().indexOf(QStringLiteral("About.call ShowSplashScreen")),
                  g_log.lines().size() - 2); // only the owner is let go after it
    }
}

TEST_F(HelpTest, AboutBoxWithoutACompanyObjectKeepsItsOwnContactMembers) {
    // Without a company object the About box is still shown. The support, mail, web and
    // similar-program members are never set, so the box keeps its own values.
    makeUnavailable(Fennick::CLSID_Company);
    w->commands()->mnuAbouts_Click(helpItem::About);
    QStringList names;
    for (const QString& m : aboutMembers()) names << m.section(u'=', 0, 0);
    EXPECT_EQ(names, (QStringList{"gm_Me_Passer", "AuthorCaption", "SupportCaption", "WarnCaption", "MailToSubject",
                                  "TitleName", "Versional", "ProgramCopyWrite", "YourCompanyName", "OnLoad", "BGPLeft",
                                  "BGPTop", "gm_Me_Passer"}));
    EXPECT_TRUE(g_log.find(QStringLiteral("About.call ShowSplashScreen")));
}

TEST_F(HelpTest, KeepOnTopIsOffWhileTheBoxIsUpAndComesBackAfter) {
    // Runs once with keep-on-top on and once with it off, clicking the OnTop button only when its
    // state differs from the one wanted.
    for (bool onTop : {true, false}) {
        SCOPED_TRACE(onTop);
        if ((aboutButton() && w->isPressed(0, QString(key::OnTop))) != onTop)
            w->tbOrmlets[0]->button(QString(key::OnTop))->click();
        ASSERT_EQ(w->mKeepOnTop, onTop);
        ASSERT_EQ(plat::ui::isOnTop(w.get()), onTop);
        g_log.calls.clear();
        w->commands()->mnuAbouts_Click(helpItem::About);
        const Call* show = g_log.find(QStringLiteral("About.call ShowSplashScreen"));
        ASSERT_NE(show, nullptr);
        // The recorder samples this when the show call comes in: the window is not topmost while
        // the box is up, and its former state is back once the show returns.
        EXPECT_FALSE(show->windowOnTop);
        EXPECT_EQ(plat::ui::isOnTop(w.get()), onTop);
    }
}

TEST_F(HelpTest, OutOfDateCompanyInformationAsksFirstAndChecksBeforeTheBox) {
    struct Case {
        const char* what;
        int answer;
        bool selfInstall;
        QStringList shown; // the stand-ins' shows, in order
        bool closes;
    };
    const QString update = QStringLiteral("Updater.call ShowUniUpDateDialog");
    const QString about = QStringLiteral("About.call ShowSplashScreen");
    const Case cases[] = {
        {"No", plat::ui::mb::No, false, {about}, false},
        {"Yes", plat::ui::mb::Yes, false, {update, about}, false},
        {"Yes, and the check starts the self-installing update", plat::ui::mb::Yes, true, {update}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts a fresh window on a deleted settings file with company information 400
        // days old, so opening the About box first asks a question.
        reopen(StartMode::Standalone);
        QFile::remove(ini);
        writeCompanyInfo(daysAgo(400));
        plat::ui::FakeMessageBoxes boxes;
        boxes.answers = {c.answer};
        g_log.selfInstall = c.selfInstall;
        w->commands()->mnuAbouts_Click(helpItem::About);
        ASSERT_EQ(boxes.shown.size(), 1u);
        // The question states by how many days the information is out of date.
        EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("is out of date by 365 days")))
            << boxes.shown[0].text.toStdString();
        QStringList shown;
        for (const QString& line : g_log.lines())
            if (line == update || line == about) shown << line;
        EXPECT_EQ(shown, c.shown);
        // A closing window gets no About box at all.
        EXPECT_EQ(g_log.lines().contains(QStringLiteral("About.created")), !c.closes);
        // Only a self-installing update closes the window and so writes the settings; in the other
        // cases nothing is written.
        EXPECT_EQ(w->closing(), c.closes);
        EXPECT_EQ(iniValue(kKeyButtonText) != QLatin1String("<none>"), c.closes);
    }
}

// ---- Start mode ----

TEST_F(HelpTest, OnlyAProcessTheUserStartedOffersTheCheckAndHearsTheCompany) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"nothing yet: the load decided", [] {}},
        {"CheckForUpdate", [this] { raise("CheckForUpdate"); }},
        {"UpdatedVersionMMR",
         [this] {
             raise("UpdatedVersionMMR", {int16_t(5), int16_t(1), int16_t(2)});
         }},
        {"UpdateVersionAvailable", [this] { raise("UpdateVersionAvailable", {int32_t(500010002)}); }},
        {"the drop-down opens", [this] { emit w->tbOrmlets[0]->buttonDropDown(aboutButton()); }},
    };
    // Standalone stands for a process the user started and Automation for one started through COM.
    // Each case reopens the window, so what is checked comes only from the load and that one
    // action.
    for (StartMode mode : {StartMode::Standalone, StartMode::Automation}) {
        const bool user = mode == StartMode::Standalone;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (user ? " (user)" : " (COM)"));
            reopen(mode);
            plat::ui::FakeMessageBoxes boxes;
            c.act();
            const QString what = QString::fromLatin1(c.what);
            // The update check is offered in the menu and in the drop-down alike.
            EXPECT_EQ(w->mnuAbouts->isVisible(helpItem::CheckForUpdates), user);
            EXPECT_EQ(w->mnuAbouts->isEnabled(helpItem::CheckForUpdates), user);
            ASSERT_NE(updateItem(), nullptr);
            EXPECT_EQ(updateItem()->isVisible(), user);
            EXPECT_EQ(g_log.lines().contains(QStringLiteral("Updater.call ShowUniUpDateDialog")),
                      user && what == QLatin1String("CheckForUpdate"));
            // Only the user's process renames the update items. The menu caption keeps its access
            // key, while the drop-down item's text has no ampersand.
            const bool renamed = user && what == QLatin1String("UpdatedVersionMMR");
            EXPECT_EQ(w->mnuAbouts->caption(helpItem::CheckForUpdates),
                      renamed ? QStringLiteral("Check For &Update (Version [5.1.2] available now)")
                              : QStringLiteral("Check for &updates..."));
            EXPECT_EQ(updateItem()->text(), renamed ? QStringLiteral("Check For Update (Version [5.1.2] available now)")
                                                    : QStringLiteral("Check for &updates..."));
            // UpdateVersionAvailable reaches the user with one message box; no other case shows a
            // box.
            EXPECT_EQ(boxes.shown.size(), user && what == QLatin1String("UpdateVersionAvailable") ? 1u : 0u);
        }
    }
}

// ---- The newer version announced at load ----

TEST_F(HelpTest, LoadAnnouncesANewerVersionThenNamesItInTheUpdateItems) {
    // A programs list in the update folder names a newer Ormlet version for the load to find.
    writeProgramsList({{QStringLiteral("Ormlet"), QStringLiteral("500010002")}});
    NotingBoxes boxes;
    // The pointer is set only just before Load, so a box coming up while the window is constructed
    // would note an empty caption.
    frmOrmlet* opening = nullptr;
    boxes.note = [&] { return opening ? opening->mnuAbouts->caption(helpItem::CheckForUpdates) : QString(); };
    w.reset();
    // LoadLater builds the window without loading it, so the test holds the pointer before Load
    // brings up the box.
    w = std::make_unique<frmOrmlet>(frmOrmlet::LoadLater{});
    opening = w.get();
    w->Load();
    w->show();
    settle();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Version: 500010002\n\nA newer version of the 'Ormlet' is available "
                                                  "now online"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("New 'Ormlet' version available"));
    // An information box with only OK, owned by the new window.
    EXPECT_EQ(boxes.shown[0].style, plat::ui::mb::Information | plat::ui::mb::OkOnly);
    EXPECT_EQ(boxes.shown[0].owner, w.get());
    // The items are renamed only after the box was closed.
    EXPECT_EQ(boxes.noted, QStringList{QStringLiteral("Check for &updates...")});
    EXPECT_EQ(w->mnuAbouts->caption(helpItem::CheckForUpdates),
              QStringLiteral("Check For &Update (Version [5.1.2] available now)"));
    ASSERT_NE(updateItem(), nullptr);
    EXPECT_EQ(updateItem()->text(), QStringLiteral("Check For Update (Version [5.1.2] available now)"));
}

// yearsLine adds a range only when the year given is after the base year; an earlier or equal year
// gives the base year alone.
TEST(HelpYears, CopyrightAndCompanyLinesRunToTheCurrentYear) {
    struct Case {
        int year;
        const char* expected;
    };
    for (const Case& c :
         {Case{2025, "Copyright © 2026"}, Case{2026, "Copyright © 2026"}, Case{2031, "Copyright © 2026-2031"}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(ormlet::yearsLine(QStringLiteral("Copyright © "), c.year), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(ormlet::yearsLine(QStringLiteral("zvek "), 2027), QStringLiteral("zvek 2026-2027"));
}

// ---- End to end: the real update checker and company object against a server on this machine ----

class HelpEndToEnd : public HelpTest {
protected:
    void SetUp() override {
        // The server variable is set before the base setup builds the window and unset only after
        // the base teardown.
        qputenv(updateinfo::UpdateServerVariable, server.url("").toEncoded());
        HelpTest::SetUp();
        // The real update checker in place of the stand-in.
        dropUpdaterStandIn();
    }
    void TearDown() override {
        HelpTest::TearDown();
        qunsetenv(updateinfo::UpdateServerVariable);
    }
    testsupport::LoopbackHttp server;
};

TEST_F(HelpEndToEnd, CheckFindsTheNewerVersionAndTheNextStartAnnouncesIt) {
    // The server answers with a programs list naming a newer Ormlet version, and with update
    // information for version 5.1.2.
    server.route("/programs/zvek_programs.txt", testsupport::Route::bytes(maker::makeProgramsList(
                                                    {{QStringLiteral("IZVEKCCR"), QStringLiteral("0")},
                                                     {QStringLiteral("Ormlet"), QStringLiteral("500010002")}})));
    maker::UpdateInfoSpec spec;
    spec.fields[updateinfo::pui::ProgramVersion] = "500010002";
    spec.fields[updateinfo::pui::ProgramVersionText] = "5.1.2";
    server.route("/programs/ormlet/ormlet.pui", testsupport::Route::bytes(maker::makeUpdateInfoFile(spec)));

    const QString pci = updateInfoFolder() + QStringLiteral("/ormlet.pci");
    QStringList dialogTexts;
    plat::ui::FakeModalLoop modal;
    // Runs in place of the dialog's modal loop. It pumps events for up to 20 seconds until the
    // company file appears, then collects the caption of every label in the dialog.
    modal.scripts.push_back({[&](QWidget* form) {
        // The dialog starts its check from its own timer; wait for the company information it writes.
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(pci) && waited.elapsed() < 20'000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        settle();
        for (const plat::ui::Label* l : form->findChildren<plat::ui::Label*>()) dialogTexts << l->caption();
    }});
    plat::ui::FakeMessageBoxes boxes;
    w->commands()->mnuAbouts_Click(helpItem::CheckForUpdates);
    // There must be exactly one modal run, owned by the main window. The check must have written
    // the company file and shown the new version, with no message box and the window still open.
    ASSERT_EQ(modal.runs.size(), 1u);
    EXPECT_EQ(modal.runs[0].owner, w.get());
    EXPECT_TRUE(QFile::exists(pci));
    EXPECT_TRUE(dialogTexts.join(u'|').contains(QStringLiteral("New version: 5.1.2")))
        << dialogTexts.join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(boxes.shown.empty());

    // A fresh start after the check announces the newer version once and renames the update item.
    reopen(StartMode::Standalone);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Version: 500010002\n\nA newer version of the 'Ormlet' is available "
                                                  "now online"));
    EXPECT_EQ(w->mnuAbouts->caption(helpItem::CheckForUpdates),
              QStringLiteral("Check For &Update (Version [5.1.2] available now)"));
}

} // namespace
