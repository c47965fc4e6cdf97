// The dispatcher: what each (toolbar, key) runs, which option state it sets and which check
// marks it mirrors; the row-mode round trip; the font-set switch; the toolbars' other events.
#include "rig.h"
#include <commands/buttons.h>

#include "qt_print.h"

#include <plat/ui/fakes.h>

#include <gtest/gtest.h>

namespace key = commands::key;

using commands::FontAttribute;

namespace {

// CvawfaPressed presses the grid-follows button before the dispatch. PreviewRefusesBold makes the
// window's preview ignore bold.
enum class Setup { None, CvawfaPressed, PreviewRefusesBold };

// Each row is one dispatch on a fresh Rig. calls must equal, in order, everything the window
// recorded. changes lists the marks that differ after the dispatch.
struct Row {
    int index;         // the toolbar index the dispatcher is given
    int source;        // the toolbar the button is taken from
    QLatin1String key; // "#n": the button at position n
    int value;         // set before the dispatcher runs; -1 leaves it
    Setup setup;
    QStringList calls;
    QStringList changes; // marks switched by the command (see Rig::marks)
};

// The four favourite controls switching off: both mnuCBOt items and the add and remove buttons on
// toolbar 0.
const QStringList kOff4{"CBOt0 off", "CBOt1 off", "tb0.addfav off", "tb0.rmvfav off"};
// The routine sequence for a row-mode switch when nothing is stored for the mode entered, so the
// selection goes to cell 0,0. rowsTo replaces only the first entry with the mode switched to.
const QStringList kRows{"setSevenRows(0)", "SetGridScale", "setBlockLeft(0)",          "setBlockTop(0)",
                        "centreOnScreen",  "DrawCharGrid", "picMap_MouseDown(1,0,0,0)"};
QStringList rowsTo(int sevenRows) {
    QStringList c = kRows;
    c[0] = QStringLiteral("setSevenRows(%1)").arg(sevenRows);
    return c;
}
// Expected calls for a font-attribute button. The grid is set first, and redrawn before
// ShowSelectedChar, only when gridFollows is true. Rich text and hover label take richOn, which
// stays false when the preview refused the attribute, so they follow what the preview really took.
QStringList attribute(const char* name, bool on, bool richOn, bool gridFollows = false) {
    const QString a = QString::fromLatin1(name), v = on ? "true" : "false", r = richOn ? "true" : "false";
    QStringList c;
    if (gridFollows) c << QStringLiteral("setGridAttribute(%1,%2)").arg(a, v);
    c << QStringLiteral("setPreviewAttribute(%1,%2)").arg(a, v)
      << QStringLiteral("setRichTextAttribute(%1,%2)").arg(a, r)
      << QStringLiteral("setHoverLabelAttribute(%1,%2)").arg(a, r);
    if (gridFollows) c << QStringLiteral("DrawCharGrid");
    c << QStringLiteral("ShowSelectedChar");
    return c;
}

// Rows whose index and source toolbar differ, or whose index is 2 or -1, expect no calls and no
// marks. Pressing an already pressed set button changes only its own menu checks. A released ofavs
// becomes pressed, oallf is released, and the checks move to set 3.
const Row kTable[] = {
    // Toolbar 0
    {0, 0, key::oallf, 1, Setup::None, {}, {}},
    {0, 0, key::osyms, 1, Setup::None, {}, {"File0", "File1"}},
    {0, 0, key::ofavs, 1, Setup::None, {}, {"File0", "File2"}},
    // A set button found released is pressed: exactly one set is chosen.
    {0, 0, key::ofavs, 0, Setup::None, {}, {"File0", "File2", "tb0.oallf", "tb0.ofavs"}},
    {0, 0, key::addfav, -1, Setup::None, {"mnuCBOt_Click(0)"}, {}},
    {0, 0, key::rmvfav, -1, Setup::None, {"mnuCBOt_Click(1)"}, {}},
    {0, 0, key::clscopy, 1, Setup::None, {}, {"Options0"}},
    {0, 0, key::clsinsrt, 1, Setup::None, {}, {"Options1"}},
    {0, 0, key::clsdrag, 1, Setup::None, {}, {"Options2"}},
    {0, 0, key::lrgsize, 1, Setup::None, {"DrawCharGrid"}, {"Options4"}},
    {0, 0, key::enlarge, 1, Setup::None, rowsTo(0), {"Options5"}},
    {0, 0, key::enlarge, 0, Setup::None, rowsTo(1), {}},
    {0, 0, key::cophp, -1, Setup::None, {"CopyHoldings"}, {}},
    {0, 0, key::unicode, 1, Setup::None, {"setUnicode(1)", "DrawCharGrid", "picMap_MouseDown(1,0,0,0)"}, {"Options6"}},
    {0, 0, key::unicode, 0, Setup::None, {"setUnicode(0)", "DrawCharGrid", "picMap_MouseDown(1,0,0,0)"}, {}},
    {0, 0, key::OnTop, 1, Setup::None, {"setKeepOnTop(true)", "GetItToTheFront"}, {"Options7"}},
    {0, 0, key::OnTop, 0, Setup::None, {"setKeepOnTop(false)", "GetItToTheFront"}, {}},
    {0,
     0,
     key::cvawfa,
     1,
     Setup::None,
     {"setGridAttribute(Bold,false)", "setGridAttribute(Italic,true)", "setGridAttribute(Underline,false)",
      "setGridAttribute(Strikethrough,false)", "DrawCharGrid"},
     {"Options8"}},
    {0,
     0,
     key::cvawfa,
     0,
     Setup::None,
     {"setGridAttribute(Bold,false)", "setGridAttribute(Italic,false)", "setGridAttribute(Underline,false)",
      "setGridAttribute(Strikethrough,false)", "DrawCharGrid"},
     {}},
    {0, 0, key::about, -1, Setup::None, {"ShowAboutBox(false)", "focusGrid"}, {}},
    {0, 0, key::dummy1, -1, Setup::None, {}, {}},
    {0, 0, QLatin1String("#10"), -1, Setup::None, {}, {}}, // a separator
    // Toolbar 1
    {1,
     1,
     key::allfnts,
     1,
     Setup::None,
     {"ShowFontSetCombo(true)", "FillFontList(all)", "cboOrmFonts_Click(0)"},
     kOff4},
    {1,
     1,
     key::symsfnts,
     1,
     Setup::None,
     {"ShowFontSetCombo(true)", "FillFontList(symbol)", "cboOrmFonts_Click(0)"},
     {"CBOt0 off", "CBOt1 off", "View0", "View1", "tb0.addfav off", "tb0.rmvfav off"}},
    {1,
     1,
     key::favsfnts,
     1,
     Setup::None,
     {"ShowFontSetCombo(false)", "cboOrmFonts_Click(1)"},
     {"CBOt0 off", "View0", "View2", "tb0.addfav off"}},
    {1, 1, key::bold, 1, Setup::None, attribute("Bold", true, true), {"Edit5"}},
    {1, 1, key::bold, 1, Setup::CvawfaPressed, attribute("Bold", true, true, true), {"Edit5"}},
    {1, 1, key::bold, 1, Setup::PreviewRefusesBold, attribute("Bold", true, false), {"Edit5"}},
    {1, 1, key::italic, 0, Setup::None, attribute("Italic", false, false), {}},
    {1, 1, key::underl, 1, Setup::None, attribute("Underline", true, true), {"Edit7"}},
    {1, 1, key::strike, 1, Setup::None, attribute("Strikethrough", true, true), {"Edit8"}},
    {1, 1, key::lrgrfnt, -1, Setup::None, {"StepFontSize(true)"}, {}},
    {1, 1, key::smlrfnt, -1, Setup::None, {"StepFontSize(false)"}, {}},
    {1, 1, key::colors, -1, Setup::None, {"ChangePreviewColor"}, {}},
    {1, 1, key::rotfnts, -1, Setup::None, {"RotateFonts"}, {}},
    {1, 1, key::copy, -1, Setup::None, {"CopyCharacter"}, {}},
    {1, 1, key::insertit, -1, Setup::None, {"InsertCharacter"}, {}},
    {1, 1, key::addmenu, -1, Setup::None, {"AddCharToHostMenu"}, {}},
    {1, 1, key::cancel, -1, Setup::None, {"Unload"}, {}},
    {1, 1, key::dummy1, -1, Setup::None, {}, {}},
    {1, 1, key::dummy2, -1, Setup::None, {}, {}},
    // A key given with the other toolbar's index, and toolbars that hold no commands.
    {0, 1, key::copy, -1, Setup::None, {}, {}},
    {1, 0, key::clscopy, 1, Setup::None, {}, {}},
    {2, 1, key::copy, -1, Setup::None, {}, {}},
    {2, 0, key::unicode, 1, Setup::None, {}, {}},
    {-1, 1, key::cancel, -1, Setup::None, {}, {}},
};

// A "#n" key picks the button at position n on that toolbar. For example, "#10" asks tb[toolbar]
// for button(10). Any other key is looked up by name.
plat::ui::ToolButton* find(const Rig& rig, int toolbar, QLatin1String key) {
    if (key.startsWith(QLatin1Char('#'))) return rig.tb[size_t(toolbar)]->button(QString(key.mid(1)).toInt());
    return rig.button(toolbar, key);
}

} // namespace

// A new Rig per row keeps state from one row out of the next.
TEST(Dispatcher, EachKeyRunsItsCommandAndMirrorsItsOption) {
    for (const Row& row : kTable) {
        SCOPED_TRACE(testing::Message() << "toolbar " << row.index << ", key " << row.key.data() << ", value "
                                        << row.value);
        Rig rig;
        plat::ui::ToolButton* b = find(rig, row.source, row.key);
        ASSERT_NE(b, nullptr);
        // setValue only changes the state and runs no command, so this press adds nothing to
        // calls.
        if (row.setup == Setup::CvawfaPressed) rig.button(0, QString(key::cvawfa))->setValue(1);
        if (row.setup == Setup::PreviewRefusesBold) rig.fake.previewRefusesBold = true;
        // -1 leaves the button as built, for the plain push commands.
        if (row.value >= 0) b->setValue(row.value);
        // The snapshot is taken after the setup, so only marks switched by the dispatch itself are
        // compared.
        const QSet<QString> before = rig.marks();

        rig.commands->tbOrmlets_ButtonClick(int16_t(row.index), b);

        EXPECT_EQ(rig.fake.calls, row.calls);
        EXPECT_EQ(Rig::changed(before, rig.marks()), row.changes);
    }
}

// One Rig for every run, so each step starts from the state the previous one left.
TEST(Dispatcher, OptionStateFollowsTheButtons) {
    Rig rig;
    auto run = [&](int toolbar, QLatin1String button, int value) {
        plat::ui::ToolButton* b = rig.button(toolbar, button);
        b->setValue(value);
        rig.commands->tbOrmlets_ButtonClick(int16_t(toolbar), b);
    };
    run(0, key::enlarge, 1);
    EXPECT_EQ(rig.fake.sevenRows, 0);
    run(0, key::enlarge, 0);
    EXPECT_EQ(rig.fake.sevenRows, 1);
    run(0, key::unicode, 1);
    EXPECT_EQ(rig.fake.unicode, 1);
    run(0, key::unicode, 0);
    EXPECT_EQ(rig.fake.unicode, 0);
    run(0, key::OnTop, 1);
    EXPECT_TRUE(rig.fake.keepOnTop);
    run(0, key::OnTop, 0);
    EXPECT_FALSE(rig.fake.keepOnTop);
    run(1, key::symsfnts, 1);
    EXPECT_FALSE(gAllFonts);
    run(1, key::favsfnts, 1);
    EXPECT_FALSE(gAllFonts); // the favourites leave the filter as it was
    run(1, key::allfnts, 1);
    EXPECT_TRUE(gAllFonts);
}

// "nosuch" is on neither Rig toolbar, so both indices must ignore it. A null button must be
// ignored too.
TEST(Dispatcher, UnknownKeysAndMissingButtonsDoNothing) {
    Rig rig;
    plat::ui::Toolbar other;
    plat::ui::ToolButton* stranger = other.addButton(QStringLiteral("nosuch"), plat::ui::ButtonStyle::Check);
    stranger->setValue(1);
    const QSet<QString> before = rig.marks();
    for (int16_t index : {0, 1}) rig.commands->tbOrmlets_ButtonClick(index, stranger);
    rig.commands->tbOrmlets_ButtonClick(0, nullptr);
    EXPECT_TRUE(rig.fake.calls.isEmpty());
    EXPECT_EQ(rig.marks(), before);
}

// The selected cell of each row mode comes back when the grid returns to that mode.
TEST(Dispatcher, RowModesKeepTheirOwnCells) {
    Rig rig;
    // Goes through the Options menu's Rows item rather than the toolbar button. The row-mode round
    // trip is the same either way.
    auto toggleRows = [&] { rig.menus.mnuOptions->choose(commands::optionItem::Rows); };
    rig.fake.selX = 5;
    rig.fake.selY = 3;

    toggleRows(); // to 14 rows: the 7-row cell is stored, nothing stored for 14 rows yet
    EXPECT_EQ(Rig::ini(kKeyLeftBlockSmall), "5");
    EXPECT_EQ(Rig::ini(kKeyTopBlockSmall), "3");
    EXPECT_TRUE(rig.fake.calls.contains("picMap_MouseDown(1,0,0,0)"));
    EXPECT_EQ(rig.fake.sevenRows, 0);

    rig.fake.selX = 10; // the user selects another cell in 14 rows
    rig.fake.selY = 12;
    rig.fake.calls.clear();
    toggleRows(); // back to 7 rows
    EXPECT_EQ(Rig::ini(kKeyLeftBlockLarge), "10");
    EXPECT_EQ(Rig::ini(kKeyTopBlockLarge), "12");
    // The 7-row cell 5,3 stored by the first switch is read back. The window's mouse-down moves
    // the selection there.
    EXPECT_TRUE(rig.fake.calls.contains("picMap_MouseDown(1,0,5,3)"));
    EXPECT_EQ(rig.fake.selX, 5);
    EXPECT_EQ(rig.fake.selY, 3);

    rig.fake.calls.clear();
    toggleRows(); // 14 rows again
    EXPECT_TRUE(rig.fake.calls.contains("picMap_MouseDown(1,0,10,12)"));
    EXPECT_EQ(Rig::ini(kKeyLeftBlockSmall), "5");
}

// Switching from 7 to 14 rows writes the selection into the Small keys and reads the Large keys
// for the new cell.
TEST(Dispatcher, StoredCellsAreWholeNumbersAndBadValuesAreIgnored) {
    struct Case {
        double left, top;
        const char* storedLeft; // read for the mode switched to
        const char* storedTop;
        const char* wroteLeft;
        const char* wroteTop;
        float blockLeft, blockTop; // where the selection goes
    };
    const Case cases[] = {
        {3.5, 2.5, "7", "1", "4", "2", 7, 1},    // halves go to the even number
        {0.4, 6.6, "x", "2", "0", "7", 9, 2},    // not a number: the column stays
        {1, 1, "", "70000", "1", "1", 0, 70000}, // outside the grid: passed on as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLeft);
        Rig rig;
        rig.fake.selX = c.left;
        rig.fake.selY = c.top;
        // Preset to 9 so that a coordinate the switch leaves alone shows up as 9.
        rig.fake.blockX = 9;
        rig.fake.blockY = 9;
        // An empty storedLeft writes nothing. The third case shows the missing value comes out as
        // column 0.
        if (*c.storedLeft) WriteIni(gAppName, kKeyLeftBlockLarge, QString::fromLatin1(c.storedLeft), gIniPath);
        WriteIni(gAppName, kKeyTopBlockLarge, QString::fromLatin1(c.storedTop), gIniPath);
        rig.menus.mnuOptions->choose(commands::optionItem::Rows);
        EXPECT_EQ(Rig::ini(kKeyLeftBlockSmall), c.wroteLeft);
        EXPECT_EQ(Rig::ini(kKeyTopBlockSmall), c.wroteTop);
        EXPECT_EQ(rig.fake.blockX, c.blockLeft);
        EXPECT_EQ(rig.fake.blockY, c.blockTop);
        // double arguments format like the window's QString::number, so 7 prints "7" and 70000
        // prints "70000".
        EXPECT_TRUE(rig.fake.calls.contains(
            QStringLiteral("picMap_MouseDown(1,0,%1,%2)").arg(double(c.blockLeft)).arg(double(c.blockTop))));
    }
}

// While the window loads, no cell has been selected: the user's stored cell of the mode being
// left must survive.
TEST(Dispatcher, LoadingDoesNotOverwriteTheStoredCell) {
    Rig rig;
    // drawReady() now reports false, as while loading.
    rig.fake.ready = false;
    WriteIni(gAppName, kKeyLeftBlockSmall, QStringLiteral("7"), gIniPath);
    WriteIni(gAppName, kKeyTopBlockSmall, QStringLiteral("2"), gIniPath);
    WriteIni(gAppName, kKeyLeftBlockLarge, QStringLiteral("4"), gIniPath);
    WriteIni(gAppName, kKeyTopBlockLarge, QStringLiteral("11"), gIniPath);
    plat::ui::ToolButton* enlarge = rig.button(0, QString(key::enlarge));
    enlarge->setValue(1);
    rig.commands->tbOrmlets_ButtonClick(0, enlarge);
    // The 7-row cell 7,2 stays as written because the selection is not stored while loading. The
    // 14-row cell 4,11 is still applied.
    EXPECT_EQ(Rig::ini(kKeyLeftBlockSmall), "7");
    EXPECT_EQ(Rig::ini(kKeyTopBlockSmall), "2");
    EXPECT_TRUE(rig.fake.calls.contains("picMap_MouseDown(1,0,4,11)"));
}

// Names are matched without regard to case. "courier new" is found at index 1 of {"Arial",
// "Courier New", "Verdana"}, giving selectFont(0,1). Add is enabled only when a stored font is
// found in the all or symbol set. Remove is enabled whenever the favourites are shown.
TEST(Dispatcher, FontSetShowsTheStoredFontWhenItIsStillThere) {
    struct Case {
        QLatin1String key;
        const char* stored; // nullptr: nothing stored
        bool ready;
        QStringList calls;
        bool addfav, rmvfav;
    };
    const Case cases[] = {
        {key::allfnts,
         "courier new",
         true,
         {"ShowFontSetCombo(true)", "FillFontList(all)", "selectFont(0,1)", "cboOrmFonts_Click(0)"},
         true,
         false},
        // No longer installed: nothing applied, nothing selected, no favourites command.
        {key::allfnts, "Gone Font", true, {"ShowFontSetCombo(true)", "FillFontList(all)"}, false, false},
        // A blank (stored for an empty list) reads back as nothing stored.
        {key::allfnts,
         " ",
         true,
         {"ShowFontSetCombo(true)", "FillFontList(all)", "cboOrmFonts_Click(0)"},
         false,
         false},
        {key::symsfnts,
         "WINGDINGS",
         true,
         {"ShowFontSetCombo(true)", "FillFontList(symbol)", "selectFont(0,1)", "cboOrmFonts_Click(0)"},
         true,
         false},
        // While loading the list is applied as it stands; loading restores the font itself.
        {key::allfnts,
         "Verdana",
         false,
         {"ShowFontSetCombo(true)", "FillFontList(all)", "cboOrmFonts_Click(0)"},
         false,
         false},
        {key::favsfnts,
         "verdana",
         true,
         {"ShowFontSetCombo(false)", "selectFont(1,1)", "cboOrmFonts_Click(1)"},
         false,
         true},
        {key::favsfnts, nullptr, true, {"ShowFontSetCombo(false)", "cboOrmFonts_Click(1)"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key.data() << " / " << (c.stored ? c.stored : "(none)"));
        Rig rig;
        rig.fake.ready = c.ready;
        // Gives the favourites list a selection before the switch.
        rig.fake.lists[1].index = 0;
        // Picks the set's name key, following the order of kFontSets.
        const QLatin1String nameKey = QLatin1String(c.key) == QLatin1String("allfnts")    ? kKeyFontNameIndex1
                                      : QLatin1String(c.key) == QLatin1String("symsfnts") ? kKeyFontNameIndex2
                                                                                          : kKeyFontNameIndex3;
        if (c.stored) WriteIni(gAppName, nameKey, QString::fromLatin1(c.stored), gIniPath);
        plat::ui::ToolButton* b = rig.button(1, c.key);
        b->setValue(1);
        rig.commands->tbOrmlets_ButtonClick(1, b);
        EXPECT_EQ(rig.fake.calls, c.calls);
        EXPECT_EQ(rig.button(0, QString(key::addfav))->isEnabled(), c.addfav);
        EXPECT_EQ(rig.menus.mnuCBOt->isEnabled(commands::favoriteItem::Add), c.addfav);
        EXPECT_EQ(rig.button(0, QString(key::rmvfav))->isEnabled(), c.rmvfav);
        EXPECT_EQ(rig.menus.mnuCBOt->isEnabled(commands::favoriteItem::Remove), c.rmvfav);
    }
}

TEST(Dispatcher, EmptyFavouritesOfferNoFavouriteCommand) {
    Rig rig;
    rig.fake.lists[1].entries.clear();
    rig.fake.lists[1].index = -1;
    rig.commands->mnuViews_Click(commands::viewItem::Favorites);
    EXPECT_FALSE(rig.button(0, QString(key::addfav))->isEnabled());
    EXPECT_FALSE(rig.button(0, QString(key::rmvfav))->isEnabled());
    EXPECT_FALSE(rig.menus.mnuCBOt->isEnabled(commands::favoriteItem::Add));
    EXPECT_FALSE(rig.menus.mnuCBOt->isEnabled(commands::favoriteItem::Remove));
}

// Any click on a toolbar keeps the font in view as the last font of its set.
TEST(ToolbarClick, StoresTheFontOfTheSetInView) {
    // A pressed view button decides which set's key is written. The favourites take their name
    // from list 1 even when list 0 has a selection, and no selection stores a blank.
    struct Case {
        QLatin1String pressed; // empty: no set button pressed
        int list0, list1;      // selected entries (-1 none); list 0 holds all fonts, list 1 the favourites
        QLatin1String key;
        const char* stored; // nullptr: nothing written; a blank reads back as an empty value
    };
    const Case cases[] = {
        {key::allfnts, 2, 0, kKeyFontNameIndex1, "Verdana"},
        {key::allfnts, -1, 0, kKeyFontNameIndex1, ""},
        {key::symsfnts, 0, 0, kKeyFontNameIndex2, "Arial"},
        {key::favsfnts, -1, 0, kKeyFontNameIndex3, "Courier New"}, // the favourites' own list counts
        {key::favsfnts, 1, -1, kKeyFontNameIndex3, ""},
        {QLatin1String(), 1, 1, kKeyFontNameIndex1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed.isEmpty() ? "(none)" : c.pressed.data());
        Rig rig;
        if (!c.pressed.isEmpty()) rig.button(1, c.pressed)->setValue(1);
        rig.fake.lists[0].index = c.list0;
        rig.fake.lists[1].index = c.list1;
        // Toolbar 2 is included because every toolbar's click stores the font.
        for (int16_t index : {0, 1, 2}) rig.commands->tbOrmlets_Click(index);
        if (c.stored) {
            EXPECT_EQ(Rig::ini(c.key, QStringLiteral("missing")), c.stored);
        } else {
            for (QLatin1String k : {kKeyFontNameIndex1, kKeyFontNameIndex2, kKeyFontNameIndex3})
                EXPECT_EQ(Rig::ini(k, QStringLiteral("missing")), "missing");
        }
    }
}

// A user's click on a button runs the dispatcher and then the toolbar's click.
TEST(ToolbarClick, UserClicksRunTheCommandThenStoreTheFont) {
    Rig rig;
    rig.fake.lists[0].index = 1;
    // click() switches the button on and then runs the dispatcher and the toolbar click, so the
    // Close-on-copy menu item becomes checked.
    rig.button(0, QString(key::clscopy))->click();
    EXPECT_EQ(rig.value(0, key::clscopy), 1);
    EXPECT_TRUE(rig.menus.mnuOptions->isChecked(commands::optionItem::CloseOnCopy));
    // FillFontList clears list 0's selection, so set 2's key gets a blank.
    rig.button(1, QString(key::symsfnts))->click(); // refilled: nothing selected in the new set
    EXPECT_TRUE(rig.menus.mnuViews->isChecked(commands::viewItem::SymbolFonts));
    EXPECT_EQ(Rig::ini(kKeyFontNameIndex2, QStringLiteral("missing")), ""); // a blank
    // Index 0 of the refilled symbol list is "Symbol". The next click, which copies, stores it
    // under set 2's key.
    rig.fake.lists[0].index = 0;
    rig.button(1, QString(key::copy))->click();
    EXPECT_EQ(rig.fake.calls.last(), "CopyCharacter");
    EXPECT_EQ(Rig::ini(kKeyFontNameIndex2), "Symbol");
}

// Each toolbar refuses a text drag that passes over it and is dropped. Both the drag's final
// effect and its first frame report None. A direct drag-over call turns a proposed Copy into None,
// and the drop handler only restores the holding box colors.
TEST(ToolbarDrops, AreRefusedAndADropRestoresTheHoldingBox) {
    Rig rig;
    plat::ui::FakeDragEngine engine;
    plat::ui::DragSource source;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        rig.fake.calls.clear();
        engine.frames.clear();
        engine.script = {plat::ui::FakeDragEngine::over(rig.tb[size_t(i)]), plat::ui::FakeDragEngine::drop()};
        // drag returns the effect the drag ended with.
        const int effect = source.drag(&rig.window, [](plat::ui::DragData& d) { d.setText(QStringLiteral("A")); });
        EXPECT_EQ(effect, plat::ui::effect::None);
        ASSERT_FALSE(engine.frames.empty());
        EXPECT_EQ(engine.frames[0].effect, plat::ui::effect::None);
        int proposed = plat::ui::effect::Copy;
        rig.commands->tbOrmlets_OLEDragOver(proposed);
        EXPECT_EQ(proposed, plat::ui::effect::None);
    }
    rig.fake.calls.clear();
    rig.commands->tbOrmlets_OLEDragDrop();
    EXPECT_EQ(rig.fake.calls, QStringList{"restoreHoldingBoxColors"});
}
