/*
 * Tests the buddy property page: a property sheet opens on one or more ErrInput controls of the
 * Buddy fixture's form, the page's three lists (buddy names, AlignmentTo and Shown) are read or
 * picked from the keyboard, and Apply writes the picks back. The tests check the sorted candidate
 * list, which entry opens current, what Apply changes and moves, values no entry stands for, and
 * that a multi-selection touches the first control only. Each test calls startNew before opening,
 * so the site's change list starts empty. Message boxes are faked, so any box the page shows is
 * recorded in boxes.shown, which the tests expect to stay empty.
 */
#include "ppgBuddyControl.h"

#include <plat/ui/combobox.h>
#include <plat/ui/fakes.h>
#include <plat/ui/property_page.h>

#include "buddy_form.h"
#include <QPushButton>
#include <QTest>

using namespace Vintrel;
using buddytest::Buddy;

namespace {

// The buddy page opened, as a designer opens it, from the BuddyControl property of the form's control.
class BuddyPage : public Buddy {
protected:
    void open() {
        // The sheet opens on the BuddyControl property, so its current page is expected to be the
        // buddy page; if another page comes up, the cast gives null and the assertion stops there.
        sheet = std::make_unique<plat::ui::PropertySheet>(std::vector<plat::ObjectRef>{err},
                                                          QStringLiteral("BuddyControl"));
        page = qobject_cast<ppgBuddyControl*>(sheet->currentPage());
        ASSERT_TRUE(page);
        sheet->show();
    }
    static QString current(const plat::ui::ComboBox* list) {
        // A list index below zero means no entry is current; the helper then gives a null string
        // rather than reading entry -1.
        return list->listIndex() < 0 ? QString() : list->entry(list->listIndex());
    }
    static QStringList entries(const plat::ui::ComboBox* list) {
        QStringList all;
        for (int i = 0; i < list->entryCount(); ++i) all << list->entry(i);
        return all;
    }
    // The user picks an entry from the keyboard, as typing its first character does.
    static void type(plat::ui::ComboBox* list, const char* keys) { QTest::keyClicks(list, QString::fromLatin1(keys)); }
    // Apply is clicked, not called, so the sheet's own path runs; the tests see it disable the
    // button afterwards.
    void apply() { QTest::mouseClick(sheet->applyButton(), Qt::LeftButton); }

    // Declared before the sheet, so it is built before the sheet and destroyed after it, and it
    // records any box shown during the sheet's whole life.
    plat::ui::FakeMessageBoxes boxes;
    std::unique_ptr<plat::ui::PropertySheet> sheet;
    ppgBuddyControl* page = nullptr;
};

} // namespace

// Naming text1(1) in lower case makes Text1(1), the form's spelling, current. The candidate list
// is sorted without regard to case (mnuFile between Label1 and Text1(0), txtInner before TxtName),
// unlike the form order collectBuddyNames gives.
TEST_F(BuddyPage, OpensSortedWithTheBuddyCurrent) {
    startNew();
    err->setAlignmentTo(eiAlignRight);
    err->setShown(eiShownRightToLeft);
    err->setBuddyControl(QStringLiteral("text1(1)"));
    open();
    EXPECT_EQ(page->caption(), "Buddy Properties");
    EXPECT_EQ(entries(page->buddyControls()), (QStringList{"Frame1(0)", "Frame1(1)", "Label1", "mnuFile", "Text1(0)",
                                                           "Text1(1)", "Text1(2)", "tmrPoll", "txtInner", "TxtName"}));
    EXPECT_EQ(current(page->buddyControls()), "Text1(1)");
    EXPECT_EQ(entries(page->alignmentTo()),
              (QStringList{"0 - Align None", "1 - Align Left", "2 - Align Right", "3 - Align Top", "4 - Align Bottom",
                           "5 - Align Top Right", "6 - Align Bottom Right"}));
    EXPECT_EQ(current(page->alignmentTo()), "2 - Align Right");
    EXPECT_EQ(entries(page->shown()), (QStringList{"0 - Shown Left To Right", "1 - Shown Right To Left"}));
    EXPECT_EQ(current(page->shown()), "1 - Shown Right To Left");
    // (Apply may be enabled all the same: the visual page opens changed when its fill changed a field.)
    EXPECT_FALSE(page->isChanged());
    EXPECT_TRUE(boxes.shown.empty());
}

// With no buddy the list has ten entries and none current. Typing 3 picks "3 - Align Top". Apply
// stores the alignment, but with no buddy the control stays at 100, 100 and BuddyControl stays
// empty.
TEST_F(BuddyPage, WithoutABuddyNoEntryIsCurrentAndApplyKeepsNone) {
    startNew();
    open();
    EXPECT_EQ(page->buddyControls()->entryCount(), 10);
    EXPECT_EQ(page->buddyControls()->listIndex(), -1);
    type(page->alignmentTo(), "3");
    EXPECT_EQ(current(page->alignmentTo()), "3 - Align Top");
    ASSERT_TRUE(sheet->applyButton()->isEnabled()) << "a pick in a list marks the page changed";
    apply();
    EXPECT_EQ(err->BuddyControl(), "");
    EXPECT_EQ(err->AlignmentTo(), eiAlignTop);
    EXPECT_EQ(err->Shown(), eiShownLeftToRight);
    EXPECT_EQ(place(), QPoint(100, 100));
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_TRUE(boxes.shown.empty());
}

// TxtName lies at 1000, 500 and is 2000 x 300. Bottom right puts the control's right edge at 1000
// + 2000 and its top at 500 + 300 = 800.
TEST_F(BuddyPage, AlignBottomRightAppliedMovesTheControlUnderTheBuddy) {
    startNew();
    err->setBuddyControl(QStringLiteral("TxtName"));
    open();
    type(page->alignmentTo(), "6");
    EXPECT_EQ(current(page->alignmentTo()), "6 - Align Bottom Right");
    apply();
    EXPECT_EQ(err->AlignmentTo(), eiAlignBottomRight);
    EXPECT_EQ(err->BuddyControl(), "TxtName");
    EXPECT_EQ(place(), QPoint(1000 + 2000 - err->surface()->width(), 500 + 300)) << "right edges flush";
}

// With bottom alignment, txtInner sits in Frame1(1) at 700, 600 with height 300. The control moves
// into that frame at 700, 600 + 300 = 900, in the frame's own coordinates.
TEST_F(BuddyPage, ChoosingAnotherBuddyAlignsToIt) {
    startNew();
    err->setAlignmentTo(eiAlignBottom);
    err->setBuddyControl(QStringLiteral("TxtName"));
    open();
    QTest::keyClick(page->buddyControls(), Qt::Key_Up); // TxtName is last; up is txtInner
    EXPECT_EQ(current(page->buddyControls()), "txtInner");
    apply();
    EXPECT_EQ(err->BuddyControl(), "txtInner");
    EXPECT_EQ(container(), frames[1]);
    EXPECT_EQ(place(), QPoint(700, 900));
}

// The setters take values no entry stands for; those lists open with no entry current, the rest
// of the page fills, and apply leaves those values as they were.
TEST_F(BuddyPage, ValuesNoEntryStandsForOpenWithoutError) {
    startNew();
    // 9 and -3 are stored, though no list entry stands for either.
    err->setAlignmentTo(9);
    err->setShown(-3);
    open();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(page->alignmentTo()->listIndex(), -1);
    EXPECT_EQ(page->shown()->listIndex(), -1);
    EXPECT_EQ(page->alignmentTo()->entryCount(), 7);
    EXPECT_EQ(page->shown()->entryCount(), 2) << "the fill went on after the first list";
    EXPECT_FALSE(page->isChanged());
    // Down from no current entry picks the first sorted entry, Frame1(0).
    QTest::keyClick(page->buddyControls(), Qt::Key_Down);
    EXPECT_EQ(current(page->buddyControls()), "Frame1(0)");
    // The alignment and shown lists are still at -1, so Apply leaves 9 and -3 in place and changes
    // only the buddy name. AlignmentTo 9 names no side, so the control does not move.
    apply();
    EXPECT_EQ(err->BuddyControl(), "Frame1(0)");
    EXPECT_EQ(err->AlignmentTo(), 9);
    EXPECT_EQ(err->Shown(), -3);
    EXPECT_EQ(place(), QPoint(100, 100)) << "no side, no move";
}

// With two controls selected the page reads and writes the first only.
TEST_F(BuddyPage, WorksOnTheFirstSelectedControlOnly) {
    // The second control gets a copy of the first site, differing only in its display name, so
    // both controls share the same controls list.
    plat::ui::SimpleSite secondSite = site;
    secondSite.displayName = QStringLiteral("errOther");
    auto second = std::make_shared<ErrInput>();
    second->surface()->setParent(&form);
    second->surface()->move(4000, 100);
    second->setSite(&secondSite);
    controls.add(QStringLiteral("errOther"), second);
    startNew();
    second->setAlignmentTo(eiAlignLeft);
    second->setBuddyControl(QStringLiteral("Label1"));
    err->setAlignmentTo(eiAlignBottom);
    err->setBuddyControl(QStringLiteral("TxtName"));

    // Opened on both controls with no property named; the buddy page is still expected to be
    // current.
    sheet = std::make_unique<plat::ui::PropertySheet>(std::vector<plat::ObjectRef>{err, second});
    page = qobject_cast<ppgBuddyControl*>(sheet->currentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(current(page->buddyControls()), "TxtName");
    // errOther is a candidate of err, since a control leaves out only its own name.
    EXPECT_TRUE(entries(page->buddyControls()).contains(QStringLiteral("errOther")));
    EXPECT_EQ(current(page->alignmentTo()), "4 - Align Bottom");
    // Recorded to show that Apply neither moves the second control nor writes to it.
    const QPoint secondPlace = second->surface()->pos();
    type(page->shown(), "1");
    apply();
    EXPECT_EQ(err->Shown(), eiShownRightToLeft);
    EXPECT_EQ(second->Shown(), eiShownLeftToRight);
    EXPECT_EQ(second->BuddyControl(), "Label1");
    EXPECT_EQ(second->AlignmentTo(), eiAlignLeft);
    EXPECT_EQ(second->surface()->pos(), secondPlace);
}
