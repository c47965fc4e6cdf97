// The menus: every item that matches a button does the button's work and keeps its check mark
// with the button; the File items, printing, and the buttons-with-text mode.
#include "rig.h"
#include <commands/buttons.h>

#include "qt_print.h"

#include <plat/ui/imagelist.h>

#include <gtest/gtest.h>

namespace key = commands::key;

using commands::Control;
using plat::ui::MenuArray;
using plat::ui::TwipsRect;

namespace {

// Picks which of the rig's menu arrays an item lives in; array() turns it into the MenuArray
// pointer.
enum class Menu { Edit, Options, View };

// One menu item paired with the toolbar button it stands for: the item's position in its menu
// array, the toolbar (0 or 1) holding the button, and the button's key.
struct Item {
    Menu menu;
    int index;
    int toolbar;
    QLatin1String key;
    bool toggles; // flips a check button and mirrors it
};

// Positions left out of the table, such as Options 3 and Edit 1, 4, 9 and 12, are among those that
// SeparatorsAndHelpContentsDoNothing expects to do nothing. Every Options button is on toolbar 0.
// Of the Edit items, only cophp has its button there.
const Item kItems[] = {
    {Menu::Options, 0, 0, key::clscopy, true}, {Menu::Options, 1, 0, key::clsinsrt, true},
    {Menu::Options, 2, 0, key::clsdrag, true}, {Menu::Options, 4, 0, key::lrgsize, true},
    {Menu::Options, 5, 0, key::enlarge, true}, {Menu::Options, 6, 0, key::unicode, true},
    {Menu::Options, 7, 0, key::OnTop, true},   {Menu::Options, 8, 0, key::cvawfa, true},
    {Menu::Edit, 0, 0, key::cophp, false},     {Menu::Edit, 2, 1, key::lrgrfnt, false},
    {Menu::Edit, 3, 1, key::smlrfnt, false},   {Menu::Edit, 5, 1, key::bold, true},
    {Menu::Edit, 6, 1, key::italic, true},     {Menu::Edit, 7, 1, key::underl, true},
    {Menu::Edit, 8, 1, key::strike, true},     {Menu::Edit, 10, 1, key::colors, false},
    {Menu::Edit, 11, 1, key::rotfnts, false},  {Menu::Edit, 13, 1, key::copy, false},
    {Menu::Edit, 14, 1, key::insertit, false}, {Menu::Edit, 15, 1, key::addmenu, false},
    {Menu::View, 0, 1, key::allfnts, false},   {Menu::View, 1, 1, key::symsfnts, false},
    {Menu::View, 2, 1, key::favsfnts, false},
};

// Any value other than Edit or Options yields the View array.
MenuArray* array(const Rig& rig, Menu m) {
    return m == Menu::Edit ? rig.menus.mnuEdits : m == Menu::Options ? rig.menus.mnuOptions : rig.menus.mnuViews;
}

// What the button does when the dispatcher runs with it as the menu item leaves it.
QStringList buttonCalls(const Item& item, int value) {
    // A separate rig, so the recorded calls hold only the dispatcher's work and nothing from the
    // menu choice under test.
    Rig rig;
    plat::ui::ToolButton* b = rig.button(item.toolbar, QString(item.key));
    // A negative value leaves the button as the rig built it. Otherwise the button is first put in
    // the state the menu item leaves, such as 1 for a toggle just switched on, so the dispatcher
    // reads that state.
    if (value >= 0) b->setValue(value);
    // Calls the dispatcher directly rather than through a click signal, so the failsafe wrapper
    // from connectEvents is not involved.
    rig.commands->tbOrmlets_ButtonClick(int16_t(item.toolbar), b);
    return rig.fake.calls;
}

} // namespace

// For every table row, choosing the menu item must record exactly the calls the button's
// dispatcher records. Toggles must also flip the button and the check mark, and flip them back on
// a second choice. View items must behave as one group of three.
TEST(Menus, EachItemDoesItsButtonsWork) {
    for (const Item& item : kItems) {
        SCOPED_TRACE(testing::Message() << item.key.data());
        Rig rig;
        plat::ui::ToolButton* b = rig.button(item.toolbar, QString(item.key));
        MenuArray* menu = array(rig, item.menu);
        const QString key = item.key;

        menu->choose(item.index);
        // The button's state after the choice. Toggles and View items leave their button pressed
        // (1). Plain commands such as colors leave it untouched, which -1 tells buttonCalls.
        const int after = item.toggles || item.menu == Menu::View ? 1 : -1;
        EXPECT_EQ(rig.fake.calls, buttonCalls(item, after));
        if (item.toggles) {
            EXPECT_EQ(b->value(), 1);
            EXPECT_TRUE(menu->isChecked(item.index));

            // Twice: the option, the button and the check mark are back where they were.
            rig.fake.calls.clear();
            // Calls were cleared first, so the comparison below covers only this second choice.
            menu->choose(item.index);
            EXPECT_EQ(b->value(), 0);
            EXPECT_FALSE(menu->isChecked(item.index));
            EXPECT_EQ(rig.fake.calls, buttonCalls(item, 0));
        }
        // After any View choice, exactly the chosen item is checked. Of buttons 1 to 3 on toolbar
        // 1, which match items 0 to 2, only its button is pressed.
        if (item.menu == Menu::View) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(menu->isChecked(i), i == item.index) << i;
                EXPECT_EQ(rig.tb[1]->button(i + 1)->value(), i == item.index ? 1 : 0) << i;
            }
        }
    }
}

// A choice in the View menu is not a click on a toolbar: no font is stored for the set.
TEST(Menus, ViewChoiceStoresNoFont) {
    Rig rig;
    // Chooses every View item through the handler, ending on item 0.
    for (int16_t i : {1, 2, 0}) rig.commands->mnuViews_Click(i);
    // Rig::ini returns the given default when a key is absent, so reading "missing" shows that
    // none of the three font-name keys was written.
    for (QLatin1String k : {kKeyFontNameIndex1, kKeyFontNameIndex2, kKeyFontNameIndex3})
        EXPECT_EQ(Rig::ini(k, QStringLiteral("missing")), "missing");
    // The last choice, index 0, leaves the allfnts button pressed.
    EXPECT_EQ(rig.value(1, key::allfnts), 1);
}

// Lists, for each File menu position, the window calls it records and the marks it changes.
// Positions 0 to 2 switch between font sets, 4 prints, 5 shows printer setup and 7 unloads; 3, 6,
// 8 and -1 record nothing.
TEST(Menus, FileItems) {
    struct Case {
        int index;
        QStringList calls;
        QStringList changes;
    };
    // In the index 1 case, the sorted changes name File0 and tb0.oallf because they were switched
    // off, and File1 and tb0.osyms because they were switched on.
    const Case cases[] = {
        {0, {}, {}}, // the set already chosen
        {1, {}, {"File0", "File1", "tb0.oallf", "tb0.osyms"}},
        {2, {}, {"File0", "File2", "tb0.oallf", "tb0.ofavs"}},
        {3, {}, {}},
        {4, {"PrintChrMap(Verdana)"}, {}},
        {5, {"ShowPrinterSetup"}, {}},
        {6, {}, {}},
        {7, {"Unload"}, {}},
        {8, {}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Rig rig;
        // A snapshot taken before the click, so Rig::changed reports only what this one click
        // altered.
        const QSet<QString> before = rig.marks();
        rig.commands->mnuFiles_Click(int16_t(c.index));
        EXPECT_EQ(rig.fake.calls, c.calls);
        EXPECT_EQ(Rig::changed(before, rig.marks()), c.changes);
    }
}

TEST(Menus, FileSetChoiceKeepsExactlyOneCheckedAndPressed) {
    Rig rig;
    // Picking 2 twice shows that a repeated choice keeps its item checked rather than toggling it
    // off. After each pick, exactly one of File items 0 to 2 is checked, and only the matching
    // button (positions 1 to 3 on toolbar 0) is pressed.
    for (int16_t pick : {2, 2, 1, 0, 2}) {
        rig.menus.mnuFiles->choose(pick);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rig.menus.mnuFiles->isChecked(i), i == pick);
            EXPECT_EQ(rig.tb[0]->button(i + 1)->value(), i == pick ? 1 : 0);
        }
    }
    EXPECT_TRUE(rig.fake.calls.isEmpty()); // nothing changes in view until the next start
    // The buttons keep the File menu in step the same way.
    rig.button(0, QString(key::osyms))->click();
    // The button click drives the same change from the other side: OpenWithSymbols gains the mark
    // and OpenWithFavorites loses it.
    EXPECT_TRUE(rig.menus.mnuFiles->isChecked(commands::fileItem::OpenWithSymbols));
    EXPECT_FALSE(rig.menus.mnuFiles->isChecked(commands::fileItem::OpenWithFavorites));
}

// Printing records the font that fake.gridFont supplies. The fake notes the screen pointer shown
// during the call, and the pointer must be back to the default once the command returns.
TEST(Menus, PrintingShowsTheHourglass) {
    Rig rig;
    rig.fake.gridFont = QStringLiteral("Courier New");
    rig.menus.mnuFiles->choose(commands::fileItem::Print);
    EXPECT_EQ(rig.fake.calls, QStringList{"PrintChrMap(Courier New)"});
    EXPECT_EQ(rig.fake.pointerWhilePrinting, plat::ui::ScreenPointer::Hourglass);
    EXPECT_EQ(plat::ui::screenPointer(), plat::ui::ScreenPointer::Default);
}

// Items of this menu are handed unchanged to the window's mnuCBOt_Click with their index. Choosing
// position 2, a separator, must record nothing.
TEST(Menus, FavouritesAndSplashItemsGoToTheWindow) {
    Rig rig;
    for (int i : {0, 1, 3}) rig.menus.mnuCBOt->choose(i);
    rig.menus.mnuCBOt->choose(2); // a separator
    EXPECT_EQ(rig.fake.calls, (QStringList{"mnuCBOt_Click(0)", "mnuCBOt_Click(1)", "mnuCBOt_Click(3)"}));
}

// Handlers are called directly with separator positions and -1, and Help positions 0 and 1 are
// chosen from the menu. None of this may reach the window or change any mark.
TEST(Menus, SeparatorsAndHelpContentsDoNothing) {
    Rig rig;
    const QSet<QString> before = rig.marks();
    for (int i : {1, 4, 9, 12, 16, -1}) rig.commands->mnuEdits_Click(int16_t(i));
    for (int i : {3, 9, 11, 12, -1}) rig.commands->mnuOptions_Click(int16_t(i));
    for (int i : {3, -1}) rig.commands->mnuViews_Click(int16_t(i));
    for (int i : {0, 1}) rig.menus.mnuAbouts->choose(i);
    for (int i : {4, -1}) rig.commands->mnuAbouts_Click(int16_t(i));
    EXPECT_TRUE(rig.fake.calls.isEmpty());
    EXPECT_EQ(rig.marks(), before);
}

// The larger display font is mirrored in the Options menu whichever way it is switched.
TEST(Menus, LargerFontCheckMarkFollowsTheButton) {
    // Pressing lrgsize checks the Options item, and choosing the item then releases the button and
    // clears the mark, so the two stay in step both ways.
    Rig rig;
    rig.button(0, QString(key::lrgsize))->click();
    EXPECT_TRUE(rig.menus.mnuOptions->isChecked(commands::optionItem::LargerDisplayFont));
    rig.menus.mnuOptions->choose(commands::optionItem::LargerDisplayFont);
    EXPECT_EQ(rig.value(0, key::lrgsize), 0);
    EXPECT_FALSE(rig.menus.mnuOptions->isChecked(commands::optionItem::LargerDisplayFont));
}

namespace {

// Fixture for the buttons-with-text mode. It gives every keyed button on toolbars 0 and 1 an
// image, and seeds the fake's control rectangles in twips so that layout rules can be checked
// against the buttons' measured positions.
struct ButtonText : ::testing::Test {
    Rig rig;
    plat::ui::ImageList images;
    void SetUp() override {
        // Every button shows an image, as in the window.
        QImage square(16, 16, QImage::Format_RGB32);
        square.fill(Qt::darkBlue);
        for (int t = 0; t < 2; ++t) {
            rig.tb[size_t(t)]->setImageList(&images);
            for (const commands::ButtonSpec& spec : commands::toolbarButtons(t)) {
                // Entries without a key get no image.
                if (spec.key.isEmpty()) continue;
                images.add(QString(spec.key), square);
                rig.button(t, QString(spec.key))->setImage(QString(spec.key));
            }
        }
        // Rectangles are {left, top, width, height}. For example, the grid's left of 1815 is the
        // preview's width, 1800, plus a 15 twip gap.
        auto& r = rig.fake.rects;
        r[Control::HoldingBox] = {3555, 15, 4035, 300};
        r[Control::SizeList] = {3555, 0, 795, 315};
        r[Control::FontList0] = {4350, 0, 3240, 315};
        r[Control::FontList1] = {4350, 0, 3240, 330};
        r[Control::Grid] = {1815, 885, 7875, 2055};
        r[Control::Preview] = {0, 885, 1800, 2055};
        r[Control::RichText] = {0, 900, 1800, 2040};
        r[Control::Toolbar1] = {0, 420, 9705, 420};
        r[Control::StatusBar] = {0, 3930, 9705, 285};
        rig.window.resize(1000, 300);
        // The window is shown so the toolbars lay out and their buttons have real sizes.
        rig.window.show();
    }
    // Lists key=caption for every captioned button on toolbars 0 and 1, in toolbar order and then
    // position order, so the order of kAllCaptions matters.
    QStringList captions() const {
        QStringList out;
        for (int t = 0; t < 2; ++t)
            for (int i = 1; i <= rig.tb[size_t(t)]->buttonCount(); ++i) {
                const plat::ui::ToolButton* b = rig.tb[size_t(t)]->button(i);
                if (!b->caption().isEmpty()) out << b->key() + QLatin1Char('=') + b->caption();
            }
        return out;
    }
    // The holding box ends 15 twips left of the cophp button and is 30 twips shorter than it. The
    // font lists end at the rotfnts button's left edge, and the size list sits a further 795 + 15
    // twips to the left. With rotfnts at left 9000, the font lists start at 5760 and the size list
    // at 4950.
    void expectLayout() const {
        const auto& r = rig.fake.rects;
        const plat::ui::ToolButton* hold = rig.button(0, QString(key::cophp));
        const plat::ui::ToolButton* rot = rig.button(1, QString(key::rotfnts));
        const TwipsRect box = r[Control::HoldingBox];
        EXPECT_DOUBLE_EQ(box.left, hold->left() - (4035 + 15));
        EXPECT_DOUBLE_EQ(box.height, hold->height() - 30);
        // Centred on the row of their button, which need not be the first.
        EXPECT_DOUBLE_EQ(box.top, hold->top() + hold->height() / 2 - box.height / 2);
        EXPECT_DOUBLE_EQ(box.width, 4035);
        // Each list is centred on the rotfnts row using its own seeded height. List 1, at 330,
        // therefore sits 7.5 twips higher than list 0, at 315.
        EXPECT_DOUBLE_EQ(r[Control::FontList0].top, rot->top() + rot->height() / 2 - 315 / 2.0);
        EXPECT_DOUBLE_EQ(r[Control::FontList1].top, rot->top() + rot->height() / 2 - 330 / 2.0);
        // The size list has the same height as list 0 (315), so it shares list 0's top.
        EXPECT_DOUBLE_EQ(r[Control::SizeList].top, r[Control::FontList0].top);
        EXPECT_DOUBLE_EQ(r[Control::FontList0].left, rot->left() - 3240);
        EXPECT_DOUBLE_EQ(r[Control::FontList1].left, rot->left() - 3240);
        EXPECT_DOUBLE_EQ(r[Control::SizeList].left, rot->left() - 3240 - (795 + 15));
    }
};

// Expected in the order captions() walks the buttons; a missing, extra or moved caption fails the
// comparison.
const QStringList kAllCaptions{
    "oallf=O-All",      "osyms=O-Symbol",   "ofavs=O-Favs",   "clscopy=C-Copy",  "clsinsrt=C-Insert", "clsdrag=C-D-D",
    "lrgsize=Large",    "enlarge=Row 7-14", "addfav=Add Fav", "rmvfav=Rmv Fav",  "cophp=Copy Hold",   "unicode=Unicode",
    "OnTop=OnTop",      "cvawfa=Attribs",   "about=About",    "allfnts=All",     "symsfnts=Symbol",   "favsfnts=Favs",
    "lrgrfnt=Increase", "smlrfnt=Decrease", "bold=Bold",      "italic=Italic",   "underl=Underline",  "strike=Strike",
    "colors=Colors",    "rotfnts=Rotate",   "copy=Copy Chr",  "insertit=Insert", "addmenu=Add Favs",  "cancel=Close"};

} // namespace

// Turning the mode on must check the item and caption every keyed button. It must then set lists 1
// to 3 to size 12, align the bars and redraw the grid, in that order.
TEST_F(ButtonText, CaptionsLargerListsAndLayout) {
    // Measured before the mode is on, while the button has no caption.
    const double plainHeight = rig.button(0, QString(key::cophp))->height();
    rig.menus.mnuOptions->choose(commands::optionItem::ButtonText);
    EXPECT_TRUE(rig.menus.mnuOptions->isChecked(commands::optionItem::ButtonText));
    EXPECT_EQ(captions(), kAllCaptions);
    EXPECT_EQ(rig.fake.calls, (QStringList{"setListFontSize(1,12)", "setListFontSize(2,12)", "setListFontSize(3,12)",
                                           "alignBars", "DrawCharGrid"}));
    // The buttons grew to carry their captions; the holding box grows with them.
    EXPECT_GT(rig.button(0, QString(key::cophp))->height(), plainHeight);
    expectLayout();

    // Grid between toolbar 1 and the status bar, the preview beside it as tall as it.
    const auto& r = rig.fake.rects;
    // The grid's top, 870, is toolbar 1's top (420) plus its height (420) plus a 30 twip gap.
    EXPECT_DOUBLE_EQ(r[Control::Grid].top, 870);
    // Follows the same rule as GridFollowsTheWindowHeight: client height minus 1155, which is 420
    // + 420 + 285 + 30. Here 4215 - 1155 gives 3060.
    EXPECT_DOUBLE_EQ(r[Control::Grid].height, 4215 - (420 + 420 + 285 + 30));
    // The toolbar width 9705, minus the preview's 1800 and a 15 gap, gives 7890.
    EXPECT_DOUBLE_EQ(r[Control::Grid].width, 9705 - (1800 + 15));
    EXPECT_DOUBLE_EQ(r[Control::Grid].left, 1815);
    EXPECT_DOUBLE_EQ(r[Control::Preview].top, 870);
    EXPECT_DOUBLE_EQ(r[Control::Preview].height, r[Control::Grid].height);
    EXPECT_DOUBLE_EQ(r[Control::RichText].top, 870);
    // The rich text moves up to the grid's top but keeps its seeded height of 2040.
    EXPECT_DOUBLE_EQ(r[Control::RichText].height, 2040);
}

// Turning the mode off must remove every caption, return the lists to size 8 and shrink the
// buttons, and the same placement rules must still hold.
TEST_F(ButtonText, TwiceLeavesNoCaptionsAndSmallLists) {
    rig.menus.mnuOptions->choose(commands::optionItem::ButtonText);
    const double withText = rig.button(0, QString(key::cophp))->height();
    rig.fake.calls.clear();
    rig.menus.mnuOptions->choose(commands::optionItem::ButtonText);
    EXPECT_FALSE(rig.menus.mnuOptions->isChecked(commands::optionItem::ButtonText));
    EXPECT_TRUE(captions().isEmpty());
    EXPECT_EQ(rig.fake.calls, (QStringList{"setListFontSize(1,8)", "setListFontSize(2,8)", "setListFontSize(3,8)",
                                           "alignBars", "DrawCharGrid"}));
    EXPECT_LT(rig.button(0, QString(key::cophp))->height(), withText);
    expectLayout();
}

// Grid and preview heights are the client height minus 1155 twips. A height of exactly 1155 gives
// an empty grid. A smaller one would give a negative height, so the seeded 2055 is left in place.
TEST_F(ButtonText, GridFollowsTheWindowHeight) {
    struct Case {
        double clientHeight;
        double gridHeight; // as before when the window is too small for any grid
    };
    for (const Case& c : {Case{6000, 6000 - 1155}, Case{1155, 0}, Case{1000, 2055}}) {
        SCOPED_TRACE(c.clientHeight);
        // Re-seeds the rectangles so each case starts from grid height 2055; the rig itself stays
        // the same across cases.
        SetUp();
        rig.fake.clientH = c.clientHeight;
        rig.commands->mnuOptions_Click(commands::optionItem::ButtonText);
        EXPECT_DOUBLE_EQ(rig.fake.rects[Control::Grid].height, c.gridHeight);
        EXPECT_DOUBLE_EQ(rig.fake.rects[Control::Preview].height, c.gridHeight);
    }
}

// The Help commands hand the grid the focus afterwards, unless the command closed the window.
TEST(Menus, HelpCommandsFocusTheGridUnlessTheWindowCloses) {
    // CheckForUpdates and About each end with focusGrid. When the fake is set so the update
    // unloads the window, Unload takes the place of focusGrid.
    struct Case {
        const char* what;
        int16_t item;
        bool updateUnloads;
        QStringList calls;
    };
    const Case cases[] = {
        {"update check", commands::helpItem::CheckForUpdates, false, {"CheckForUpdates", "focusGrid"}},
        {"self-installing update", commands::helpItem::CheckForUpdates, true, {"CheckForUpdates", "Unload"}},
        {"About", commands::helpItem::About, false, {"ShowAboutBox(false)", "focusGrid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.fake.updateUnloads = c.updateUnloads;
        rig.menus.mnuAbouts->choose(c.item);
        EXPECT_EQ(rig.fake.calls, c.calls);
    }
}
