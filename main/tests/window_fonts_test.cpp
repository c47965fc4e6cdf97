// Font sets, sizes, preview colour and favourite fonts in the window: the font lists in view,
// applying a chosen font everywhere, rotating, stepping the size with the commands at the ends,
// the colour picker (chosen and cancelled), and the favourites and splash commands.
#include "window_fixture.h"
#include <commands/buttons.h>
#include <commands/menus.h>

#include "favoriteFonts.h"
#include "modSect.h"
#include "qt_print.h"
#include "sprFnts.h"

#include <Tinctor/BrowseForColor.h>

#include <plat/ui/colors.h>
#include <plat/ui/combobox.h>
#include <plat/ui/fakes.h>
#include <plat/ui/label.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/textbox.h>
#include <plat/ui/window_handle.h>

namespace key = commands::key;

namespace {

using plat::ui::ComboBox;

// Widens the client to 1000×500 for every test. Teardown restores the globals gAllFonts, gHosted,
// gSplashOn and the system colours that tests change, before the base teardown destroys the
// window, so later tests start from defaults.
class FontSets : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        resizeClient(1000, 500);
    }
    void TearDown() override {
        gAllFonts = false;
        gHosted = false;
        gSplashOn = 0;
        plat::ui::resetSysColors();
        WindowTest::TearDown();
    }

    // list(0) is the font-set list and list(1) the favourites list. ShowFontSetCombo shows one and
    // hides the other.
    ComboBox* list(int i) const { return w->cboOrmFonts[size_t(i)]; }
    void fillFontSet(bool all) {
        // true fills the set with all test faces, and false with the symbol face alone.
        gAllFonts = all;
        sprFnts::FillFontList(list(0), sprFnts::kComboBox, 0);
    }
    QStringList entries(int i) const {
        QStringList out;
        for (int k = 0; k < list(i)->entryCount(); ++k) out << list(i)->entry(k);
        return out;
    }
    bool buttonEnabled(int toolbar, QLatin1String key) const {
        return w->tbOrmlets[size_t(toolbar)]->button(QString::fromLatin1(key))->isEnabled();
    }
    void setButtonEnabled(int toolbar, QLatin1String key, bool on) {
        w->tbOrmlets[size_t(toolbar)]->button(QString::fromLatin1(key))->setEnabled(on);
    }
    // The state of the favourites commands: add button, add menu entry, remove button, remove entry.
    std::array<bool, 4> favoriteCommands() const {
        return {buttonEnabled(0, key::addfav), w->mnuCBOt->isEnabled(commands::favoriteItem::Add),
                buttonEnabled(0, key::rmvfav), w->mnuCBOt->isEnabled(commands::favoriteItem::Remove)};
    }
    void choose(int i, const QString& name) {
        const int at = list(i)->findExact(name);
        // An ASSERT in a void helper returns only from the helper. The failure is recorded, but
        // the calling test carries on with the list index unchanged.
        ASSERT_GE(at, 0) << name.toStdString();
        list(i)->setListIndex(at);
    }
    // The code the preview shows, read from its glyph in the sans test face.
    int previewCode() const {
        const plat::ui::PictureBox* pv = w->picPV;
        const QFont f = pv->deviceFont();
        const double tw = pv->textWidth(w->mPreviewChar), th = pv->textHeight(w->mPreviewChar);
        // Point computed in the preview's scale units around its centre, shifted by the
        // character's width and height. It is then converted to pixels, rounded, and moved down by
        // the rounded-up ascent, as in codeDrawnAt.
        const QPointF top =
            pv->toPixels(QPointF(pv->scaleWidth() / 2 - tw / 2 + 0.075, pv->scaleHeight() / 2 - th / 3 - 0.25));
        const QPointF origin(std::lround(top.x()), std::lround(top.y()) + std::ceil(QFontMetricsF(f).ascent() - 1e-6));
        return testfonts::readSans(pv->image(), origin, f.pixelSize());
    }
};

TEST_F(FontSets, ShowFontSetComboSwapsTheTwoLists) {
    // Both states are tried. Exactly one list is visible and enabled at a time.
    for (bool showSet : {false, true}) {
        w->ShowFontSetCombo(showSet);
        EXPECT_EQ(list(0)->isHidden(), !showSet);
        EXPECT_EQ(list(0)->isEnabled(), showSet);
        EXPECT_EQ(list(1)->isHidden(), showSet);
        EXPECT_EQ(list(1)->isEnabled(), !showSet);
    }
}

TEST_F(FontSets, AllAndSymbolSetsFillTheSortedFontList) {
    fillFontSet(true);
    // The full set lists the four test faces in sorted order. The symbol set keeps only the symbol
    // face.
    EXPECT_EQ(entries(0), (QStringList{testfonts::raster, testfonts::sans, testfonts::serif, testfonts::symbol}));
    fillFontSet(false);
    EXPECT_EQ(entries(0), QStringList{testfonts::symbol});
}

TEST_F(FontSets, ChoosingAFontAppliesItEverywhereAndStartsPlain) {
    fillFontSet(true);
    // Styles are pressed and set on the grid, the copied character and the holding box beforehand,
    // so the checks below show that choosing a font clears them.
    for (QLatin1String k : {key::bold, key::italic, key::underl, key::strike}) press(1, k, true);
    w->rtbOrm.setBold(true);
    w->rtbOrm.setStrikethrough(true);
    w->picMap->setFontUnderline(true);
    QFont held = w->txtHpen->font();
    held.setItalic(true);
    w->txtHpen->setFont(held);
    w->picMap_MouseDown(1, 0, 1.5, 1.5); // "A"

    choose(0, testfonts::sans);

    EXPECT_EQ(w->picMap->fontName(), testfonts::sans);
    EXPECT_EQ(w->picPV->fontName(), testfonts::sans);
    EXPECT_EQ(w->rtbOrm.fontName(), testfonts::sans);
    EXPECT_EQ(w->lblSP->font().family(), testfonts::sans);
    EXPECT_EQ(w->txtHpen->font().family(), testfonts::sans);
    // The grid, the holding box and the copied character carry no attributes...
    EXPECT_FALSE(w->picMap->fontUnderline() || w->picMap->fontBold() || w->picMap->fontItalic() ||
                 w->picMap->fontStrikethru());
    EXPECT_FALSE(w->txtHpen->font().italic());
    EXPECT_FALSE(w->rtbOrm.bold() || w->rtbOrm.italic() || w->rtbOrm.underline() || w->rtbOrm.strikethrough());
    // ...while the preview and the hover label take the pressed buttons again from the redraw.
    EXPECT_TRUE(w->picPV->fontBold() && w->picPV->fontItalic() && w->picPV->fontUnderline() &&
                w->picPV->fontStrikethru());
    EXPECT_TRUE(w->lblSP->font().bold());
    // The selected character is shown again in the new font.
    EXPECT_EQ(w->rtbOrm.text(), "A");
    // Add enabled and remove disabled, because the font came from the set list rather than the
    // favourites.
    EXPECT_EQ(favoriteCommands(), (std::array<bool, 4>{true, true, false, false}));
}

TEST_F(FontSets, SymbolFontDrawsItsOwnGlyphs) {
    fillFontSet(false);
    w->picMap_MouseDown(1, 0, 1.5, 1.5);
    choose(0, testfonts::symbol);
    EXPECT_EQ(w->picMap->fontName(), testfonts::symbol);
    // Under the symbol face the selected 'A' becomes U+F041, 0xF000 above 0x41, and the copied
    // text takes the symbol charset.
    EXPECT_EQ(w->mSelChar, QString(QChar(0xF041)));
    EXPECT_EQ(w->rtbOrm.charset(), plat::fonts::kSymbolCharset);
}

TEST_F(FontSets, EmptySymbolSetOnlyDisablesTheCommands) {
    // Serif is applied first. The set is then refilled from a lone non-symbol face, so it becomes
    // empty.
    fillFontSet(true);
    choose(0, testfonts::serif);
    // A set with no symbol font at all: the list stays empty.
    gAllFonts = false;
    sprFnts::FillFontList(list(0), sprFnts::kComboBox, 0,
                          {{testfonts::sans, plat::fonts::FontType::TrueType, plat::fonts::kAnsiCharset}});
    EXPECT_EQ(list(0)->entryCount(), 0);
    gHosted = true;
    setButtonEnabled(1, key::addmenu, true);
    w->mnuEdits->setEnabled(commands::editItem::AddToHostMenu, true);

    // A click on the empty list switches off the favourites and host-menu commands that were on
    // before, and the grid keeps serif.
    w->cboOrmFonts_Click(0);

    EXPECT_EQ(favoriteCommands(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_FALSE(buttonEnabled(1, key::addmenu));
    EXPECT_FALSE(w->mnuEdits->isEnabled(commands::editItem::AddToHostMenu));
    EXPECT_EQ(w->picMap->fontName(), testfonts::serif);
}

TEST_F(FontSets, HostMenuCommandFollowsOnlyWhenHosted) {
    for (bool hosted : {false, true}) {
        gHosted = hosted;
        // A new window each round, made after gHosted is set. Replacing w destroys the previous
        // window.
        w = std::make_unique<frmOrmlet>();
        fillFontSet(true);
        setButtonEnabled(1, key::addmenu, false);
        w->mnuEdits->setEnabled(commands::editItem::AddToHostMenu, false);
        choose(0, testfonts::sans);
        EXPECT_EQ(buttonEnabled(1, key::addmenu), hosted);
        EXPECT_EQ(w->mnuEdits->isEnabled(commands::editItem::AddToHostMenu), hosted);
    }
}

TEST_F(FontSets, FavouritesListEnablesRemove) {
    list(1)->addEntry(testfonts::serif);
    w->ShowFontSetCombo(false);
    // A font chosen from the favourites enables only the remove commands.
    choose(1, testfonts::serif);
    EXPECT_EQ(w->picMap->fontName(), testfonts::serif);
    EXPECT_EQ(favoriteCommands(), (std::array<bool, 4>{false, false, true, true}));
}

TEST_F(FontSets, RotateSelectsTheNextFontOfTheListInView) {
    fillFontSet(true);
    struct Step {
        int selectedBefore;
        QString expected;
    };
    // Index before, then the face expected after. With entries raster, sans, serif, symbol: -1
    // goes to the first entry, 0 goes to sans, 2 goes to symbol, and 3 (the last) wraps back to
    // raster.
    const Step steps[] = {
        {-1, testfonts::raster}, {0, testfonts::sans}, {2, testfonts::symbol}, {3, testfonts::raster}};
    for (const Step& s : steps) {
        list(0)->setCurrentIndex(s.selectedBefore);
        w->RotateFonts();
        EXPECT_EQ(list(0)->entry(list(0)->listIndex()), s.expected);
        EXPECT_EQ(w->picMap->fontName(), s.expected);
    }

    // With the favourites in view, their list turns.
    list(1)->addEntry(testfonts::serif);
    list(1)->addEntry(testfonts::sans);
    w->ShowFontSetCombo(false);
    w->RotateFonts();
    EXPECT_EQ(list(1)->listIndex(), 0);
    EXPECT_EQ(w->picMap->fontName(), testfonts::sans);
    // The set list still sits at 0 from its last wrap, so only the list in view turns.
    EXPECT_EQ(list(0)->listIndex(), 0);
}

// With an empty favourites list in view, rotating fires no click and leaves the index at -1.
TEST_F(FontSets, RotatingAnEmptyListDoesNothing) {
    w->ShowFontSetCombo(false);
    int clicks = 0;
    QObject::connect(list(1), &ComboBox::clicked, [&] { ++clicks; });
    w->RotateFonts();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list(1)->listIndex(), -1);
}

TEST_F(FontSets, SizeStepsAndTheCommandsAtTheEnds) {
    useFont(testfonts::sans);
    struct Case {
        int from;
        bool up;
        int to;
        QString panel;
        bool larger, smaller;
    };
    // From index, direction, expected index, panel text, then whether larger and smaller are
    // enabled. 18 is the top: up stays at 18 and disables larger. 0 is the bottom: down stays at 0
    // and disables smaller. Any index in between leaves both on.
    const Case cases[] = {
        {17, true, 18, "72", false, true}, {18, true, 18, "72", false, true}, {18, false, 17, "48", true, true},
        {1, false, 0, "6", true, false},   {0, false, 0, "6", true, false},   {0, true, 1, "7", true, true},
        {9, true, 10, "18", true, true},
    };
    for (const Case& c : cases) {
        w->cboSz->setCurrentIndex(c.from);
        w->StepFontSize(c.up);
        EXPECT_EQ(w->cboSz->listIndex(), c.to) << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(panelText(1), c.panel);
        EXPECT_EQ(buttonEnabled(1, key::lrgrfnt), c.larger) << c.from;
        EXPECT_EQ(w->mnuEdits->isEnabled(commands::editItem::LargerFont), c.larger) << c.from;
        EXPECT_EQ(buttonEnabled(1, key::smlrfnt), c.smaller) << c.from;
        EXPECT_EQ(w->mnuEdits->isEnabled(commands::editItem::SmallerFont), c.smaller) << c.from;
        // Each step also keeps the copied character's size equal to the preview's.
        EXPECT_EQ(w->rtbOrm.fontSize(), w->picPV->fontSize());
    }
}

TEST_F(FontSets, ChosenSizeReachesThePreviewAndTheCopiedCharacter) {
    useFont(testfonts::sans);
    w->picMap_MouseDown(1, 0, 1.5, 1.5); // "A"
    w->cboSz->setListIndex(12);          // " 22"
    // The entry's text has a leading space, but the status panel shows "22" without it.
    EXPECT_EQ(panelText(1), "22");
    EXPECT_NEAR(w->picPV->fontSize(), 22, 0.5);
    EXPECT_EQ(w->rtbOrm.fontSize(), w->picPV->fontSize());
    // 65 read back means the preview still shows 'A' at the new size.
    EXPECT_EQ(previewCode(), 65);
}

// With no size selected, stepping either way changes nothing. There is no click, the index stays
// -1, and the larger button stays enabled as set.
TEST_F(FontSets, SizeStepWithNothingSelectedDoesNothing) {
    w->cboSz->setCurrentIndex(-1);
    setButtonEnabled(1, key::lrgrfnt, true);
    int clicks = 0;
    QObject::connect(w->cboSz, &ComboBox::clicked, [&] { ++clicks; });
    w->StepFontSize(true);
    w->StepFontSize(false);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(w->cboSz->listIndex(), -1);
    EXPECT_TRUE(buttonEnabled(1, key::lrgrfnt));
}

TEST_F(FontSets, ChosenColourReachesThePreviewAndTheCopiedCharacter) {
    // WindowText gets a distinct value so that the initial colour handed to the picker can be
    // checked.
    plat::ui::setSysColor(plat::ui::syscolor::WindowText, 0x123456);
    useFont(testfonts::sans);
    w->picMap_MouseDown(1, 0, 1.5, 1.5);
    plat::ui::FakeColorDialogs dialogs;
    // The fake picker answers 0x0000FF, which the preview shows as pure red (255, 0, 0), so red is
    // the low byte of this colour format.
    dialogs.answers.push_back(0x0000FFu);

    w->ChangePreviewColor();

    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The system colour goes to the picker as its RGB value, fully open, owned by the window.
    EXPECT_EQ(dialogs.asked[0].initial, 0x123456u);
    EXPECT_TRUE(dialogs.asked[0].fullOpen);
    EXPECT_EQ(dialogs.asked[0].owner, w.get());
    EXPECT_EQ(w->picPV->foreColor(), 0xFF);
    EXPECT_EQ(w->rtbOrm.color(), 0xFFu);
    EXPECT_TRUE(plat::isTrue(w->BrowseForColor1->FullOpen()));
    // The preview is drawn again, in red.
    bool red = false;
    const QImage img = w->picPV->image();
    for (int y = 0; y < img.height() && !red; ++y)
        for (int x = 0; x < img.width() && !red; ++x) red = img.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
}

TEST_F(FontSets, CancelledColourLeavesEverything) {
    useFont(testfonts::sans);
    w->picMap_MouseDown(1, 0, 1.5, 1.5);
    w->rtbOrm.setColor(0x00FF00);
    const QImage before = w->picPV->image();
    // A fake with no answers counts as a cancel. The preview stays on WindowText, the copied
    // character keeps its green, and the picture is unchanged pixel for pixel.
    plat::ui::FakeColorDialogs dialogs; // no answer: cancelled

    w->ChangePreviewColor();

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(w->picPV->foreColor(), plat::ui::syscolor::ole(plat::ui::syscolor::WindowText));
    EXPECT_EQ(w->rtbOrm.color(), 0x00FF00u);
    EXPECT_EQ(w->picPV->image(), before);
}

TEST_F(FontSets, ColourPickerIsHiddenOnTheWindow) {
    ASSERT_TRUE(w->BrowseForColor1);
    // The picker's surface is hidden but still lives inside the window's client area.
    EXPECT_TRUE(w->BrowseForColor1->surface()->isHidden());
    EXPECT_TRUE(w->client()->isAncestorOf(w->BrowseForColor1->surface()));
}

class WindowFavorites : public FontSets {
protected:
    QString stored(int number) const {
        // An empty default makes a missing entry read as "".
        return ReadIni(QStringLiteral("Ormlet_Font_Favorites"), FavoriteKey(number), QString(), gIniPath).toString();
    }
};

TEST_F(WindowFavorites, AddTakesTheChosenFontOnce) {
    fillFontSet(true);
    choose(0, testfonts::serif);
    // Twice: the second time the name is there already.
    w->mnuCBOt_Click(commands::favoriteItem::Add);
    // The second Add finds serif already listed and adds nothing. The later Add of sans puts it
    // ahead of serif in the list.
    w->mnuCBOt_Click(commands::favoriteItem::Add);
    EXPECT_EQ(entries(1), QStringList{testfonts::serif});
    choose(0, testfonts::sans);
    w->mnuCBOt_Click(commands::favoriteItem::Add);
    EXPECT_EQ(entries(1), (QStringList{testfonts::sans, testfonts::serif}));
    // Not stored until the list is saved.
    EXPECT_EQ(stored(1), "");
}

// The favourites are raster, sans, serif, with sans chosen. Removing it selects serif, now at
// index 1, and applies it. Unlike Add, Remove writes the list at once, renumbered from 1, and
// entry 3 comes back empty.
TEST_F(WindowFavorites, RemoveAppliesTheFavouriteThatTookItsPlace) {
    for (const QString& f : {testfonts::raster, testfonts::sans, testfonts::serif}) list(1)->addEntry(f);
    w->ShowFontSetCombo(false);
    choose(1, testfonts::sans);

    w->mnuCBOt_Click(commands::favoriteItem::Remove);

    EXPECT_EQ(entries(1), (QStringList{testfonts::raster, testfonts::serif}));
    EXPECT_EQ(list(1)->listIndex(), 1);
    EXPECT_EQ(w->picMap->fontName(), testfonts::serif);
    EXPECT_EQ(stored(1), testfonts::raster);
    EXPECT_EQ(stored(2), testfonts::serif);
    EXPECT_EQ(stored(3), "");
    EXPECT_EQ(favoriteCommands(), (std::array<bool, 4>{false, false, true, true}));
}

TEST_F(WindowFavorites, LoadAndSaveGoThroughTheFavouritesList) {
    // One entry is written under this key before loading. LoadSaveFavoriteFonts(1) loads it as the
    // only favourite.
    WriteIni(QStringLiteral("Ormlet_Font_Favorites"), QStringLiteral("FFS002"), QStringLiteral("ORMLET TEST SANS"),
             gIniPath);
    w->LoadSaveFavoriteFonts(1);
    EXPECT_EQ(entries(1), QStringList{testfonts::sans});
    // 0 saves the list from number 1 upward and empties the list. The one name ends up at number 1
    // with number 2 empty.
    w->LoadSaveFavoriteFonts(0);
    EXPECT_EQ(list(1)->entryCount(), 0);
    EXPECT_EQ(stored(1), testfonts::sans);
    EXPECT_EQ(stored(2), "");
}

TEST_F(WindowFavorites, SplashToggleWritesAtOnceIntoTheSettingsFile) {
    // Each click flips the splash setting. The check mark, gSplashOn and the Splash/OnOff entry
    // all change together, starting with "1" on the first click.
    const QString values[] = {"1", "0", "1"};
    for (const QString& expected : values) {
        w->mnuCBOt_Click(commands::favoriteItem::ShowSplash);
        EXPECT_EQ(w->mnuCBOt->isChecked(commands::favoriteItem::ShowSplash), expected == "1");
        EXPECT_EQ(gSplashOn, expected.toShort());
        EXPECT_EQ(ReadIni(QStringLiteral("Splash"), QStringLiteral("OnOff"), QString(), gIniPath).toString(), expected);
    }
}

TEST_F(WindowFavorites, SeparatorAndUnknownEntriesDoNothing) {
    list(1)->addEntry(testfonts::sans);
    list(1)->setCurrentIndex(0);
    // Indices 2, 4 and -1 change nothing: the favourites, the splash check and the settings file
    // stay as they were.
    for (int index : {2, 4, -1}) w->mnuCBOt_Click(index);
    EXPECT_EQ(entries(1), QStringList{testfonts::sans});
    EXPECT_FALSE(w->mnuCBOt->isChecked(commands::favoriteItem::ShowSplash));
    EXPECT_EQ(stored(1), "");
    // The "none" default shows that the Splash key was never written.
    EXPECT_EQ(ReadIni(QStringLiteral("Splash"), QStringLiteral("OnOff"), QStringLiteral("none"), gIniPath).toString(),
              "none");
}

} // namespace
