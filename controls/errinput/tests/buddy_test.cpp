/*
 * Tests how ErrInput finds a buddy control, follows it and aligns to it on the Buddy fixture's
 * form, where one pixel is one twip, so expected places read directly in form units.
 * setBuddyControl looks the name up without regard to case and stores the form's spelling. It may
 * move the control into the buddy's container and then places it by AlignmentTo. setAlignmentTo
 * places the control again against the current buddy. The buddy also gives the buddy font and its
 * character set, which otherwise follow the ambient font. A load from a property bag takes the
 * saved name exactly as written.
 */
#include <plat/fonts/fonts.h>
#include <plat/ui/property_bag.h>

#include "buddy_form.h"

using namespace Vintrel;
using buddytest::Buddy;
using plat::Variant;

// The list keeps the order in which controls were added, leaves out errCheck (the control's own
// name) and lists each member of an array under its index.
TEST_F(Buddy, CandidatesAreEveryOtherControlOnce) {
    startNew();
    const QStringList expected{"Text1(0)",  "Text1(1)", "TxtName",  "Label1",  "Frame1(0)",
                               "Frame1(1)", "Text1(2)", "txtInner", "tmrPoll", "mnuFile"};
    EXPECT_EQ(err->collectBuddyNames(), expected);
    site.displayName.clear();
    EXPECT_EQ(err->collectBuddyNames(), expected) << "left out as itself when the site tells no name";
}

// Buddy 1000, 500, 2000 x 300; the control 400 x 240 (icon, padding and label), first at 100, 100.
TEST_F(Buddy, EachSidePlacesTheControlExactly) {
    startNew();
    // Padding is set to zero first, so the width measured next has no padding; the padding is then
    // set to whatever makes the width exactly 400.
    err->setIconPadding(0);
    err->setIconPadding(int16_t(400 - me().width()));
    ASSERT_EQ(me().width(), 400);
    ASSERT_EQ(me().height(), 240);
    err->setBuddyControl(QStringLiteral("TxtName"));
    ASSERT_EQ(place(), QPoint(100, 100)) << "a new control aligns to no side";
    // Left: x = 1000 - 400 = 600, top level with the buddy at 500. Right: x = 1000 + 2000 = 3000.
    // Top: y = 500 - 240 = 260. Bottom: 500 + 300 = 800. Top right and bottom right put the right
    // edges flush: x = 3000 - 400 = 2600. Sides 7 and -1 are stored but do not move the control.
    const struct {
        int32_t side;
        QPoint place;
    } cases[] = {
        {eiAlignNone, {100, 100}},
        {eiAlignLeft, {600, 500}},
        {eiAlignRight, {3000, 500}},
        {eiAlignTop, {1000, 260}},
        {eiAlignBottom, {1000, 800}},
        {eiAlignTopRight, {2600, 260}},
        {eiAlignBottomRight, {2600, 800}},
        {7, {100, 100}},
        {-1, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        // Each case starts from 100, 100, so a side that moves nothing leaves exactly that place.
        err->surface()->move(100, 100);
        site.changed.clear();
        err->setAlignmentTo(c.side);
        EXPECT_EQ(place(), c.place);
        EXPECT_EQ(err->AlignmentTo(), c.side);
        // Every value, even one that moves nothing, is reported once as a change of AlignmentTo.
        EXPECT_EQ(site.changed, QStringList{"AlignmentTo"});
    }
}

TEST_F(Buddy, TheNameIsFoundWithoutRegardToCaseAndKeptAsTheFormSpellsIt) {
    startNew();
    err->setAlignmentTo(eiAlignBottom);
    // With bottom alignment: Text1(1) at 200, 3000 with height 350 gives 200, 3350. Text1(2) lies
    // in Frame1(0) at 300, 400 with height 400, which gives 300, 800 inside the frame. Text1(0) at
    // 200, 2000 with height 300 gives 200, 2300 back on the form.
    const struct {
        const char* typed;
        const char* kept;
        QWidget* container;
        QPoint place;
    } cases[] = {
        {"txtname", "TxtName", &form, {1000, 800}},
        {"TEXT1(1)", "Text1(1)", &form, {200, 3350}},
        {"text1(2)", "Text1(2)", frames[0], {300, 800}}, // into the frame, placed in its twips
        {"Text1(0)", "Text1(0)", &form, {200, 2300}},    // and out again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        site.changed.clear();
        err->setBuddyControl(QString::fromLatin1(c.typed));
        EXPECT_EQ(err->BuddyControl(), QLatin1String(c.kept));
        EXPECT_EQ(container(), c.container);
        EXPECT_EQ(place(), c.place);
        EXPECT_EQ(site.changed, QStringList{"BuddyControl"});
    }
}

TEST_F(Buddy, ContainersAreToldApartThoughTheyShareAName) {
    startNew();
    // The control starts inside Frame1(0), and txtInner lies in Frame1(1). Both frames share the
    // name Frame1, so only the index tells them apart. Right alignment: x = 700 + 1200 = 1900, y =
    // 600.
    me().moveInto(frames[0]);
    err->setAlignmentTo(eiAlignRight);
    err->setBuddyControl(QStringLiteral("txtInner"));
    EXPECT_EQ(container(), frames[1]) << "from Frame1(0) into Frame1(1)";
    EXPECT_EQ(place(), QPoint(1900, 600));
}

TEST_F(Buddy, ABuddyTakesItsFontAndCharacterSet) {
    startNew();
    err->setBuddyControl(QStringLiteral("TxtName"));
    EXPECT_EQ(buddyFont()->Name(), testfonts::symbol);
    EXPECT_EQ(err->GetBuddyFontCharset(), plat::fonts::kSymbolCharset);
    // The ambient font reaches the buddy font only while no buddy is named.
    site.formFont = QFont(testfonts::sans, 14);
    err->ambientPropertyChanged(QStringLiteral("Font"));
    EXPECT_EQ(buddyFont()->Name(), testfonts::symbol);
    EXPECT_EQ(err->GetBuddyFontCharset(), plat::fonts::kSymbolCharset);
}

TEST_F(Buddy, NoMatchingControlMeansNoBuddyAndTheFormsFont) {
    startNew();
    // None of these finds a control: an empty name, an unknown name, an array name without its
    // index, an index not on the form, the control's own name, and a name with a leading space.
    const char* names[] = {"", "Nobody", "Text1", "Text1(5)", "errCheck", " TxtName"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        err->setBuddyControl(QStringLiteral("TxtName"));
        err->setAlignmentTo(eiAlignBottom);
        err->surface()->move(100, 100);
        site.changed.clear();
        err->setBuddyControl(QString::fromLatin1(name));
        EXPECT_EQ(err->BuddyControl(), "");
        EXPECT_EQ(place(), QPoint(100, 100));
        // With no buddy, the buddy font falls back to the form's serif font with the ANSI
        // character set.
        EXPECT_EQ(buddyFont()->Name(), testfonts::serif);
        EXPECT_EQ(err->GetBuddyFontCharset(), plat::fonts::kAnsiCharset);
        EXPECT_EQ(site.changed, QStringList{"BuddyControl"});
        err->setAlignmentTo(eiAlignRight);
        EXPECT_EQ(place(), QPoint(100, 100)) << "without a buddy AlignmentTo only stores";
        EXPECT_EQ(err->AlignmentTo(), eiAlignRight);
    }
}

// A timer or a menu item can be named; it has no place, so the control stays as it is.
TEST_F(Buddy, ABuddyWithoutAPlaceMovesNothing) {
    startNew();
    err->setAlignmentTo(eiAlignBottom);
    const QFont before = buddyFont()->font();
    // A timer and a menu name given in another case are both kept as buddies; the test compares
    // the kept name in lower case only.
    for (const char* name : {"tmrPoll", "MNUFILE"}) {
        err->setBuddyControl(QString::fromLatin1(name));
        EXPECT_EQ(err->BuddyControl().toLower(), QString::fromLatin1(name).toLower());
        EXPECT_EQ(place(), QPoint(100, 100));
        EXPECT_EQ(container(), &form);
        EXPECT_EQ(buddyFont()->font(), before);
    }
}

// The edge kept while the control resizes itself is the one Shown had at the alignment.
TEST_F(Buddy, TheAnchorIsTheEdgeShownHadAtTheAlignment) {
    // For each starting Shown, the edge recorded at alignment is the one kept later, when Shown
    // turns right to left and padding widens the control. After a left-to-right alignment, the
    // control's right edge ends where its left edge was.
    for (int16_t shown : {eiShownLeftToRight, eiShownRightToLeft}) {
        SCOPED_TRACE(shown);
        startNew();
        err->setShown(shown);
        err->setAlignmentTo(eiAlignBottom);
        err->setBuddyControl(QStringLiteral("TxtName"));
        const int left = place().x();
        const int right = left + err->surface()->width();
        err->setShown(eiShownRightToLeft);
        err->setIconPadding(500);
        // Right to left the control keeps its anchor as its right edge while it widens.
        EXPECT_EQ(place().x() + err->surface()->width(), shown == eiShownLeftToRight ? left : right);
    }
}

// The saved BuddyName is Text1(2), so loading places the control under it in Frame1(0) at 300, 400
// + 400. The change is reported under BuddyName, not BuddyControl.
TEST_F(Buddy, LoadingWithASavedBuddyAligns) {
    plat::ui::PropertyBag bag;
    bag.writeProperty(QStringLiteral("BuddyName"), Variant(QStringLiteral("Text1(2)")));
    controls.loadControls([&](const plat::ui::FormControl& c) { return c.object == err ? &bag : nullptr; });
    EXPECT_EQ(err->AlignmentTo(), eiAlignBottom) << "the saved default";
    EXPECT_EQ(container(), frames[0]);
    EXPECT_EQ(place(), QPoint(300, 800));
    EXPECT_TRUE(site.changed.contains(QStringLiteral("BuddyName")));
    EXPECT_FALSE(site.changed.contains(QStringLiteral("BuddyControl")));

    // A saved name is taken as saved: letter case counts, and a wrong one moves nothing.
    bag.writeProperty(QStringLiteral("BuddyName"), Variant(QStringLiteral("txtname")));
    err->surface()->move(100, 100);
    err->load(bag);
    EXPECT_EQ(err->BuddyControl(), "txtname");
    EXPECT_EQ(place(), QPoint(100, 100));
}
