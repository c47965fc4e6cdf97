// The toolbar commands and menus on the real window: what they change in its state, its
// controls and its layout.
#include "window_fixture.h"
#include <commands/buttons.h>
#include <commands/menus.h>

#include "modSect.h"

#include <commands/commands.h>

#include <plat/ui/combobox.h>
#include <plat/ui/label.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/textbox.h>
#include <plat/ui/window.h>

namespace key = commands::key;

using plat::ui::twipsRect;

namespace {

// The tests drive the window through its real menus and buttons. They then read back its fields,
// controls and the settings file.
class WindowCommands : public WindowTest {
protected:
    // Finds a toolbar button by its command key. The index picks the toolbar in tbOrmlets.
    plat::ui::ToolButton* button(int toolbar, QLatin1String key) const {
        return w->tbOrmlets[size_t(toolbar)]->button(QString::fromLatin1(key));
    }
    // The default "missing" makes an absent key show up as a failure instead of matching an empty
    // value.
    static QString ini(QLatin1String key) {
        return ReadIni(gAppName, key, QStringLiteral("missing"), gIniPath).toString();
    }
};

} // namespace

// Each row mode remembers its own cell. The cell held when a mode is left is written to the
// settings and given back when that mode is entered again. Here 5,3 is stored on the first switch,
// and 12,9 is stored on the second while 5,3 returns. Re-entering the first mode brings back 12,9.
// The grid's scale width doubles from 16.025 to 32.05 as the columns go from 16 to 32.
TEST_F(WindowCommands, RowModeRoundTripSelectsEachModesCell) {
    w->picMap_MouseDown(1, 0, 5, 3);
    w->mnuOptions->choose(commands::optionItem::Rows);
    EXPECT_EQ(w->mSevenRows, 0);
    EXPECT_DOUBLE_EQ(w->picMap->scaleWidth(), 16.025);
    EXPECT_DOUBLE_EQ(w->picMap->scaleHeight(), 14);
    EXPECT_EQ(frameAt(w->shp1), QPointF(0, 0));
    EXPECT_EQ(ini(kKeyLeftBlockSmall), "5");
    EXPECT_EQ(ini(kKeyTopBlockSmall), "3");
    EXPECT_TRUE(w->mnuOptions->isChecked(commands::optionItem::Rows));

    w->picMap_MouseDown(1, 0, 12, 9);
    // The enlarge button runs the same switch as the Rows menu entry, and the menu check follows
    // mSevenRows.
    button(0, key::enlarge)->click();
    EXPECT_EQ(w->mSevenRows, 1);
    EXPECT_DOUBLE_EQ(w->picMap->scaleWidth(), 32.05);
    EXPECT_EQ(frameAt(w->shp1), QPointF(5, 3));
    EXPECT_EQ(ini(kKeyLeftBlockLarge), "12");
    EXPECT_FALSE(w->mnuOptions->isChecked(commands::optionItem::Rows));

    w->mnuOptions->choose(commands::optionItem::Rows);
    EXPECT_EQ(frameAt(w->shp1), QPointF(12, 9));
}

// Turning Unicode on moves the selection frame to the first cell, and the toolbar button's value
// mirrors mUnicode.
TEST_F(WindowCommands, UnicodeSelectsTheFirstCell) {
    w->picMap_MouseDown(1, 0, 7, 2);
    w->mnuOptions->choose(commands::optionItem::Unicode);
    EXPECT_EQ(w->mUnicode, 1);
    EXPECT_EQ(frameAt(w->shp1), QPointF(0, 0));
    EXPECT_EQ(button(0, key::unicode)->value(), 1);
    w->mnuOptions->choose(commands::optionItem::Unicode);
    EXPECT_EQ(w->mUnicode, 0);
}

// The attributes always reach the preview, the rich text box and the label. The grid takes them
// only while the Attributes option is on. Turning the option off clears the grid's attributes
// again, while the preview keeps them.
TEST_F(WindowCommands, AttributesReachPreviewRichTextLabelAndGrid) {
    w->mnuEdits->choose(commands::editItem::Bold); // bold, the grid not following
    EXPECT_TRUE(w->picPV->fontBold());
    EXPECT_TRUE(w->rtbOrm.bold());
    EXPECT_TRUE(w->lblSP->font().bold());
    EXPECT_FALSE(w->picMap->fontBold());
    EXPECT_TRUE(w->mnuEdits->isChecked(commands::editItem::Bold));

    w->mnuOptions->choose(commands::optionItem::Attributes); // the grid follows the attributes
    EXPECT_TRUE(w->picMap->fontBold());
    button(1, key::strike)->click();
    EXPECT_TRUE(w->picMap->fontStrikethru());
    EXPECT_TRUE(w->rtbOrm.strikethrough());
    EXPECT_TRUE(w->lblSP->font().strikeOut());
    EXPECT_TRUE(w->mnuEdits->isChecked(commands::editItem::Strikethru));

    w->mnuOptions->choose(commands::optionItem::Attributes);
    EXPECT_FALSE(w->picMap->fontBold());
    EXPECT_FALSE(w->picMap->fontStrikethru());
    EXPECT_TRUE(w->picPV->fontBold());
}

// The symbol set fills the first font list with symbol faces only. A name chosen in it is stored
// under kKeyFontNameIndex2 when a toolbar button is clicked.
TEST_F(WindowCommands, FontSetsFillTheListAndStoreTheFontInView) {
    w->mnuViews->choose(commands::viewItem::SymbolFonts);
    const plat::ui::ComboBox* list = w->cboOrmFonts[0];
    EXPECT_EQ(list->findExact(testfonts::symbol) >= 0, true);
    EXPECT_EQ(list->findExact(testfonts::sans), -1);
    EXPECT_EQ(button(1, key::symsfnts)->value(), 1);
    EXPECT_FALSE(w->mnuCBOt->isEnabled(commands::favoriteItem::Add)); // nothing selected in the new list

    w->cboOrmFonts[0]->setCurrentIndex(list->findExact(testfonts::symbol));
    button(1, key::rotfnts)->click(); // any click on a toolbar
    EXPECT_EQ(ini(kKeyFontNameIndex2), testfonts::symbol);

    // The all-fonts name is stored in upper case, yet switching back selects the installed family,
    // so the stored name is matched without regard to case.
    WriteIni(gAppName, kKeyFontNameIndex1, testfonts::serif.toUpper(), gIniPath);
    button(1, key::allfnts)->click();
    EXPECT_EQ(w->cboOrmFonts[0]->currentText(), testfonts::serif);
    EXPECT_TRUE(w->mnuViews->isChecked(commands::viewItem::AllFonts));
    EXPECT_TRUE(button(0, key::addfav)->isEnabled());
    EXPECT_FALSE(button(0, key::rmvfav)->isEnabled());
}

// Keep-on-top toggles both mKeepOnTop and the window flag. Exit hides the window once the event
// queue has settled.
TEST_F(WindowCommands, KeepOnTopAndExit) {
    w->mnuOptions->choose(commands::optionItem::KeepOnTop);
    EXPECT_TRUE(w->mKeepOnTop);
    EXPECT_TRUE(plat::ui::isOnTop(w.get()));
    w->mnuOptions->choose(commands::optionItem::KeepOnTop);
    EXPECT_FALSE(plat::ui::isOnTop(w.get()));
    w->mnuFiles->choose(commands::fileItem::Exit);
    settle();
    EXPECT_FALSE(w->isVisible());
}

// Two passes toggle button text on and then off. With captions the lists use 12-point text instead
// of 8, toolbar 1 grows taller, and the grid, preview, holding box and lists are laid out again to
// fit. The distances are in twips; the 15-twip tolerance is the pixel the existing comment
// mentions, and the 30-twip gaps are the layout's margins.
TEST_F(WindowCommands, ButtonsWithTextLayOutTheWindowAgain) {
    const double plainBar = twipsRect(w->tbOrmlets[1]).height;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        w->mnuOptions->choose(commands::optionItem::ButtonText);
        settle();
        const bool on = pass == 0;
        EXPECT_EQ(w->mnuOptions->isChecked(commands::optionItem::ButtonText), on);
        EXPECT_EQ(button(1, key::cancel)->caption(), on ? QStringLiteral("Close") : QString());
        EXPECT_DOUBLE_EQ(w->cboOrmFonts[0]->fontSize(), on ? 12 : 8);
        EXPECT_DOUBLE_EQ(w->cboSz->fontSize(), on ? 12 : 8);
        const plat::ui::TwipsRect bar = twipsRect(w->tbOrmlets[1]);
        if (on) {
            EXPECT_GT(bar.height, plainBar);
        }
        const plat::ui::TwipsRect grid = twipsRect(w->picMap), preview = twipsRect(w->picPV);
        // Grid under toolbar 1 and above the status bar, preview beside it; within a pixel.
        EXPECT_NEAR(grid.top, bar.top + bar.height + 30, 15);
        EXPECT_NEAR(grid.top + grid.height, twipsRect(w->stbOrms).top, 15);
        EXPECT_NEAR(preview.top, grid.top, 15);
        EXPECT_NEAR(preview.height, grid.height, 15);
        const plat::ui::ToolButton* hold = button(0, key::cophp);
        EXPECT_NEAR(twipsRect(w->txtHpen).height, hold->height() - 30, 15);
        // The lists fit on their toolbar.
        EXPECT_LE(twipsRect(w->cboOrmFonts[0]).height, bar.height);
    }
}
