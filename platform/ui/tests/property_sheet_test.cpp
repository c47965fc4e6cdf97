/*
 * Tests a property sheet dialog built from the pages that a selected control lists. Gadget serves
 * two properties through invoke and names six pages, but builds only two, both LinePage. Each
 * LinePage writes its fill, apply and terminate calls into a shared list, so tests can check their
 * order and count. The Sheet fixture opens a sheet over two Gadgets, and only the first is wired
 * to the log. FakeMessageBoxes records each box the sheet shows, and tests type into a page's line
 * edit, click the sheet's buttons, then read the Gadgets' fields and the log.
 */
#include <plat/base/error.h>
#include <plat/ui/fakes.h>
#include <plat/ui/property_page.h>
#include <plat/ui/user_control.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace plat;
using namespace plat::ui;

namespace {

// A control with two plain properties; Count refuses negative numbers as a setter may.
class Gadget : public IDispatch, public UserControl {
public:
    // Value behind the Caption property; it holds the text a LinePage fills in and writes back.
    QString caption;
    int32_t count = 0;
    // When set, only reads of Caption raise MemberNotSupported, and writes still work; this makes
    // the first page's fill fail.
    bool failFill = false;
    // Log passed to every page this Gadget creates; null leaves those pages silent.
    QStringList* log = nullptr;

    // Names match case-insensitively, so "count" and "Count" reach the same branch. Any kind other
    // than PropertyGet is treated as a write of args[0], and an unknown name raises
    // MemberNotSupported.
    Variant invoke(const QString& name, CallKind kind, std::vector<Variant>& args) override {
        const bool get = kind == CallKind::PropertyGet;
        if (name.compare("Caption", Qt::CaseInsensitive) == 0) {
            // Checked before the get return so that only reads fail while failFill is set.
            if (failFill && get) plat::raise(err::MemberNotSupported);
            if (get) return Variant(caption);
            caption = args.at(0).toString();
            return Variant();
        }
        if (name.compare("Count", Qt::CaseInsensitive) == 0) {
            if (get) return Variant(count);
            // A page typed "-5" reaches here as -5 and raises InvalidPropertyValue before count is
            // assigned, so the control keeps its old value.
            const int32_t value = args.at(0).toLong();
            if (value < 0) plat::raise(err::InvalidPropertyValue);
            count = value;
            return Variant();
        }
        plat::raise(err::MemberNotSupported);
    }

    // Two names this Gadget builds, three standard pages, and "pgUnknown", for which
    // createPropertyPage returns null; the first test expects just the Text and Number pages, in
    // that order.
    QStringList propertyPages() const override {
        return {"pgText", standardpage::Color, "pgCount", standardpage::Font, "pgUnknown", standardpage::Picture};
    }
    // Binds only Count to a page; a sheet opened for "count" starts on pgCount, while Caption and
    // no property start on the first page.
    QString propertyPageOf(const QString& property) const override {
        return property.compare("Count", Qt::CaseInsensitive) == 0 ? QStringLiteral("pgCount") : QString();
    }
    // Defined after LinePage because it constructs one.
    std::unique_ptr<PropertyPage> createPropertyPage(const QString& name) const override;
};

// A page with one line editing one property; typing marks it changed.
class LinePage : public PropertyPage {
public:
    // The edit is parented to the page. Qt emits textEdited for user typing but not for setText,
    // so the fill in selectionChanged leaves the page unchanged and only typing marks it.
    LinePage(const QString& caption, QString property, QStringList* log)
        : PropertyPage(caption), edit(new QLineEdit(this)), property_(std::move(property)), log_(log) {
        connect(edit, &QLineEdit::textEdited, this, [this] { setChanged(true); });
    }
    // Reads the property from the first selected control, as
    // EveryPageReadsAndWritesTheFirstSelectedControlOnly checks.
    void selectionChanged() override {
        edit->setText(property(property_).toString());
        note("fill");
    }
    // Logs before writing, so an apply that raises in letProperty is still recorded.
    void applyChanges() override {
        note("apply");
        letProperty(property_, Variant(edit->text()));
    }
    void terminate() override { note("terminate"); }

    // Public so tests can type into it and read what the fill put there.
    QLineEdit* edit;

private:
    // Entries read like "Text: apply"; the caption prefix lets tests tell pages apart after
    // filtering the log.
    void note(const char* what) {
        if (log_) *log_ << caption() + ": " + QLatin1String(what);
    }
    QString property_;
    QStringList* log_;
};

// Both pages receive this Gadget's log pointer, so they log only when the Gadget that creates them
// has one.
std::unique_ptr<PropertyPage> Gadget::createPropertyPage(const QString& name) const {
    if (name == "pgText") return std::make_unique<LinePage>("Text", "Caption", log);
    if (name == "pgCount") return std::make_unique<LinePage>("Number", "Count", log);
    return nullptr;
}

// Fixture holding two Gadgets, the shared log and the message box fake.
class Sheet : public ::testing::Test {
protected:
    // The second control gets a different caption and count, so a test can tell which control a
    // page read or wrote.
    void SetUp() override {
        first->caption = "first";
        first->count = 1;
        first->log = &log;
        second->caption = "second";
        second->count = 2;
    }
    // property chooses the starting page, and empty means none. Showing the sheet makes button
    // clicks and isVisible checks meaningful.
    std::unique_ptr<PropertySheet> open(const QString& property = QString()) {
        auto sheet = std::make_unique<PropertySheet>(std::vector<ObjectRef>{first, second}, property);
        sheet->show();
        return sheet;
    }
    // The static_cast holds because Gadget builds LinePage for both built pages, indexes 0 and 1.
    static LinePage* linePage(PropertySheet& sheet, int index) { return static_cast<LinePage*>(sheet.page(index)); }
    // Select all first so the typed keys replace the filled text rather than append to it;
    // keyClicks emits textEdited, which marks the page changed.
    static void type(LinePage* page, const QString& text) {
        page->edit->selectAll();
        QTest::keyClicks(page->edit, text);
    }

    // Records every message box raised while the fixture lives, with its text, style and owner.
    FakeMessageBoxes boxes;
    QStringList log;
    std::shared_ptr<Gadget> first = std::make_shared<Gadget>();
    std::shared_ptr<Gadget> second = std::make_shared<Gadget>();
};

// Construction fills each built page once in page order. Apply starts disabled because fills do
// not mark pages changed.
TEST_F(Sheet, ShowsTheControlsOwnPagesInOrderEachFilledOnce) {
    auto sheet = open();
    ASSERT_EQ(sheet->pageCount(), 2);
    EXPECT_EQ(sheet->page(0)->caption(), "Text");
    EXPECT_EQ(sheet->page(1)->caption(), "Number");
    EXPECT_EQ(sheet->currentPage(), sheet->page(0));
    EXPECT_EQ(log, (QStringList{"Text: fill", "Number: fill"}));
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
}

// Each case opens a fresh sheet and checks which page is current.
TEST_F(Sheet, OpensOnThePageBoundToAProperty) {
    struct Case {
        const char* what;
        QString property;
        int current;
    };
    for (const Case& c : {Case{"bound property", "count", 1}, Case{"unbound property", "Caption", 0},
                          Case{"no property", QString(), 0}}) {
        SCOPED_TRACE(c.what);
        auto sheet = open(c.property);
        EXPECT_EQ(sheet->currentPage(), sheet->page(c.current));
    }
}

// Apply writes the edits, clears the page's changed state and disables itself while the sheet
// stays open; the unchanged Number page is not applied.
TEST_F(Sheet, ApplyIsEnabledOnlyWhileAPageIsChanged) {
    auto sheet = open();
    LinePage* text = linePage(*sheet, 0);
    type(text, "edited");
    EXPECT_TRUE(text->isChanged());
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    EXPECT_EQ(first->caption, "first"); // nothing written before Apply

    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    EXPECT_EQ(first->caption, "edited");
    EXPECT_FALSE(text->isChanged());
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_TRUE(sheet->isVisible());
    // Only the changed page was applied.
    EXPECT_EQ(log.filter("apply"), QStringList{"Text: apply"});
}

// Both pages read the first Gadget. OK applies the edits to it alone, then accepts and hides the
// dialog.
TEST_F(Sheet, EveryPageReadsAndWritesTheFirstSelectedControlOnly) {
    auto sheet = open();
    EXPECT_EQ(linePage(*sheet, 0)->edit->text(), "first");
    EXPECT_EQ(linePage(*sheet, 1)->edit->text(), "1");
    type(linePage(*sheet, 0), "one");
    type(linePage(*sheet, 1), "7");
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    EXPECT_EQ(first->caption, "one");
    EXPECT_EQ(first->count, 7);
    EXPECT_EQ(second->caption, "second");
    EXPECT_EQ(second->count, 2);
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_FALSE(sheet->isVisible());
}

// With "-5", applying raises, so OK shows the error's description in an exclamation box owned by
// the sheet. The sheet stays open on the failing page, still marked changed. After "5" is typed,
// the same OK succeeds.
TEST_F(Sheet, AnApplyErrorIsShownAndTheSheetStaysWithItsEdits) {
    auto sheet = open();
    type(linePage(*sheet, 1), "-5");
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, AutoError(err::InvalidPropertyValue).description());
    EXPECT_EQ(boxes.shown[0].style & mb::Exclamation, mb::Exclamation);
    EXPECT_EQ(boxes.shown[0].owner, sheet.get());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(first->count, 1);
    EXPECT_TRUE(sheet->page(1)->isChanged());
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    EXPECT_EQ(sheet->currentPage(), sheet->page(1));

    // Mended, the same edits apply.
    type(linePage(*sheet, 1), "5");
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    EXPECT_EQ(first->count, 5);
    EXPECT_FALSE(sheet->isVisible());
}

// Cancel rejects the dialog without applying the typed edit.
TEST_F(Sheet, CancelWritesNothing) {
    auto sheet = open();
    type(linePage(*sheet, 0), "dropped");
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(first->caption, "first");
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
}

// A page that leaves itself changed by its own fill.
class EagerPage : public PropertyPage {
public:
    // A page that needs no property and no control to fill it.
    EagerPage() : PropertyPage("Eager") {}
    // Marks itself changed during its own fill; the sheet must keep that state rather than clear
    // it after filling.
    void selectionChanged() override { setChanged(true); }
    void applyChanges() override {}
};

// Lists one page and builds an EagerPage whatever name is asked for.
class EagerGadget : public Gadget {
public:
    QStringList propertyPages() const override { return {"pgEager"}; }
    std::unique_ptr<PropertyPage> createPropertyPage(const QString&) const override {
        return std::make_unique<EagerPage>();
    }
};

// The sheet is never shown. applyAll reports true here and clears the changed state, which
// disables Apply.
TEST(SheetFill, KeepsTheChangedStateAPageLeavesAfterItsFill) {
    PropertySheet sheet({std::make_shared<EagerGadget>()});
    EXPECT_TRUE(sheet.page(0)->isChanged());
    EXPECT_TRUE(sheet.applyButton()->isEnabled());
    EXPECT_TRUE(sheet.applyAll());
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
}

// The fill error is shown while the sheet is being built. The failing page keeps an empty edit,
// and the Number page after it still fills.
TEST_F(Sheet, AFillErrorIsShownAndThePageStaysEmpty) {
    first->failFill = true;
    auto sheet = open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, AutoError(err::MemberNotSupported).description());
    EXPECT_EQ(linePage(*sheet, 0)->edit->text(), "");
    EXPECT_EQ(linePage(*sheet, 1)->edit->text(), "1"); // the next page still fills
}

// reset destroys the sheet at once, and terminate runs on each page in page order.
TEST_F(Sheet, TerminatesEveryPageWhenItGoes) {
    open().reset();
    EXPECT_EQ(log.filter("terminate"), (QStringList{"Text: terminate", "Number: terminate"}));
}

// Plain is an IDispatch but not a UserControl, so it offers no pages, and an empty selection gives
// none either.
TEST(SheetSelection, WithoutAControlShowsNoPages) {
    class Plain : public IDispatch {
    public:
        Variant invoke(const QString&, CallKind, std::vector<Variant>&) override { return Variant(); }
    };
    EXPECT_EQ(PropertySheet({}).pageCount(), 0);
    EXPECT_EQ(PropertySheet({std::make_shared<Plain>()}).pageCount(), 0);
}

} // namespace
