/*
 * Drives the HyperLink property page through a PropertySheet opened on two HyperLink objects
 * placed on a form in design mode. Each link has its own SimpleSite, whose changed list records
 * the property names written to it. Tests set values with give, open the sheet, read and edit the
 * page's widgets by object name, press Apply or OK, and compare the links' values, the sites'
 * change lists and a saved property bag.
 */
#include <Hoverel/HyperLinkControl.h>

#include <plat/ui/fakes.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/property_page.h>

#include "test_fonts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Hoverel;
using plat::kFalse;
using plat::kTrue;
using plat::Variant;
using plat::VBool;
namespace ui = plat::ui;

namespace {

// The five properties the page shows, in the order Apply writes them.
struct LinkValues {
    QString address;
    VBool activeVisited;
    QString caption;
    VBool autoSize;
    VBool enabled;
};

// Two links on a form being designed, each with its own site; the sheet opens on both.
class LinksPage : public ::testing::Test {
protected:
    // Each link gets a site in design mode (userMode false) with a fixed test font, and its
    // surface is parented to the shared form.
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            sites[i].font = QFont(testfonts::sans, 10);
            sites[i].userMode = false;
            links[i] = std::make_shared<HyperLink>();
            links[i]->surface()->setParent(&form);
            links[i]->setSite(&sites[i]);
            links[i]->initNew();
        }
    }
    static void give(HyperLink& link, const LinkValues& v) {
        link.setLinkAddress(v.address);
        link.setLinkActiveVisited(v.activeVisited);
        link.setLinkCaption(v.caption);
        link.setAutoSize(v.autoSize);
        link.setEnabled(v.enabled);
    }
    static LinkValues valuesOf(HyperLink& link) {
        return {link.LinkAddress(), link.LinkActiveVisited(), link.LinkCaption(), link.AutoSize(), link.Enabled()};
    }
    // Clearing the change logs first means each check sees only what this sheet writes. The
    // property name is passed as the one the sheet should open on. ASSERT_EQ returns from this
    // void function if the page count is wrong.
    void open(const QString& property = QString()) {
        for (ui::SimpleSite& s : sites) s.changed.clear();
        sheet = std::make_unique<ui::PropertySheet>(std::vector<plat::ObjectRef>{links[0], links[1]}, property);
        sheet->show();
        ASSERT_EQ(sheet->pageCount(), 1);
        page = sheet->page(0);
    }
    template <class W>
    W* field(const char* name) const {
        W* w = page->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    bool ticked(const char* name) const { return field<QCheckBox>(name)->checkState() == Qt::Checked; }
    // Selecting all text first makes the typed text replace the field instead of adding to it.
    void type(const char* name, const QString& text) {
        QLineEdit* edit = field<QLineEdit>(name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void clickApply() { QTest::mouseClick(sheet->applyButton(), Qt::LeftButton); }

    // Members are destroyed in reverse order: the sheet goes before the links, the links before
    // their sites, and the form last.
    QWidget form;
    ui::SimpleSite sites[2];
    std::shared_ptr<HyperLink> links[2];
    ui::FakeMessageBoxes boxes;
    std::unique_ptr<ui::PropertySheet> sheet;
    // Set by open; null until then.
    ui::PropertyPage* page = nullptr;
};

void expectSame(const LinkValues& got, const LinkValues& want) {
    EXPECT_EQ(got.address, want.address);
    EXPECT_EQ(got.activeVisited, want.activeVisited);
    EXPECT_EQ(got.caption, want.caption);
    EXPECT_EQ(got.autoSize, want.autoSize);
    EXPECT_EQ(got.enabled, want.enabled);
}

} // namespace

// A property name in any case, one the page lacks, or no name at all opens the same single page
// and makes it current.
TEST_F(LinksPage, IsTheLinksOnePageOpenedForAddressAndCaption) {
    for (const char* property : {"LinkAddress", "linkcaption", "BackColor", ""}) {
        SCOPED_TRACE(property);
        open(QLatin1String(property));
        EXPECT_EQ(page->caption(), "HyperLink Properties");
        EXPECT_EQ(sheet->currentPage(), page);
    }
}

// Each case loads five values, checks that every widget shows them, edits only the caption, then
// applies.
TEST_F(LinksPage, LoadsAllFiveAndWritesAllFiveEditedOrNot) {
    const struct {
        const char* what;
        LinkValues values;
    } cases[] = {
        {"all set", {"https://example.com/", kTrue, "Home", kTrue, kFalse}},
        {"all clear", {"", kFalse, "", kFalse, kTrue}},
        {"mail link", {"someone@example.com", kFalse, "Write", kTrue, kTrue}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        give(*links[0], c.values);
        open();
        EXPECT_EQ(field<QLineEdit>("txtLinkAddress")->text(), c.values.address);
        EXPECT_EQ(ticked("chkLinkActiveVisited"), c.values.activeVisited == kTrue);
        EXPECT_EQ(field<QLineEdit>("txtLinkCaption")->text(), c.values.caption);
        EXPECT_EQ(ticked("chkAutoSize"), c.values.autoSize == kTrue);
        EXPECT_EQ(ticked("chkEnabled"), c.values.enabled == kTrue);

        // One edit; Apply writes every property the page shows, in the page's order.
        type("txtLinkCaption", QStringLiteral("Edited"));
        clickApply();
        // All five properties are written on Apply, not only the edited caption.
        EXPECT_EQ(sites[0].changed,
                  (QStringList{"LinkAddress", "LinkActiveVisited", "LinkCaption", "AutoSize", "Enabled"}));
        LinkValues want = c.values;
        want.caption = QStringLiteral("Edited");
        expectSame(valuesOf(*links[0]), want);
        // Apply is disabled again once the page has been applied.
        EXPECT_FALSE(sheet->applyButton()->isEnabled());

        // Saving the link shows that the applied caption is what persists, and that the address
        // keeps its loaded value.
        ui::PropertyBag bag;
        links[0]->save(bag);
        EXPECT_EQ(bag.readProperty("LinkCaption", Variant(QString())).toString(), "Edited");
        EXPECT_EQ(bag.readProperty("LinkAddress", Variant(QString())).toString(), c.values.address);
    }
}

// Each click toggles its box once: active-visited and auto-size go from clear to ticked, and
// enabled goes from ticked to clear. OK then applies these and the new address, and closes the
// sheet.
TEST_F(LinksPage, ClicksOnTheBoxesApplyAsTicked) {
    give(*links[0], {"a", kFalse, "b", kFalse, kTrue});
    open();
    for (const char* box : {"chkLinkActiveVisited", "chkAutoSize", "chkEnabled"}) {
        QCheckBox* b = field<QCheckBox>(box);
        // Clicking at x = 6 at half height lands on the check box itself rather than on its label.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); // on the box itself
    }
    type("txtLinkAddress", QStringLiteral("https://example.org/"));
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    expectSame(valuesOf(*links[0]), {"https://example.org/", kTrue, "b", kTrue, kFalse});
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(LinksPage, OpensChangedWhenItsFillChangedAField) {
    // A new link is enabled, so filling ticks a box: the page opens changed.
    open();
    // initNew leaves a link enabled, while a blank page shows the box clear, so ticking it during
    // fill marks the page changed.
    EXPECT_TRUE(page->isChanged());
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    clickApply();
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    // A link whose values are what the blank page shows leaves it unchanged.
    give(*links[0], {"", kFalse, "", kFalse, kFalse});
    open();
    // Enabled is now clear and every other value matches the blank page, so filling changes
    // nothing.
    EXPECT_FALSE(page->isChanged());
}

// With both links selected, the page shows and writes only the first. The second keeps its values
// and its site logs no change.
TEST_F(LinksPage, WithTwoLinksSelectedShowsAndWritesTheFirstOnly) {
    give(*links[0], {"first.example", kFalse, "First", kFalse, kTrue});
    const LinkValues second{"second.example", kTrue, "Second", kTrue, kFalse};
    give(*links[1], second);
    open();
    EXPECT_EQ(field<QLineEdit>("txtLinkCaption")->text(), "First");
    type("txtLinkCaption", QStringLiteral("Changed"));
    clickApply();
    EXPECT_EQ(links[0]->LinkCaption(), "Changed");
    expectSame(valuesOf(*links[1]), second);
    EXPECT_TRUE(sites[1].changed.isEmpty());
}
