// Loading and closing the main window: what a first start gives, what closing writes, and that
// starting again brings back what closing saved. The toolbar commands are recorded here, not run:
// what they do is tested with them.
#include "frmOrmlet.h"
#include "globals.h"
#include "modMStart.h"
#include "modSect.h"
#include "scoped_fontconfig.h"
#include "test_env.h"
#include "test_fonts.h"
#include <commands/buttons.h>
#include <commands/menus.h>
#include <commands/settings.h>

#include <Pellora/clsSplash.h>

#include <plat/base/fakes.h>
#include <plat/base/locale.h>
#include <plat/com/com.h>
#include <plat/print/fakes.h>
#include <plat/registry/registry.h>
#include <plat/sound/fakes.h>
#include <plat/ui/colors.h>
#include <plat/ui/combobox.h>
#include <plat/ui/fakes.h>
#include <plat/ui/image.h>
#include <plat/ui/label.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/shape.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace key = commands::key;

using namespace plat::ui;

namespace {

// Points the splash's ProgID, in this test program's own registry store, at a class.
void pointSplashAt(const plat::com::Guid& clsid) {
    plat::reg::setText(plat::reg::HKEY_CLASSES_ROOT,
                       QStringLiteral("%1\\CLSID").arg(QLatin1String(Pellora::kSplashProgId)), QString(),
                       clsid.toString());
}

QString splashLogPath() { return QDir::temp().filePath(QStringLiteral("fake-splash.log")); }
QStringList splashCalls() {
    QFile f(splashLogPath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class LoadCloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        setPixelsPerInch(96);
        gAppName = QStringLiteral("Ormlet");
        ini = testenv::freshDir(QStringLiteral("data")) + QStringLiteral("/Ormlet.ini");
        gIniPath = ini;
        gHosted = false;
        gSplashOn = 0;
        QFile::remove(splashLogPath());
        // The stand-in records what loading asks of the splash.
        const auto standIn = plat::com::classIdFromProgId(QStringLiteral("PelloraTestSplash.clsSplash"));
        ASSERT_TRUE(standIn);
        pointSplashAt(*standIn);
        // Started by an automation client: no version question.
        SetStartMode(StartMode::Automation);
    }
    void TearDown() override {
        w.reset();
        pointSplashAt(Pellora::CLSID_clsSplash);
        SetStartMode(StartMode::Standalone);
        setPixelsPerInch(0);
    }

    void set(const char* key, const char* value) {
        WriteIni(QStringLiteral("Ormlet"), QLatin1String(key), QString::fromLatin1(value), ini);
    }
    QString get(const char* key) const {
        return ReadIni(QStringLiteral("Ormlet"), QLatin1String(key), QStringLiteral("<none>"), ini).toString();
    }

    // Creates and loads a window, recording the toolbar commands and menu commands it runs.
    void open() {
        gAppName = QStringLiteral("Ormlet");
        gIniPath = ini;
        ran.clear();
        w = std::make_unique<frmOrmlet>();
        w->show();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Loads a window whose toolbar commands are recorded while it loads.
    void openRecording() {
        gAppName = QStringLiteral("Ormlet");
        gIniPath = ini;
        ran.clear();
        watcher = std::make_unique<ToolbarWatcher>(ran);
        w = std::make_unique<frmOrmlet>();
        watcher.reset();
        w->show();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    void close() {
        w->close();
        w.reset();
    }
    bool pressed(int bar, QLatin1String button) const { return w->isPressed(bar, button); }

    // Watches the application for new toolbars and menus and records the commands run on them.
    struct ToolbarWatcher : QObject {
        explicit ToolbarWatcher(QStringList& log) : log_(log) { qApp->installEventFilter(this); }
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::ChildAdded || e->type() == QEvent::Polish) hook(o);
            return false;
        }
        void hook(QObject* o) {
            if (auto* bar = qobject_cast<Toolbar*>(o); bar && !seen_.contains(o)) {
                seen_.insert(o);
                connect(bar, &Toolbar::buttonClick, this, [this](ToolButton* b) { log_ << b->key(); });
            }
            // The menus belong to the window, which gets further children before it loads.
            if (auto* window = qobject_cast<frmOrmlet*>(o)) {
                for (MenuArray* menu : window->findChildren<MenuArray*>(Qt::FindDirectChildrenOnly)) {
                    if (seen_.contains(menu)) continue;
                    seen_.insert(menu);
                    connect(menu, &MenuArray::clicked, this,
                            [this](int i) { log_ << QStringLiteral("menu %1").arg(i); });
                }
            }
        }
        QStringList& log_;
        QSet<QObject*> seen_;
    };

    plat::print::FakePrinters printers;
    QString ini;
    QStringList ran;
    std::unique_ptr<ToolbarWatcher> watcher;
    std::unique_ptr<frmOrmlet> w;
};

TEST_F(LoadCloseTest, FirstStartGivesTheDefaults) {
    FakeMessageBoxes boxes;
    // Started by the user: the version question is asked too, and finds no newer version.
    SetStartMode(StartMode::Standalone);
    open();
    EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown[0].text.toStdString());
    EXPECT_TRUE(splashCalls().isEmpty());
    EXPECT_FALSE(w->mnuCBOt->isChecked(commands::favoriteItem::ShowSplash));
    EXPECT_FALSE(w->mnuOptions->isChecked(commands::optionItem::ButtonText));
    for (QLatin1String k :
         {key::unicode, key::enlarge, key::lrgsize, key::clscopy, key::clsinsrt, key::clsdrag, key::OnTop, key::cvawfa})
        EXPECT_FALSE(pressed(0, k)) << k.data();
    for (QLatin1String k : {key::bold, key::italic, key::underl, key::strike}) EXPECT_FALSE(pressed(1, k)) << k.data();
    // The all-fonts set.
    EXPECT_TRUE(pressed(0, key::oallf));
    EXPECT_TRUE(w->cboOrmFonts[0]->isEnabled());
    EXPECT_TRUE(w->mnuViews->isChecked(commands::viewItem::AllFonts));
    EXPECT_EQ(w->cboSz->listIndex(), 18);
    EXPECT_EQ(w->cboSz->entry(18), QStringLiteral(" 72"));
    EXPECT_EQ(int32_t(w->picPV->foreColor()), -2147483640);
    EXPECT_EQ(w->mBlockLeft, 0);
    EXPECT_EQ(w->mBlockTop, 0);
    EXPECT_EQ(w->mSevenRows, 1);
    // Centred on the primary screen, at its design size.
    const TwipsRect r = w->WindowRectTwips();
    EXPECT_NEAR(r.left, (screenWidth() - r.width) / 2, 30);
    EXPECT_NEAR(r.top, (screenHeight() - r.height) / 2, 30);
    // Host-only commands are hidden in a standalone window.
    EXPECT_FALSE(w->tbOrmlets[1]->button(QString(key::insertit))->isVisible());
    EXPECT_FALSE(w->mnuEdits->isVisible(commands::editItem::InsertCharacter));
}

TEST_F(LoadCloseTest, PrintIsEnabledExactlyWhenAPrinterIsInstalled) {
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        printers.list.clear();
        if (installed) printers.list = {plat::print::fakeLaser(QStringLiteral("Laser"))};
        open();
        EXPECT_EQ(w->mnuFiles->isEnabled(commands::fileItem::Print), installed);
        w.reset();
    }
}

TEST_F(LoadCloseTest, ClosingAndStartingAgainRestoresEverything) {
    open();
    for (QLatin1String k : {key::unicode, key::lrgsize, key::clscopy, key::clsdrag, key::OnTop, key::cvawfa})
        w->tbOrmlets[0]->button(k)->setValue(1);
    for (QLatin1String k : {key::bold, key::strike}) w->tbOrmlets[1]->button(k)->setValue(1);
    w->tbOrmlets[0]->button(QString(key::ofavs))->setValue(1);
    w->mnuOptions->setChecked(commands::optionItem::ButtonText, true);
    w->picPV->setForeColor(0x2040C0);
    w->cboSz->setListIndex(5);
    w->picMap_MouseDown(1, 0, 7.5, 3.5);
    w->setGeometry(100, 80, 600, 400);
    const TwipsRect saved = w->WindowRectTwips();
    set("OrmFontNameIndex3", "Some Favourite");
    gSplashOn = 0;
    close();

    EXPECT_EQ(get("OrmOpenWithTheseFonts"), QStringLiteral("3"));
    EXPECT_EQ(get("OrmOpenThisFontSet"), QStringLiteral("3"));
    EXPECT_EQ(get("OrmFontNameIndex0"), QStringLiteral("Some Favourite"));
    EXPECT_EQ(get("OrmFontNameIndex1"), QStringLiteral("")); // created blank, read back trimmed
    EXPECT_EQ(get("OrmPreviewForeColor"), QString::number(0x2040C0));
    EXPECT_EQ(get("OrmLeftBlockSmall"), QStringLiteral("7"));
    EXPECT_EQ(get("OrmTopBlockSmall"), QStringLiteral("3"));
    EXPECT_EQ(get("OrmFlatBarStyle"), QStringLiteral("False"));
    EXPECT_EQ(ReadIni(QStringLiteral("Splash"), QStringLiteral("OnOff"), QStringLiteral("x"), ini).toString(),
              QStringLiteral("0"));

    openRecording();
    for (QLatin1String k : {key::unicode, key::lrgsize, key::clscopy, key::clsdrag, key::OnTop, key::cvawfa})
        EXPECT_TRUE(pressed(0, k)) << k.data();
    for (QLatin1String k : {key::enlarge, key::clsinsrt}) EXPECT_FALSE(pressed(0, k)) << k.data();
    EXPECT_TRUE(pressed(1, key::bold));
    EXPECT_TRUE(pressed(1, key::strike));
    EXPECT_FALSE(pressed(1, key::italic));
    EXPECT_TRUE(pressed(0, key::ofavs));
    EXPECT_TRUE(w->cboOrmFonts[1]->isEnabled());
    EXPECT_FALSE(w->cboOrmFonts[0]->isEnabled());
    EXPECT_TRUE(w->mnuFiles->isChecked(commands::fileItem::OpenWithFavorites));
    EXPECT_TRUE(w->mnuOptions->isChecked(commands::optionItem::ButtonText));
    EXPECT_EQ(w->picPV->foreColor(), OleColor(0x2040C0));
    EXPECT_EQ(w->cboSz->listIndex(), 5);
    EXPECT_EQ(w->mBlockLeft, 7);
    EXPECT_EQ(w->mBlockTop, 3);
    const TwipsRect again = w->WindowRectTwips();
    EXPECT_NEAR(again.left, saved.left, 15);
    EXPECT_NEAR(again.top, saved.top, 15);
    EXPECT_NEAR(again.width, saved.width, 15);
    EXPECT_NEAR(again.height, saved.height, 15);
    // The commands that bring the settings back ran, in the order of loading: the options, the
    // favourites set (named by both font-set keys), the viewer attributes, keep-on-top, then the font attributes.
    const QStringList expected{QStringLiteral("menu 10"), QString(key::unicode),  QString(key::lrgsize),
                               QString(key::favsfnts),    QString(key::favsfnts), QString(key::cvawfa),
                               QString(key::OnTop),       QString(key::bold),     QString(key::strike)};
    EXPECT_EQ(ran.join(QLatin1Char(',')).toStdString(), expected.join(QLatin1Char(',')).toStdString());

    // Closing again without changes writes the same settings: the window opens where it was.
    close();
    openRecording();
    const TwipsRect third = w->WindowRectTwips();
    EXPECT_NEAR(third.width, saved.width, 15);
    EXPECT_NEAR(third.height, saved.height, 15);
    EXPECT_NEAR(third.left, saved.left, 15);
}

TEST_F(LoadCloseTest, TheSecondFontSetKeyWinsWhenItNamesASet) {
    struct Case {
        const char* openThis;
        const char* openWith;
        QLatin1String setCommand; // the set command run last; empty for none
    } cases[] = {{"2", "1", key::allfnts}, {"2", "7", key::symsfnts}, {"0", "3", key::favsfnts}, {"9", "0", {}},
                 {"4", "x", {}},           {"3", "2", key::symsfnts}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.openThis) + "/" + c.openWith);
        FakeMessageBoxes boxes;
        set("OrmOpenThisFontSet", c.openThis);
        set("OrmOpenWithTheseFonts", c.openWith);
        openRecording();
        QStringList sets;
        for (const QString& k : ran)
            if (k.endsWith(QLatin1String("fnts"))) sets << k;
        EXPECT_EQ(sets.isEmpty() ? QString() : sets.last(), QString(c.setCommand));
        // A value that is not a number is reported, and loading goes on.
        const bool bad = QByteArray(c.openWith) == "x";
        EXPECT_EQ(boxes.shown.size(), bad ? 1u : 0u);
        if (bad) {
            EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Error: 13\r\n")));
            EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral("\r\nSub frmOrmletFormLoad")));
            EXPECT_EQ(boxes.shown[0].style, mb::Exclamation);
        }
        w.reset();
    }
}

TEST_F(LoadCloseTest, AttributeKeysCountOnlyForTheExactTextOne) {
    struct Case {
        const char* value;
        bool attributeOn;
        bool optionOn; // numeric keys take any text that converts to 1
    } cases[] = {
        {"1", true, true}, {"01", false, true}, {"true", false, false}, {"0", false, false}, {"1.0", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        FakeMessageBoxes boxes;
        for (const char* key : {"OrmBoldFontOnOff", "OrmItalicFontOnOff", "OrmUnderLineFontOnOff",
                                "OrmStrikeThruFontOnOff", "OrmMapMatchesFontAttributes", "OrmUnicodeSupport"})
            set(key, c.value);
        openRecording();
        for (QLatin1String k : {key::bold, key::italic, key::underl, key::strike})
            EXPECT_EQ(pressed(1, k), c.attributeOn) << k.data();
        EXPECT_EQ(pressed(0, key::cvawfa), c.attributeOn);
        EXPECT_EQ(ran.contains(QString(key::bold)), c.attributeOn);
        EXPECT_EQ(pressed(0, key::unicode), c.optionOn);
        EXPECT_EQ(ran.contains(QString(key::unicode)), c.optionOn);
        w.reset();
    }
}

TEST_F(LoadCloseTest, AMaximisedWindowKeepsTheLastNormalRectangle) {
    set("OrmFrmOrmlet_LT", "1500");
    set("OrmFrmOrmlet_TT", "1200");
    set("OrmFrmOrmlet_WT", "9000");
    set("OrmFrmOrmlet_HT", "6000");
    open();
    w->tbOrmlets[0]->button(QString(key::unicode))->setValue(1);
    w->showMaximized();
    QApplication::processEvents();
    ASSERT_EQ(windowState(w.get()), WindowState::Maximized);
    close();
    EXPECT_EQ(get("OrmFrmOrmlet_LT"), QStringLiteral("1500"));
    EXPECT_EQ(get("OrmFrmOrmlet_WT"), QStringLiteral("9000"));
    EXPECT_EQ(get("OrmFrmOrmlet_HT"), QStringLiteral("6000"));
    EXPECT_EQ(get("OrmUnicodeSupport"), QStringLiteral("1"));
}

TEST_F(LoadCloseTest, ARectangleOffEveryScreenComesBackOnScreen) {
    set("OrmFrmOrmlet_LT", "900000");
    set("OrmFrmOrmlet_TT", "-900000");
    set("OrmFrmOrmlet_WT", "9000");
    set("OrmFrmOrmlet_HT", "6000");
    open();
    const TwipsRect r = w->WindowRectTwips();
    EXPECT_NEAR(r.width, 9000, 15);
    const QRect onScreen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(onScreen.intersects(w->frameGeometry()));
}

TEST_F(LoadCloseTest, ASavedSizeBelowTheWindowsMinimumGivesTheDefaultSize) {
    FakeMessageBoxes boxes; // the bad value is reported as a failing load step is
    open();
    const TwipsRect defaults = w->WindowRectTwips();
    w.reset();
    struct Case {
        const char* width;
        const char* height;
    } cases[] = {{"0", "6000"}, {"9000", "0"}, {"7", "7"}, {"9000", "584"}, {"2039", "6000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + "x" + c.height);
        set("OrmFrmOrmlet_LT", "1500");
        set("OrmFrmOrmlet_TT", "1200");
        set("OrmFrmOrmlet_WT", c.width);
        set("OrmFrmOrmlet_HT", c.height);
        open();
        const TwipsRect r = w->WindowRectTwips();
        EXPECT_EQ(r.width, defaults.width);
        EXPECT_EQ(r.height, defaults.height);
        EXPECT_TRUE(w->isVisible());
        w.reset();
    }
    // The smallest size the desktop allows is a good one: the window becomes as small as its
    // toolbars let it be.
    set("OrmFrmOrmlet_WT", "2040");
    set("OrmFrmOrmlet_HT", "585");
    open();
    QApplication::processEvents();
    EXPECT_LT(w->WindowRectTwips().width, defaults.width);
    EXPECT_EQ(w->size(), w->minimumSize());
}

TEST_F(LoadCloseTest, TheSelectedCellIsStoredAsTheNearestWholeNumberHalvesToEven) {
    struct Case {
        double left, top;
        const char* leftText;
        const char* topText;
    } cases[] = {{3.5, 2.5, "4", "2"}, {2.5, 0.5, "2", "0"}, {5.4, 1.6, "5", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftText);
        open();
        w->shp1->setPos(c.left, c.top);
        close();
        EXPECT_EQ(get("OrmLeftBlockSmall"), QString::fromLatin1(c.leftText));
        EXPECT_EQ(get("OrmTopBlockSmall"), QString::fromLatin1(c.topText));
    }
    // In the 14-row grid the cell goes under the large keys.
    open();
    w->tbOrmlets[0]->button(QString(key::enlarge))->setValue(1);
    w->shp1->setPos(3.5, 6.5);
    close();
    EXPECT_EQ(get("OrmLeftBlockLarge"), QStringLiteral("4"));
    EXPECT_EQ(get("OrmTopBlockLarge"), QStringLiteral("6"));
}

TEST_F(LoadCloseTest, TheSplashIsCreatedOnlyWhenItsFlagIsOne) {
    struct Case {
        const char* flag;
        bool shown;
        bool checked;
    } cases[] = {{"0", false, false}, {"1", true, true}, {"2", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        QFile::remove(splashLogPath());
        FakeMessageBoxes boxes;
        WriteIni(QStringLiteral("Splash"), QStringLiteral("OnOff"), QString::fromLatin1(c.flag), ini);
        gSplashOn = 0;
        open();
        EXPECT_EQ(w->mnuCBOt->isChecked(commands::favoriteItem::ShowSplash), c.checked);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_FALSE(w->mSplash); // released at the end of loading
        const QStringList calls = splashCalls();
        if (!c.shown) {
            EXPECT_TRUE(calls.isEmpty());
        } else {
            ASSERT_FALSE(calls.isEmpty());
            EXPECT_TRUE(calls.contains(QStringLiteral("TitleName(Ormlet)")));
            EXPECT_TRUE(calls.contains(QStringLiteral("Alias(Alias  ~  Ormlet)")));
            EXPECT_TRUE(calls.contains(QStringLiteral("SplashMilliseconds(2000)")));
            EXPECT_TRUE(calls.contains(QStringLiteral("StatusForeColor(128)")));
            QStringList progress;
            for (const QString& call : calls)
                if (call.startsWith(QLatin1String("DisplayProgressThis(")))
                    progress << call.mid(20).section(QLatin1Char('|'), 0, 0);
            EXPECT_EQ(progress.join(QLatin1Char(',')), QStringLiteral("5,10,20,30,40,50,60,70,80,90,100"));
            EXPECT_TRUE(calls.contains(QStringLiteral("DisplayProgressThis(100|100|Loading....)")));
        }
        close();
        // The flag is written back at closing.
        EXPECT_EQ(ReadIni(QStringLiteral("Splash"), QStringLiteral("OnOff"), QString(), ini).toString(),
                  QString::fromLatin1(c.flag));
    }
}

TEST_F(LoadCloseTest, ClosingEmptiesTheProgramPaths) {
    open();
    close();
    EXPECT_TRUE(gAppName.isEmpty());
    EXPECT_TRUE(gIniPath.isEmpty());
    EXPECT_TRUE(gDataFolder.isEmpty());
}

TEST_F(LoadCloseTest, ClosingAHostedWindowTellsItsHostOnce) {
    struct Host : OrmletsLink {
        void RaiseRequestData(const QString&) override {}
        void RaiseInserted(const QString&) override {}
        void RaiseAddingChrFavorite(const QString&) override {}
        void RaiseCLoadingUnloading(uint8_t b) override { events.push_back(b); }
        std::vector<uint8_t> events;
    };
    gHosted = true;
    auto host = std::make_shared<Host>();
    open();
    // A hosted window shows the host-only commands.
    EXPECT_TRUE(w->tbOrmlets[1]->button(QString(key::insertit))->isVisible());
    w->mc_State = host;
    w->close();
    w->close();
    EXPECT_EQ(host->events, std::vector<uint8_t>{0});
    w.reset();
    gHosted = false;

    // A window that its host has let go of raises nothing.
    gHosted = true;
    auto gone = std::make_shared<Host>();
    open();
    w->mc_State = gone;
    gone.reset();
    close();
    gHosted = false;
}

TEST_F(LoadCloseTest, TheSavedFontIsFoundWithoutRegardToCaseAndOnlyTheSetListWritesItBack) {
    struct Case {
        const char* set;   // font set to open with
        QString saved;     // OrmFontNameIndex0
        bool inFavourites; // the font is a favourite
        bool found;
        QString writtenBack; // OrmFontNameIndex0 after loading
    } cases[] = {
        {"1", testfonts::serif.toUpper(), false, true, testfonts::serif.toUpper()},
        {"1", QStringLiteral("No Such Font"), false, false, QStringLiteral("No Such Font")},
        {"3", testfonts::serif, true, true, testfonts::serif},
        {"3", testfonts::sans, false, false, testfonts::sans},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.toStdString() + " in set " + c.set);
        QFile::remove(ini);
        set("OrmOpenThisFontSet", c.set);
        set("OrmOpenWithTheseFonts", c.set);
        set("OrmFontNameIndex0", c.saved.toLatin1().constData());
        if (c.inFavourites)
            WriteIni(QStringLiteral("Ormlet_Font_Favorites"), QStringLiteral("FFS001"), testfonts::serif, ini);
        FakeMessageBoxes boxes;
        open();
        plat::ui::ComboBox* list = w->cboOrmFonts[QByteArray(c.set) == "3" ? 1 : 0];
        ASSERT_TRUE(list->isEnabled());
        if (c.found) {
            ASSERT_GE(list->listIndex(), 0);
            EXPECT_EQ(list->entry(list->listIndex()).toLower(), c.saved.toLower());
            EXPECT_EQ(w->picMap->fontName().toLower(), c.saved.toLower());
        } else {
            EXPECT_EQ(list->listIndex(), -1);
        }
        // Read before closing, which writes the key again.
        EXPECT_EQ(get("OrmFontNameIndex0"), c.writtenBack);
        w.reset();
    }
}

// "Courier New" is not installed here: a first start takes the face the font configuration
// offers in its place, else the first font of the list, and can add it to the favourites.
TEST_F(LoadCloseTest, AFirstStartWithoutTheDefaultFontTakesItsStandInElseTheFirstFont) {
    struct Case {
        QByteArray rules;
        QString expected; // empty: the list's first entry
    } cases[] = {
        {"<alias binding=\"same\"><family>Courier New</family><accept><family>Ormlet Test Serif</family>"
         "</accept></alias>",
         testfonts::serif},
        {"", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules.toStdString());
        testfonts::ScopedFontConfig config(c.rules);
        ASSERT_TRUE(config.ok());
        QFile::remove(ini);
        FakeMessageBoxes boxes;
        open();
        ComboBox* list = w->cboOrmFonts[0];
        ASSERT_GT(list->entryCount(), 0);
        const QString expected = c.expected.isEmpty() ? list->entry(0) : c.expected;
        ASSERT_GE(list->listIndex(), 0);
        EXPECT_EQ(list->entry(list->listIndex()), expected);
        EXPECT_EQ(w->picMap->fontName(), expected);
        EXPECT_TRUE(w->tbOrmlets[0]->button(QString(key::addfav))->isEnabled());
        EXPECT_TRUE(w->mnuCBOt->isEnabled(commands::favoriteItem::Add));
        EXPECT_TRUE(boxes.shown.empty());
        w.reset();
    }
}

// A saved value outside its range fails its loading step with the usual report, and the
// setting keeps its default.
TEST_F(LoadCloseTest, ValuesOutOfRangeAreReportedAndTheSettingKeepsItsDefault) {
    struct Case {
        const char* key;
        const char* value;
        int error;
    } cases[] = {
        {"OrmUnicodeSupport", "2", 380}, {"OrmLargeView", "-1", 380},        {"OrmLargerSize", "2", 380},
        {"OrmCloseOnCopy", "2", 380},    {"OrmCloseOnInsert", "7", 380},     {"OrmCloseOnDragDrop", "2", 380},
        {"OrmKeepFormOnTop", "2", 380},  {"OrmKeepFormOnTop", "99999", 380}, {"OrmCloseOnCopy", "x", 13},
        {"OrmFontSizeIndex", "19", 380}, {"OrmFontSizeIndex", "-2", 380},    {"OrmFontSizeIndex", "70000", 380},
        {"OrmFontSizeIndex", "big", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        QFile::remove(ini);
        set(c.key, c.value);
        FakeMessageBoxes boxes;
        open();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Error: %1\r\n").arg(c.error)))
            << boxes.shown[0].text.toStdString();
        for (const commands::ButtonSetting& b : commands::buttonSettings())
            EXPECT_FALSE(pressed(b.toolbar, b.button)) << b.button.data();
        EXPECT_EQ(w->cboSz->listIndex(), 18);
        w.reset();
    }
}

// Numbers in the settings file are the same text in every locale: a file written under one
// locale is read alike under another, and closing writes the same text.
TEST_F(LoadCloseTest, SettingsNumbersReadAndWriteAlikeInEveryLocale) {
    const plat::LocaleInfo comma = plat::FakeLocale::commaDecimal();
    std::optional<plat::FakeLocale> pinned(std::in_place, comma);
    setPixelsPerInch(97); // a pixel is a fraction of twips, so closing writes fractions
    set("OrmFrmOrmlet_LT", "1500.5");
    set("OrmFrmOrmlet_TT", "1200.5");
    set("OrmFrmOrmlet_WT", "9000");
    set("OrmFrmOrmlet_HT", "6000");
    FakeMessageBoxes boxes;
    open();
    const TwipsRect r = w->WindowRectTwips();
    pinned.reset();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NEAR(r.left, 1500, 15);
    EXPECT_NEAR(r.top, 1200, 15);
    pinned.emplace(comma);
    close();
    pinned.reset();
    for (const char* key :
         {"OrmFrmOrmlet_LT", "OrmFrmOrmlet_TT", "OrmFrmOrmlet_WT", "OrmFrmOrmlet_HT", "OrmRTBFontSize"})
        EXPECT_FALSE(get(key).contains(QLatin1Char(','))) << key << " " << get(key).toStdString();
}

TEST_F(LoadCloseTest, ASplashThatCannotBeMadeIsReportedAtEveryStepThatUsesItAndLoadingGoesOn) {
    class Unavailable : public plat::com::ClassFactory {
    public:
        plat::ObjectRef createInstance() override { plat::raise(plat::err::CannotCreateObject); }
        plat::ObjectRef threadInstance() override { return createInstance(); }
    };
    const auto clsid = plat::com::classIdFromProgId(QStringLiteral("Pellora.clsSplash"));
    ASSERT_TRUE(clsid);
    const uint32_t cookie = plat::com::registerClassObject(*clsid, std::make_shared<Unavailable>());
    WriteIni(QStringLiteral("Splash"), QStringLiteral("OnOff"), QStringLiteral("1"), ini);
    set("OrmUnicodeSupport", "1");
    FakeMessageBoxes boxes;
    open();
    plat::com::revokeClassObject(cookie);
    // Creation, the seven properties, the show call, and the eleven progress steps.
    ASSERT_EQ(boxes.shown.size(), 20u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Error: 429\r\n")));
    for (size_t i = 1; i < boxes.shown.size(); ++i)
        EXPECT_TRUE(boxes.shown[i].text.startsWith(QStringLiteral("Error: 424\r\n"))) << i;
    EXPECT_EQ(boxes.shown.back().title, QStringLiteral("Ormlet"));
    // Loading went on to the end.
    EXPECT_TRUE(pressed(0, key::unicode));
    EXPECT_TRUE(splashCalls().isEmpty());
}

// With its flag on, the real splash shows while the window loads: owned by the window, with the
// program's icon, the texts loading gives it and the strip at 100 per cent; the window lets it go
// at the end of loading and it closes on its own timer.
TEST_F(LoadCloseTest, TheRealSplashShowsTheProgressOfLoading) {
    pointSplashAt(Pellora::CLSID_clsSplash);
    FakeTimers timers;
    plat::sound::FakeSound sounds;
    FakeMessageBoxes boxes;
    WriteIni(QStringLiteral("Splash"), QStringLiteral("OnOff"), QStringLiteral("1"), ini);
    open();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(w->mSplash);
    QPointer<Form> splash;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form*>(top); form && top != w.get() && form->isVisible()) splash = form;
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->windowHandle()->transientParent(), w->windowHandle());
    QStringList captions;
    for (Label* label : splash->findChildren<Label*>()) captions << label->caption();
    EXPECT_TRUE(captions.contains(QStringLiteral("Ormlet")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Loading Program Settings")));
    ASSERT_NE(splash->findChild<Image*>(), nullptr);
    EXPECT_TRUE(splash->findChild<Image*>()->picture());
    // At 100 of 100 the bar covers the whole strip.
    auto* strip = splash->findChild<PictureBox*>();
    ASSERT_NE(strip, nullptr);
    const QColor face = toQColor(syscolor::ole(syscolor::ButtonFace));
    EXPECT_NE(strip->image().pixelColor(1, 1), face);
    EXPECT_NE(strip->image().pixelColor(strip->image().width() - 2, 1), face);

    timers.advance(2000);
    EXPECT_FALSE(splash->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(splash);
    close();
}

} // namespace
