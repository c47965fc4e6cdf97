#include <Vintrel/ErrInput.h>

#include <plat/fonts/fonts.h>
#include <plat/sound/fakes.h>
#include <plat/ui/extender.h>
#include <plat/ui/form_controls.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/textbox.h>
#include <plat/ui/timer.h>
#include <plat/ui/units.h>

#include "test_fonts.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Vintrel;
using plat::Variant;

namespace {

// A form at one pixel a twip, so places read as set. On the form: Text1(0), Text1(1), TxtName
// (left 1000, top 500, width 2000, height 300, in the symbol test font), Label1, and the frame
// array Frame1(0) (holding Text1(2)) and Frame1(1) (holding txtInner); a timer and a menu item;
// and the control errCheck at 100, 100.
class Buddy : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ui::setPixelsPerInch(plat::ui::kTwipsPerInch);
        form.resize(9000, 7000);
        form.setFont(QFont(testfonts::serif, 12));
        frames[0] = new QGroupBox(&form);
        frames[0]->setGeometry(5000, 1000, 3000, 2000);
        frames[1] = new QGroupBox(&form);
        frames[1]->setGeometry(5000, 4000, 3000, 2000);
        text1[0] = textBox(&form, QRect(200, 2000, 1500, 300));
        text1[1] = textBox(&form, QRect(200, 3000, 1600, 350));
        text1[2] = textBox(frames[0], QRect(300, 400, 1700, 400));
        txtName = textBox(&form, QRect(1000, 500, 2000, 300));
        txtName->setFont(QFont(testfonts::symbol, 10));
        txtInner = textBox(frames[1], QRect(700, 600, 1200, 300));
        label1 = new QLabel(QStringLiteral("Name:"), &form);
        label1->setGeometry(200, 4000, 800, 250);

        err = std::make_shared<ErrInput>();
        err->surface()->setParent(&form);
        err->surface()->move(100, 100);
        site.controls = &controls;
        site.displayName = QStringLiteral("errCheck");
        site.font = QFont(testfonts::sans, 9);
        site.formFont = form.font();
        err->setSite(&site);

        for (int16_t i = 0; i < 2; ++i) controls.add(QStringLiteral("Text1"), text1[i], QStringLiteral("TextBox"), i);
        controls.add(QStringLiteral("errCheck"), err);
        controls.add(QStringLiteral("TxtName"), txtName, QStringLiteral("TextBox"));
        controls.add(QStringLiteral("Label1"), label1, QStringLiteral("Label"));
        for (int16_t i = 0; i < 2; ++i) controls.add(QStringLiteral("Frame1"), frames[i], QStringLiteral("Frame"), i);
        controls.add(QStringLiteral("Text1"), text1[2], QStringLiteral("TextBox"), int16_t(2));
        controls.add(QStringLiteral("txtInner"), txtInner, QStringLiteral("TextBox"));
        controls.add(QStringLiteral("tmrPoll"), &timer, QStringLiteral("Timer"));
        controls.add(QStringLiteral("mnuFile"), &menu, QStringLiteral("Menu"));
    }
    void TearDown() override { plat::ui::setPixelsPerInch(0); }

    void startNew() {
        controls.loadControls([](const plat::ui::FormControl&) { return nullptr; });
        site.changed.clear();
    }
    static plat::ui::TextBox* textBox(QWidget* parent, QRect place) {
        auto* t = new plat::ui::TextBox(parent);
        t->setGeometry(place);
        return t;
    }
    plat::ui::Extender me() const { return plat::ui::Extender(err->surface()); }
    QPoint place() const { return err->surface()->pos(); }
    QWidget* container() const { return err->surface()->parentWidget(); }
    std::shared_ptr<plat::ui::FontObject> buddyFont() const { return plat::ui::asFontObject(err->GetBuddyFont()); }

    QWidget form;
    QGroupBox* frames[2] = {};
    plat::ui::TextBox* text1[3] = {};
    plat::ui::TextBox* txtName = nullptr;
    plat::ui::TextBox* txtInner = nullptr;
    QLabel* label1 = nullptr;
    plat::ui::Timer timer;
    QAction menu{QStringLiteral("&File")};
    plat::ui::FormControls controls;
    plat::ui::SimpleSite site;
    plat::sound::FakeSound sound;
    std::shared_ptr<ErrInput> err;
};

} // namespace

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
    err->setIconPadding(0);
    err->setIconPadding(int16_t(400 - me().width()));
    ASSERT_EQ(me().width(), 400);
    ASSERT_EQ(me().height(), 240);
    err->setBuddyControl(QStringLiteral("TxtName"));
    ASSERT_EQ(place(), QPoint(100, 100)) << "a new control aligns to no side";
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
        err->surface()->move(100, 100);
        site.changed.clear();
        err->setAlignmentTo(c.side);
        EXPECT_EQ(place(), c.place);
        EXPECT_EQ(err->AlignmentTo(), c.side);
        EXPECT_EQ(site.changed, QStringList{"AlignmentTo"});
    }
}

TEST_F(Buddy, TheNameIsFoundWithoutRegardToCaseAndKeptAsTheFormSpellsIt) {
    startNew();
    err->setAlignmentTo(eiAlignBottom);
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
