// Filling a font list: the filters of the three control kinds for all fonts and symbol fonts,
// emptying versus appending, the installed test fonts, and controls that cannot take the call.
#include "sprFnts.h"

#include "globals.h"
#include "qt_print.h"
#include "test_fonts.h"

#include <plat/base/error.h>
#include <plat/ui/combobox.h>

#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using plat::fonts::FontFamily;
using plat::fonts::FontType;
using plat::fonts::kAnsiCharset;
using plat::fonts::kSymbolCharset;

namespace {

// The six families cover outline and raster faces in both character sets, plus "Device Face" with
// type value 2, which no expected list below contains, so every case also checks that this family
// is dropped. The lowercase "alpha Outline" is last so that the sorted-combo test can show
// ordering that ignores case.
const std::vector<FontFamily> kFamilies = {
    {QStringLiteral("Zed Outline"), FontType::TrueType, kAnsiCharset},
    {QStringLiteral("Bitmap Face"), FontType::Raster, kAnsiCharset},
    {QStringLiteral("Wingy Symbols"), FontType::TrueType, kSymbolCharset},
    {QStringLiteral("Raster Symbols"), FontType::Raster, kSymbolCharset},
    {QStringLiteral("Device Face"), FontType(2), kAnsiCharset},
    {QStringLiteral("alpha Outline"), FontType::TrueType, kAnsiCharset},
};

// Reads the combo box's entries in their stored order, so an unsorted box shows the order in which
// the fill added them.
QStringList entries(const plat::ui::ComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.entryCount(); ++i) out << box.entry(i);
    return out;
}

QStringList entries(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

// Each row is the family's text joined to the image key stored under kImageKeyRole, so "Zed
// Outline/TT" checks the name and the icon chosen for its type together.
QStringList entries(const QTreeWidget& tree) {
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* node = tree.topLevelItem(i);
        out << node->text(0) + QLatin1Char('/') + node->data(0, sprFnts::kImageKeyRole).toString();
    }
    return out;
}

// The same three controls live through a whole test, so repeated fills show whether a call empties
// the control or appends to it. TearDown resets the global gAllFonts because fill() and several
// tests change it.
class FontListFilling : public ::testing::Test {
protected:
    void TearDown() override { gAllFonts = false; }
    plat::ui::ComboBox combo;
    QListWidget list;
    QTreeWidget tree;

    // Sets gAllFonts to choose the full set or the symbol set, then hands the control that matches
    // the kind to the fill. The default branch covers kComboBox. An append of 0 asks for the
    // control to be emptied first.
    QStringList fill(uint8_t kind, bool all, uint8_t append = 0) {
        gAllFonts = all;
        switch (kind) {
        case sprFnts::kListBox: sprFnts::FillFontList(&list, kind, append, kFamilies); return entries(list);
        case sprFnts::kTreeView: sprFnts::FillFontList(&tree, kind, append, kFamilies); return entries(tree);
        default: sprFnts::FillFontList(&combo, kind, append, kFamilies); return entries(combo);
        }
    }
};

// With all fonts, the list box and tree take both outline and raster families. The symbol set
// drops the raster faces. The combo box's symbol set is narrower still: only "Wingy Symbols".
TEST_F(FontListFilling, EachKindAdmitsItsFamilies) {
    struct Case {
        uint8_t kind;
        bool all;
        QStringList expected;
    };
    const Case cases[] = {
        {sprFnts::kListBox, true, {"Zed Outline", "Bitmap Face", "Wingy Symbols", "Raster Symbols", "alpha Outline"}},
        {sprFnts::kListBox, false, {"Zed Outline", "Wingy Symbols", "alpha Outline"}},
        {sprFnts::kTreeView,
         true,
         {"Zed Outline/TT", "Bitmap Face/SF", "Wingy Symbols/TT", "Raster Symbols/SF", "alpha Outline/TT"}},
        {sprFnts::kTreeView, false, {"Zed Outline/TT", "Wingy Symbols/TT", "alpha Outline/TT"}},
        // The combo box is sorted in the window; here it keeps the enumeration's order.
        {sprFnts::kComboBox, true, {"Zed Outline", "Bitmap Face", "Wingy Symbols", "Raster Symbols", "alpha Outline"}},
        // Symbol fonts in the combo box: outline faces of the symbol character set only.
        {sprFnts::kComboBox, false, {"Wingy Symbols"}},
    };
    for (const Case& c : cases) EXPECT_EQ(fill(c.kind, c.all), c.expected) << int(c.kind) << " all " << c.all;
}

// For each kind, a second plain fill must equal the first, which shows it emptied first. A fill
// with append 1 must give the list twice over. The last check compares sizes only.
TEST_F(FontListFilling, RefillingEmptiesFirstAndAppendingAddsEveryFamilyAgain) {
    for (uint8_t kind : {sprFnts::kListBox, sprFnts::kTreeView, sprFnts::kComboBox}) {
        const QStringList once = fill(kind, true);
        EXPECT_EQ(fill(kind, true), once) << int(kind);
        EXPECT_EQ(fill(kind, true, 1), once + once) << int(kind);
        // Switching sets refills: nothing of the other set stays.
        EXPECT_LT(fill(kind, false).size(), once.size()) << int(kind);
    }
}

// "left over" is gone because the fill empties the box first. The sort ignores case, so "alpha
// Outline" comes before "Bitmap Face".
TEST_F(FontListFilling, SortedComboPlacesTheNamesInOrderWithoutRegardToCase) {
    combo.setSorted(true);
    combo.addEntry(QStringLiteral("left over"));
    EXPECT_EQ(fill(sprFnts::kComboBox, true),
              (QStringList{"alpha Outline", "Bitmap Face", "Raster Symbols", "Wingy Symbols", "Zed Outline"}));
}

// Without "Wingy Symbols", the only outline symbol face, the combo's symbol set has nothing to
// show. The old entry is removed and the selection falls back to -1, even though it was at 0
// before.
TEST_F(FontListFilling, SymbolSetWithoutSymbolFontsLeavesTheListEmpty) {
    const std::vector<FontFamily> noSymbols = {kFamilies[0], kFamilies[1], kFamilies[3], kFamilies[5]};
    combo.addEntry(QStringLiteral("old"));
    combo.setListIndex(0);
    gAllFonts = false;
    sprFnts::FillFontList(&combo, sprFnts::kComboBox, 0, noSymbols);
    EXPECT_EQ(combo.entryCount(), 0);
    EXPECT_EQ(combo.listIndex(), -1);
}

// This overload takes no family list, so the fill reads the fonts installed by the test
// environment.
TEST_F(FontListFilling, InstalledFontsFillTheSortedCombo) {
    combo.setSorted(true);
    gAllFonts = true;
    sprFnts::FillFontList(&combo, sprFnts::kComboBox, 0);
    EXPECT_EQ(entries(combo), (QStringList{testfonts::raster, testfonts::sans, testfonts::serif, testfonts::symbol}));
    gAllFonts = false;
    sprFnts::FillFontList(&combo, sprFnts::kComboBox, 0);
    EXPECT_EQ(entries(combo), QStringList{testfonts::symbol});
    // A fill never selects an entry.
    EXPECT_EQ(combo.listIndex(), -1);
}

// Kinds 3 and 255 match no control kind. The fill returns without raising even for a null control,
// and the existing entry stays.
TEST_F(FontListFilling, UnknownKindChangesNothing) {
    combo.addEntry(QStringLiteral("kept"));
    gAllFonts = true;
    for (uint8_t kind : {uint8_t(3), uint8_t(255)}) {
        EXPECT_NO_THROW(sprFnts::FillFontList(&combo, kind, 0, kFamilies));
        EXPECT_NO_THROW(sprFnts::FillFontList(&combo, kind, 0));
        EXPECT_NO_THROW(sprFnts::FillFontList(nullptr, kind, 0));
    }
    EXPECT_EQ(entries(combo), QStringList{"kept"});
}

// A control that does not match the kind raises MemberNotSupported, whatever the append flag is. A
// null control raises ObjectNotSet.
TEST_F(FontListFilling, ControlOfAnotherKindRaisesToTheCaller) {
    gAllFonts = true;
    struct Case {
        QObject* control;
        uint8_t kind;
        uint8_t append;
        int32_t error;
    };
    const Case cases[] = {
        {&list, sprFnts::kComboBox, 0, plat::err::MemberNotSupported},
        {&combo, sprFnts::kListBox, 0, plat::err::MemberNotSupported},
        {&combo, sprFnts::kTreeView, 1, plat::err::MemberNotSupported},
        {&tree, sprFnts::kListBox, 1, plat::err::MemberNotSupported},
        {nullptr, sprFnts::kComboBox, 0, plat::err::ObjectNotSet},
        {nullptr, sprFnts::kTreeView, 1, plat::err::ObjectNotSet},
    };
    for (const Case& c : cases) {
        try {
            sprFnts::FillFontList(c.control, c.kind, c.append, kFamilies);
            // Reached only when the fill returned normally, so a case that should have raised is
            // reported instead of passing quietly.
            ADD_FAILURE() << "no error for kind " << int(c.kind);
        } catch (const plat::AutoError& e) {
            EXPECT_EQ(e.number(), c.error) << int(c.kind);
        }
    }
}

} // namespace
