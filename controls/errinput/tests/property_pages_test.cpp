/*
 * Tests the property pages of ErrInput at design time: Visual Properties, ImageLists and Custom
 * Ascii Set, plus how properties bind to pages. The fixture puts two controls on design-mode sites
 * that share one FormControls collection and can add image lists and an Icons array. It opens a
 * PropertySheet on both controls and drives each page's widgets, found by object name, with QTest
 * clicks and keys. Each test fills a page from the control's state, edits it, and clicks Apply or
 * OK. It then checks the control's properties, the order of change notices recorded by the first
 * site, and what save writes to a bag; the last test shows only the first selected control is read
 * or written.
 */
#include <Vintrel/ErrInput.h>

#include "validation.h"

#include <plat/fonts/fonts.h>
#include <plat/sound/fakes.h>
#include <plat/ui/combobox.h>
#include <plat/ui/fakes.h>
#include <plat/ui/font_object.h>
#include <plat/ui/form_controls.h>
#include <plat/ui/image_list_control.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/property_page.h>
#include <plat/ui/units.h>

#include "test_fonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Vintrel;
using plat::kFalse;
using plat::kTrue;
using plat::Variant;
using plat::VBool;
namespace ui = plat::ui;

namespace {

// Every image is red. A key of "" adds an image without a key, which the pages list by its 1-based
// number, such as "3" for the third image.
std::shared_ptr<ui::ImageListControl> imageList(const QStringList& keys) {
    auto list = ui::ImageListControl::create();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    for (const QString& key : keys) list->images().append(image, key);
    return list;
}

QStringList entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// The plat ComboBox exposes entries through entryCount and entry rather than Qt's item API.
QStringList entries(const ui::ComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->entryCount(); ++i) texts << list->entry(i);
    return texts;
}

// Two ErrInput controls, errCheck and errOther, on a form being designed, each with its own site.
// withImageLists() adds ImageList1 (keys "stop", "warn" and a third image without a key) and the
// array Icons(0) ("a") and Icons(1) ("b" and one without a key).
class Pages : public ::testing::Test {
protected:
    // Both sites are in design mode and use the same font as the form, and both controls resolve
    // names through the shared collection.
    void SetUp() override {
        ui::setPixelsPerInch(96);
        for (int i = 0; i < 2; ++i) {
            sites[i].font = QFont(testfonts::sans, 9);
            sites[i].formFont = sites[i].font;
            sites[i].userMode = false;
            sites[i].controls = &controls;
            errs[i] = std::make_shared<ErrInput>();
            errs[i]->surface()->setParent(&form);
            errs[i]->setSite(&sites[i]);
        }
        sites[0].displayName = QStringLiteral("errCheck");
        sites[1].displayName = QStringLiteral("errOther");
        controls.add(QStringLiteral("errCheck"), errs[0]);
        controls.add(QStringLiteral("errOther"), errs[1]);
    }
    void TearDown() override { ui::setPixelsPerInch(0); }

    // Adding "Icons" twice with indices 0 and 1 forms an array, listed by the page as "Icons(0)"
    // and "Icons(1)" after ImageList1.
    void withImageLists() {
        controls.add(QStringLiteral("ImageList1"), imageList({"stop", "warn", ""}));
        controls.add(QStringLiteral("Icons"), imageList({"a"}), int16_t(0));
        controls.add(QStringLiteral("Icons"), imageList({"b", ""}), int16_t(1));
    }
    // No control gets a bag, so each takes its new-control defaults. The change notices raised by
    // the load are then discarded.
    void startNew() {
        controls.loadControls([](const ui::FormControl&) { return nullptr; });
        clearChanged();
    }
    void clearChanged() {
        for (ui::SimpleSite& s : sites) s.changed.clear();
    }
    ErrInput& err() { return *errs[0]; }

    // Opens the sheet on both controls, the first listed first, and finds the page captioned so.
    void open(const QString& caption) {
        clearChanged();
        // Each open replaces, and so destroys, the previous sheet; errs[0] is listed first.
        sheet = std::make_unique<ui::PropertySheet>(std::vector<plat::ObjectRef>{errs[0], errs[1]});
        sheet->show();
        turnTo(caption);
    }
    // Makes the page captioned so the current one.
    void turnTo(const QString& caption) {
        // The page is reset first, so a caption that matches no page fails the assertion instead
        // of leaving the previous page in place.
        page = nullptr;
        for (int i = 0; i < sheet->pageCount(); ++i)
            if (sheet->page(i)->caption() == caption) page = sheet->page(i);
        ASSERT_TRUE(page) << caption.toStdString();
        sheet->setCurrentPage(pageIndex());
    }
    int pageIndex() const {
        for (int i = 0; i < sheet->pageCount(); ++i)
            if (sheet->page(i) == page) return i;
        return -1;
    }
    template <class W>
    W* field(const char* name) const {
        // Looks the widget up by object name on the current page and records a failure that names
        // it when none exists.
        W* w = page->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void type(const char* name, const QString& text) {
        QLineEdit* edit = field<QLineEdit>(name);
        // Selecting everything first makes the typed keys replace the old text.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void click(const char* button) { QTest::mouseClick(field<QPushButton>(button), Qt::LeftButton); }
    void clickApply() { QTest::mouseClick(sheet->applyButton(), Qt::LeftButton); }
    // A click on a check box, on its box.
    static void tickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // The properties the first control reported changed last, in order. (A new control's visual page
    // opens changed, so Apply writes it too.)
    QStringList lastChanged(int count) const { return sites[0].changed.mid(sites[0].changed.size() - count); }
    // A click on an entry's text: it becomes current, its mark stays.
    void clickEntry(QListWidget* list, int row) {
        // The item is scrolled into view so that its visual rect is valid. The click lands on the
        // centre of its text, which changes the current row without toggling its check mark.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    ui::PropertyBag saved() {
        ui::PropertyBag bag;
        err().save(bag);
        return bag;
    }

    QWidget form;
    ui::SimpleSite sites[2];
    ui::FormControls controls;
    std::shared_ptr<ErrInput> errs[2];
    ui::FakeMessageBoxes boxes;
    plat::sound::FakeSound sound;
    std::unique_ptr<ui::PropertySheet> sheet;
    // Points into the current sheet, so it is valid only until the next open replaces that sheet.
    ui::PropertyPage* page = nullptr;
};

} // namespace

// The control's pages -----------------------------------------------------------------------------

TEST_F(Pages, TheSheetShowsTheControlsOwnPagesInItsOrderAndOpensTheBoundOne) {
    startNew();
    // A sheet on the first control alone, so the page order seen is that control's own.
    sheet = std::make_unique<ui::PropertySheet>(std::vector<plat::ObjectRef>{errs[0]});
    QStringList captions;
    for (int i = 0; i < sheet->pageCount(); ++i) captions << sheet->page(i)->caption();
    // The standard pages are named but not shown.
    EXPECT_EQ(captions, (QStringList{"Buddy Properties", "Visual Properties", "ImageLists", "Custom Ascii Set"}));

    // Opening with a property name makes that property's page current. Caption binds to Buddy
    // Properties, although its text box is on Visual Properties.
    const struct {
        const char* property;
        const char* caption;
    } bindings[] = {{"BeepOnInvalid", "Visual Properties"},
                    {"ImageList", "ImageLists"},
                    {"BuddyControl", "Buddy Properties"},
                    {"GetCustomAsciiCodes", "Custom Ascii Set"},
                    {"Caption", "Buddy Properties"}};
    for (const auto& b : bindings) {
        SCOPED_TRACE(b.property);
        ui::PropertySheet opened({errs[0]}, QLatin1String(b.property));
        EXPECT_EQ(opened.currentPage()->caption(), QLatin1String(b.caption));
    }
}

// Visual Properties ---------------------------------------------------------------------------------

TEST_F(Pages, VisualFillsFromTheControlAndAppliesItsFields) {
    const struct {
        const char* what;
        QString caption;
        VBool enabled, showLabel, beep;
    } cases[] = {
        {"all true", "Name is wrong", kTrue, kTrue, kTrue},
        {"all false", "", kFalse, kFalse, kFalse},
        {"mixed", "x", kTrue, kFalse, kTrue},
    };
    startNew();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before opening, so the page fills from these values.
        err().setCaption(c.caption);
        err().setEnabled(c.enabled);
        err().setShowLabel(c.showLabel);
        err().setBeepOnInvalid(c.beep);
        open(QStringLiteral("Visual Properties"));
        EXPECT_EQ(field<QLineEdit>("txtCaption")->text(), c.caption);
        EXPECT_EQ(field<QCheckBox>("chkEnabled")->isChecked(), c.enabled == kTrue);
        EXPECT_EQ(field<QCheckBox>("chkShowLabel")->isChecked(), c.showLabel == kTrue);
        EXPECT_EQ(field<QCheckBox>("chkBeepOnInvalid")->isChecked(), c.beep == kTrue);

        // Each box clicked and the caption typed over: the control takes the opposite values.
        for (const char* box : {"chkEnabled", "chkShowLabel", "chkBeepOnInvalid"}) tickBox(field<QCheckBox>(box));
        type("txtCaption", QStringLiteral("Typed"));
        clickApply();
        // Apply reports all four visual properties, in this fixed order.
        EXPECT_EQ(sites[0].changed, (QStringList{"Caption", "Enabled", "ShowLabel", "BeepOnInvalid"}));
        EXPECT_EQ(err().Caption(), "Typed");
        EXPECT_EQ(err().Enabled(), plat::vbool(c.enabled != kTrue));
        EXPECT_EQ(err().ShowLabel(), plat::vbool(c.showLabel != kTrue));
        EXPECT_EQ(err().BeepOnInvalid(), plat::vbool(c.beep != kTrue));
        const ui::PropertyBag bag = saved();
        // The defaults passed to readProperty differ from the expected values where it matters, so
        // a missing entry would fail the check.
        EXPECT_EQ(bag.readProperty("Caption", Variant(QString())).toString(), "Typed");
        EXPECT_EQ(bag.readProperty("ShowLabel", Variant(true)).toBool(), plat::vbool(c.showLabel != kTrue));
    }
}

// A greyed box applies as false. The beep box, left untouched, keeps the new control's value.
TEST_F(Pages, VisualAppliesAGreyedBoxAsFalse) {
    startNew();
    open(QStringLiteral("Visual Properties"));
    field<QCheckBox>("chkEnabled")->setCheckState(Qt::PartiallyChecked);
    field<QCheckBox>("chkShowLabel")->setCheckState(Qt::PartiallyChecked);
    clickApply();
    EXPECT_EQ(err().Enabled(), kFalse);
    EXPECT_EQ(err().ShowLabel(), kFalse);
    EXPECT_EQ(err().BeepOnInvalid(), kTrue);
}

// The page opens changed only when filling it moved a field off the blank state: an empty caption
// with every box clear.
TEST_F(Pages, VisualOpensChangedOnlyWhenItsFillChangedAField) {
    const struct {
        const char* what;
        QString caption;
        VBool flags;
        bool changed;
    } cases[] = {
        {"values the blank page shows", "", kFalse, false},
        {"a caption", "Oops", kFalse, true},
        {"a ticked box", "", kTrue, true},
    };
    startNew();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        err().setCaption(c.caption);
        // The pointer-to-member loop gives all three flags the same value.
        for (auto setter : {&ErrInput::setEnabled, &ErrInput::setShowLabel, &ErrInput::setBeepOnInvalid})
            (err().*setter)(c.flags);
        open(QStringLiteral("Visual Properties"));
        EXPECT_EQ(page->isChanged(), c.changed);
        // The Apply button's enabled state follows the page's changed state.
        EXPECT_EQ(sheet->applyButton()->isEnabled(), c.changed);
    }
}

// ImageLists ----------------------------------------------------------------------------------------

TEST_F(Pages, ImageListsOfAFormWithoutAnyHoldsNoneOnly) {
    // With no lists on the form, only "[None]" is offered and selected, and both key drop-downs
    // stay empty.
    startNew();
    open(QStringLiteral("ImageLists"));
    auto* lists = field<QListWidget>("lstImageLists");
    EXPECT_EQ(entries(lists), QStringList{"[None]"});
    EXPECT_EQ(lists->currentRow(), 0);
    EXPECT_EQ(field<ui::ComboBox>("cboIconImage")->entryCount(), 0);
    EXPECT_EQ(field<ui::ComboBox>("cboIconImageFlashed")->entryCount(), 0);
    EXPECT_FALSE(page->isChanged());
}

// The list row follows the stored name, with the array member found by name and index. "3" and "2"
// select keyless images by their number, while "nokey" matches no entry, leaving -1. The text
// boxes show the stored text verbatim.
TEST_F(Pages, ImageListsFillFromTheControlsList) {
    const struct {
        const char* what;
        QString imageList;
        QString iconImage, iconFlashed;
        int row;
        QStringList keys;
        int keyRow, flashedRow;
    } cases[] = {
        {"no list", "(None)", "0", "0", 0, {}, -1, -1},
        {"a list, the third image without a key", "ImageList1", "warn", "3", 1, {"stop", "warn", "3"}, 1, 2},
        {"an array member, found by name and index", "Icons(1)", "2", "nokey", 3, {"b", "2"}, 1, -1},
    };
    // The lists are added before startNew, so they are part of the load.
    withImageLists();
    startNew();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Variant list(c.imageList);
        err().letImageList(list);
        err().setIconImage(c.iconImage);
        err().setIconImageFlashed(c.iconFlashed);
        open(QStringLiteral("ImageLists"));
        auto* lists = field<QListWidget>("lstImageLists");
        EXPECT_EQ(entries(lists), (QStringList{"[None]", "ImageList1", "Icons(0)", "Icons(1)"}));
        EXPECT_EQ(lists->currentRow(), c.row);
        EXPECT_EQ(entries(field<ui::ComboBox>("cboIconImage")), c.keys);
        EXPECT_EQ(entries(field<ui::ComboBox>("cboIconImageFlashed")), c.keys);
        EXPECT_EQ(field<QLineEdit>("txtIconImage")->text(), c.iconImage);
        EXPECT_EQ(field<QLineEdit>("txtIconImageFlashed")->text(), c.iconFlashed);
        EXPECT_EQ(field<ui::ComboBox>("cboIconImage")->listIndex(), c.keyRow);
        EXPECT_EQ(field<ui::ComboBox>("cboIconImageFlashed")->listIndex(), c.flashedRow);
        EXPECT_FALSE(page->isChanged());
    }
}

TEST_F(Pages, ImageListsAppliesTheChosenListAndKeys) {
    withImageLists();
    startNew();
    Variant list(QStringLiteral("ImageList1"));
    err().letImageList(list);
    open(QStringLiteral("ImageLists"));
    auto* lists = field<QListWidget>("lstImageLists");

    // Picking the list the control has is no change; another one is.
    clickEntry(lists, 1);
    EXPECT_FALSE(page->isChanged());
    clickEntry(lists, 2);
    EXPECT_TRUE(page->isChanged());

    // A key picked from the drop-down goes into the text box.
    auto* keys = field<ui::ComboBox>("cboIconImage");
    // Entry 2 is the keyless third image, whose number "3" is copied into the text box.
    keys->setListIndex(2);
    EXPECT_EQ(field<QLineEdit>("txtIconImage")->text(), "3");
    // A typed text no key equals leaves the drop-down where it was; one that a key equals moves it.
    type("txtIconImage", QStringLiteral("nothing"));
    EXPECT_EQ(keys->listIndex(), 2);
    type("txtIconImageFlashed", QStringLiteral("warn"));
    EXPECT_EQ(field<ui::ComboBox>("cboIconImageFlashed")->listIndex(), 1);

    type("txtIconImage", QStringLiteral("a"));
    clickApply();
    // Only the last three notices are taken, since notices from other pages in the sheet can come
    // before them.
    EXPECT_EQ(lastChanged(3), (QStringList{"ImageList", "IconImage", "IconImageFlashed"}));
    EXPECT_EQ(err().ImageList().toString(), "Icons(0)");
    EXPECT_EQ(err().IconImage(), "a");
    EXPECT_EQ(err().IconImageFlashed(), "warn");
    const ui::PropertyBag bag = saved();
    EXPECT_EQ(bag.readProperty("ImageList", Variant(QString())).toString(), "Icons(0)");
    EXPECT_EQ(bag.readProperty("IconImage", Variant(QString())).toString(), "a");
    // Refilled from the new list.
    EXPECT_EQ(lists->currentRow(), 2);
    EXPECT_EQ(entries(keys), QStringList{"a"});
    EXPECT_FALSE(page->isChanged());
}

// Two ways of choosing no list: clicking "[None]", or control-clicking the selected ImageList1 to
// unselect it. In both cases Apply stores "(None)" and selects row 0, and the drop-downs keep
// ImageList1's keys.
TEST_F(Pages, ImageListsAppliesNoneAndKeepsTheKeysOfTheLastList) {
    const struct {
        const char* what;
        Qt::KeyboardModifiers modifiers;
        int row;
    } picks[] = {{"[None] picked", Qt::NoModifier, 0}, {"the list's entry unselected", Qt::ControlModifier, 1}};
    withImageLists();
    startNew();
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.what);
        Variant list(QStringLiteral("ImageList1"));
        err().letImageList(list);
        open(QStringLiteral("ImageLists"));
        auto* lists = field<QListWidget>("lstImageLists");
        lists->scrollToItem(lists->item(pick.row));
        QTest::mouseClick(lists->viewport(), Qt::LeftButton, pick.modifiers,
                          lists->visualItemRect(lists->item(pick.row)).center());
        EXPECT_TRUE(page->isChanged());
        clickApply();
        EXPECT_EQ(err().ImageList().toString(), "(None)");
        EXPECT_EQ(lists->currentRow(), 0);
        EXPECT_EQ(entries(field<ui::ComboBox>("cboIconImage")), (QStringList{"stop", "warn", "3"}));
        EXPECT_FALSE(page->isChanged());
    }
}

// Custom Ascii Set ------------------------------------------------------------------------------------

namespace {

// The row index is the code, since the list has one row for each of the 256 codes.
QList<int> marked(const QListWidget* list) {
    QList<int> codes;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) codes << i;
    return codes;
}

// Every code from 0 to 31 except 8, 9, 10 and 13.
QList<int> defaultInvalidCodes() {
    QList<int> codes{0, 1, 2, 3, 4, 5, 6, 7, 11, 12};
    for (int i = 14; i <= 31; ++i) codes << i;
    return codes;
}

} // namespace

// A new control marks the default invalid codes, selects row 0 and opens unchanged. Row 128 does
// not show U+0080, so the rows are not a plain Unicode mapping of the codes.
TEST_F(Pages, CustomSetMarksTheInvalidCodesOfANewControl) {
    startNew();
    open(QStringLiteral("Custom Ascii Set"));
    auto* codes = field<QListWidget>("lstCr");
    ASSERT_EQ(codes->count(), 256);
    EXPECT_EQ(marked(codes), defaultInvalidCodes());
    EXPECT_EQ(codes->currentRow(), 0);
    EXPECT_EQ(codes->item(65)->text(), "A");
    EXPECT_EQ(codes->item(128)->text(), QString(QChar(0x20AC)));
    EXPECT_FALSE(page->isChanged());

    // A click that marks nothing still lets Apply write the flags, unchanged.
    clickEntry(codes, 65);
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    clickApply();
    EXPECT_EQ(lastChanged(1), QStringList{"GetCustomAsciiCodes"});
    EXPECT_EQ(err().SetCustomAsciiCodes(), "(Default)");
}

TEST_F(Pages, CustomSetButtonsAndMarksApply) {
    // "some" toggles both marks that the space bar steps below change: code 65 is unmarked by
    // default and becomes marked, while code 0 goes the other way.
    const QString none(256, u'0'), all(256, u'1');
    QString some = validation::defaultCustomFlags();
    some[65] = u'1';
    some[0] = u'0';
    const struct {
        const char* what;
        std::vector<const char*> buttons;
        std::vector<int> toggled; // entries marked or unmarked with the space bar, in order
        QString flags;
    } cases[] = {
        {"select none", {"cmdSelectNone"}, {}, none},
        {"select all", {"cmdSelectAll"}, {}, all},
        {"default after all", {"cmdSelectAll", "cmdDefault"}, {}, validation::defaultCustomFlags()},
        {"space bar on two entries", {}, {65, 0}, some},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startNew();
        open(QStringLiteral("Custom Ascii Set"));
        auto* codes = field<QListWidget>("lstCr");
        for (const char* button : c.buttons) click(button);
        for (int row : c.toggled) {
            // Focus is needed so the space key reaches the list and toggles the current row's
            // mark.
            codes->setFocus();
            codes->setCurrentRow(row);
            QTest::keyClick(codes, Qt::Key_Space);
        }
        EXPECT_TRUE(page->isChanged());
        // Each button sets the current row back to 0.
        if (!c.buttons.empty()) {
            EXPECT_EQ(codes->currentRow(), 0);
        }
        clickApply();
        EXPECT_EQ(err().GetCustomAsciiCodes(), c.flags);
        EXPECT_EQ(saved().readProperty("GetCustomAsciiCodes", Variant(validation::defaultCustomFlags())).toString(),
                  c.flags);
    }
}

// The label shows the entry's text followed by two codes: for row 65 both are 65, and for row 128
// they are 128 and 8364, the character's value 0x20AC. Row 0 gives an empty label.
TEST_F(Pages, CustomSetDescribesTheCurrentEntry) {
    const struct {
        int row;
        QString text;
    } cases[] = {
        {65, "A (Ascii Code 65) (Ascii Code 65)"},
        {128, QString(QChar(0x20AC)) + " (Ascii Code 128) (Ascii Code 8364)"},
        {0, ""},
    };
    startNew();
    open(QStringLiteral("Custom Ascii Set"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        clickEntry(field<QListWidget>("lstCr"), c.row);
        EXPECT_EQ(field<QLabel>("lblAscii")->text(), c.text);
    }
}

TEST_F(Pages, CustomSetShowsTheEntriesInASymbolBuddyFont) {
    ui::PropertyBag bag;
    bag.writeProperty("BuddyFont", Variant(plat::ObjectRef(ui::FontObject::create(QFont(testfonts::symbol, 10)))));
    bag.writeProperty("BuddyFontCharset", Variant(int16_t(plat::fonts::kSymbolCharset)));
    // Only the first control loads the symbol buddy font and charset.
    controls.loadControls([&](const ui::FormControl& c) { return c.object == errs[0] ? &bag : nullptr; });
    open(QStringLiteral("Custom Ascii Set"));
    auto* codes = field<QListWidget>("lstCr");
    // With a symbol buddy font, the list uses that family and each entry's text comes from
    // charOfCode with its second argument true.
    EXPECT_EQ(codes->font().family(), testfonts::symbol);
    for (int code : {32, 65, 128, 255}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(codes->item(code)->text(), QString(plat::fonts::charOfCode(uint8_t(code), true)));
    }
    // The description keeps the code page's text.
    clickEntry(codes, 65);
    // The description still uses the code-page character, not the symbol mapping.
    EXPECT_EQ(field<QLabel>("lblAscii")->text(), "A (Ascii Code 65) (Ascii Code 65)");
}

// Two controls selected ---------------------------------------------------------------------------

TEST_F(Pages, WithTwoControlsSelectedEveryPageReadsAndWritesTheFirstOnly) {
    // The second control gets its own caption and list, so any write meant for the first would
    // show up on it.
    withImageLists();
    startNew();
    err().setCaption(QStringLiteral("first"));
    errs[1]->setCaption(QStringLiteral("second"));
    Variant list(QStringLiteral("Icons(0)"));
    errs[1]->letImageList(list);
    const QString secondFlags = errs[1]->GetCustomAsciiCodes();

    open(QStringLiteral("Visual Properties"));
    EXPECT_EQ(field<QLineEdit>("txtCaption")->text(), "first");
    type("txtCaption", QStringLiteral("edited"));
    turnTo(QStringLiteral("ImageLists"));
    // Row 0 is selected because the first control has no list, even though the second has
    // Icons(0).
    EXPECT_EQ(field<QListWidget>("lstImageLists")->currentRow(), 0);
    clickEntry(field<QListWidget>("lstImageLists"), 1);
    turnTo(QStringLiteral("Custom Ascii Set"));
    click("cmdSelectAll");
    // OK applies the edits of all three pages at once.
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);

    EXPECT_EQ(err().Caption(), "edited");
    EXPECT_EQ(err().ImageList().toString(), "ImageList1");
    EXPECT_EQ(err().GetCustomAsciiCodes(), QString(256, u'1'));

    EXPECT_EQ(errs[1]->Caption(), "second");
    EXPECT_EQ(errs[1]->ImageList().toString(), "Icons(0)");
    EXPECT_EQ(errs[1]->GetCustomAsciiCodes(), secondFlags);
    // The second site records no change notices, so nothing was written to that control.
    EXPECT_TRUE(sites[1].changed.isEmpty());
}
