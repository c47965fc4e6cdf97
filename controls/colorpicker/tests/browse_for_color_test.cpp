/*
 * Tests the control against a fake colour dialog, a simple container site and an event sink that
 * records each event raised. Each test starts without the custom-colour file and at 96 pixels per
 * inch, so 285 twips are 19 pixels and one pixel is 15 twips. The cases cover what SelectColor
 * reads and writes, the button's click flow, design colour, property setters, save and load,
 * sizing, mouse events and a control whose surface is gone.
 */
#include "custom_colors.h"

#include <Tinctor/BrowseForColor.h>

#include <plat/files/files.h>
#include <plat/profile/profile.h>
#include <plat/ui/colors.h>
#include <plat/ui/fakes.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/units.h>
#include <plat/ui/window_handle.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Tinctor;
using plat::kFalse;
using plat::kTrue;
using plat::ObjectRef;
using plat::Variant;
using plat::VBool;

namespace {

struct Raised {
    QString event;
    std::vector<Variant> args;
};

class Picker : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the twips conversion; TearDown puts 0 back so other tests see the platform's own
        // value.
        plat::ui::setPixelsPerInch(96);
        file = CustomColorFile::locate();
        // Each test starts from a missing file, so the dialog is first offered the grey ramp.
        QFile::remove(file.path());
        picker = std::make_shared<BrowseForColor>();
        picker->surface()->setParent(&form);
        picker->setSite(&site);
        picker->initNew();
        // initNew reported Font; clearing lets tests see only their own changes.
        site.changed.clear();
        sink = std::make_shared<plat::com::EventSink>();
        // Records every event with its arguments, in the order raised.
        sink->onAny([this](const QString& event, std::vector<Variant>& args) { raised.push_back({event, args}); });
        plat::com::connectEvents(picker, sink);
    }
    void TearDown() override { plat::ui::setPixelsPerInch(0); }

    // Writes values into this program's section before the dialog reads it.
    void store(int index, const QString& text) {
        // The folder may not exist yet, since SetUp removed the file and nothing wrote it.
        ASSERT_TRUE(plat::createFolderPath(file.folder.chopped(1)));
        ASSERT_TRUE(plat::writePrivateProfileString(file.section, "TNC" + QString::number(index), text, file.path()));
    }
    QByteArray fileBytes() const {
        QFile f(file.path());
        // The marker keeps a missing file distinguishable from real file content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    // SelectColor takes references, so the values are copied into parameters first.
    int32_t select(int32_t hwnd, int32_t init, VBool full) { return picker->SelectColor(hwnd, init, full); }
    QStringList eventNames() const {
        QStringList names;
        for (const Raised& r : raised) names << r.event;
        return names;
    }

    QWidget form;
    plat::ui::SimpleSite site;
    // Each dialog shown takes the next entry of answers (nullopt is a cancel) and is recorded in
    // asked; customAfter, when set, is what the dialog leaves in the custom colours.
    plat::ui::FakeColorDialogs dialogs;
    CustomColorFile file;
    std::shared_ptr<BrowseForColor> picker;
    std::shared_ptr<plat::com::EventSink> sink;
    std::vector<Raised> raised;
};

CustomColors ramp() {
    CustomColors c{};
    for (int i = 0; i < 16; ++i) c[size_t(i)] = rampColor(i);
    return c;
}

} // namespace

TEST_F(Picker, FirstChoiceShowsTheRampAndWritesTheHostsSection) {
    // Nothing is stored yet, yet an OK still writes all 16 keys.
    dialogs.answers = {0x336699};
    EXPECT_EQ(select(plat::ui::windowHandle(&form), 0x0000FF, kTrue), 0x336699);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].customColors, ramp());
    EXPECT_EQ(dialogs.asked[0].owner, &form);
    EXPECT_EQ(dialogs.asked[0].initial, 0x0000FFu);
    EXPECT_TRUE(dialogs.asked[0].fullOpen);
    // The section is named after this program; all 16 keys, white first.
    const QStringList keys = plat::profileKeyNames(file.section, file.path());
    EXPECT_EQ(keys.size(), 16);
    EXPECT_EQ(keys.first(), "TNC0");
    EXPECT_EQ(keys.last(), "TNC15");
    // 16777215 is 0xFFFFFF (slot 0) and 986895 is 0x0F0F0F (slot 15, 255 - 16 * 15 = 15 per
    // channel).
    EXPECT_EQ(plat::readProfileString(file.section, "TNC0", {}, file.path()), "16777215");
    EXPECT_EQ(plat::readProfileString(file.section, "TNC15", {}, file.path()), "986895");
}

TEST_F(Picker, CancelAnswersMinusOneAndWritesNothing) {
    // Even when the user changed custom colours before cancelling.
    CustomColors edited{};
    edited.fill(0x00FF00);
    dialogs.customAfter = edited;
    dialogs.answers = {std::nullopt};
    // A cancel with no file must not create one.
    EXPECT_EQ(select(0, 0, kFalse), kColorCancelled);
    EXPECT_FALSE(QFile::exists(file.path()));

    // With a stored file, a cancel must leave its bytes unchanged.
    store(2, "255");
    const QByteArray before = fileBytes();
    dialogs.answers = {std::nullopt};
    EXPECT_EQ(select(0, 0, kFalse), kColorCancelled);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Picker, OkWritesWhatTheDialogLeftInAllSixteenKeys) {
    store(3, "4660");
    CustomColors edited = ramp();
    // Slot 3 keeps its stored value while slot 7 is a new edit; both are expected back from the
    // file.
    edited[3] = 4660;
    edited[7] = 0xABCDEF;
    dialogs.customAfter = edited;
    dialogs.answers = {0x10};
    EXPECT_EQ(select(0, 0, kTrue), 0x10);
    EXPECT_EQ(file.read(), edited);
    EXPECT_EQ(plat::profileKeyNames(file.section, file.path()).size(), 16);

    // Unchanged colours are written too: a second OK leaves the same 16 values.
    dialogs.customAfter.reset();
    dialogs.answers = {0x20};
    EXPECT_EQ(select(0, 0, kTrue), 0x20);
    // The second dialog is offered what the first OK wrote.
    EXPECT_EQ(dialogs.asked.back().customColors, edited);
    EXPECT_EQ(file.read(), edited);
}

TEST_F(Picker, StoredValuesReachTheDialog) {
    store(0, "");            // empty: the ramp
    store(1, "abc");         // no number: black
    store(2, "&HFF");        // hexadecimal
    // The overflow error is caught inside storedColor, so reading goes on and the dialog still
    // opens.
    store(3, "99999999999"); // beyond 32 bits: the ramp, and the dialog still opens
    store(4, "-5");          // no colour: the ramp
    store(5, "65280");
    dialogs.answers = {std::nullopt};
    EXPECT_EQ(select(0, 0, kTrue), kColorCancelled);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // Slots 6 to 15 have no key and keep the ramp.
    CustomColors expected = ramp();
    // "abc" reads as 0, which is a valid colour, so it is kept as black rather than replaced by
    // the ramp.
    expected[1] = 0;
    expected[2] = 255;
    expected[5] = 65280;
    EXPECT_EQ(dialogs.asked[0].customColors, expected);
}

TEST_F(Picker, HostSectionsStayApart) {
    // A second section in the same file, written before this program's first dialog.
    const CustomColorFile other{file.folder, "OtherHost"};
    CustomColors theirs{};
    theirs.fill(0x0000FF);
    other.write(theirs);
    const QString otherSection = plat::readProfileString("OtherHost", "TNC0", {}, file.path());

    CustomColors mine{};
    mine.fill(0x00FF00);
    dialogs.customAfter = mine;
    dialogs.answers = {0x1};
    select(0, 0, kTrue);
    // This program's section did not exist, so the dialog sees the ramp, not the other host's
    // blue.
    EXPECT_EQ(dialogs.asked[0].customColors, ramp()); // the other host's colours are not ours
    EXPECT_EQ(file.read(), mine);
    EXPECT_EQ(other.read(), theirs);
}

TEST_F(Picker, SelectColorFollowsItsArgumentsAndChangesNone) {
    picker->setFullOpen(kTrue);
    // No window has this handle, so the dialog gets no owner; the initial colour's high bit is
    // passed through as is.
    int32_t hwnd = 0x7FFF0000, init = int32_t(0x8000000F); // an unknown window, a system colour
    VBool full = kFalse;
    dialogs.answers = {std::nullopt};
    picker->SelectColor(hwnd, init, full);
    EXPECT_EQ(dialogs.asked[0].owner, nullptr);
    EXPECT_EQ(dialogs.asked[0].initial, 0x8000000Fu); // passed on unchanged
    EXPECT_FALSE(dialogs.asked[0].fullOpen);          // the argument, not FullOpen
    EXPECT_EQ(hwnd, 0x7FFF0000);
    EXPECT_EQ(init, int32_t(0x8000000F));
    EXPECT_EQ(full, kFalse);
}

TEST_F(Picker, ButtonOpensTheDialogAndReportsTheOutcome) {
    struct Case {
        const char* what;
        VBool fullOpen;
        std::optional<uint32_t> answer;
        VBool newer;
        int32_t color;
    } cases[] = {
        {"chosen", kTrue, 0x445566, kTrue, 0x445566},
        {"cancelled", kFalse, std::nullopt, kFalse, 0x112233},
    };
    // Each case resets the colour and FullOpen, then clicks the button as a user would.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picker->setPickColor(0x112233);
        picker->setFullOpen(c.fullOpen);
        raised.clear();
        dialogs.asked.clear();
        dialogs.answers = {c.answer};
        // click() emits clicked, which reaches buttonClicked through the constructor's connection.
        picker->button()->click();
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].initial, 0x112233u);
        EXPECT_EQ(dialogs.asked[0].fullOpen, plat::isTrue(c.fullOpen));
        EXPECT_EQ(dialogs.asked[0].owner, picker->surface());
        EXPECT_EQ(eventNames(), (QStringList{"Click", "ColorChanged"}));
        // The first argument must stay a Boolean variant, not a number.
        EXPECT_EQ(raised[1].args[0].type(), plat::VarType::Bool);
        EXPECT_EQ(raised[1].args[0].toBool(), c.newer);
        EXPECT_EQ(raised[1].args[1].toLong(), c.color);
        EXPECT_EQ(picker->PickColor(), c.color);
    }
}

TEST_F(Picker, DesignColorFollowsPickColorOnlyWhileDesigning) {
    // False means the container is designing, so the design colour follows PickColor.
    site.userMode = false;
    picker->setPickColor(0x0000AA);
    EXPECT_EQ(picker->designColor(), 0x0000AA);
    // The OLE colour 0x0000AA keeps red in its low byte, so the surface shows red 0xAA.
    EXPECT_EQ(picker->surface()->palette().color(QPalette::Window), QColor(0xAA, 0, 0));
    // The surface's colour must not reach the button's face.
    EXPECT_EQ(picker->button()->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(site.changed, (QStringList{"DesignColor", "PickColor"}));

    // In user mode the design colour stays and only PickColor is reported.
    site.userMode = true;
    site.changed.clear();
    picker->setPickColor(0x00BB00);
    EXPECT_EQ(picker->designColor(), 0x0000AA);
    EXPECT_EQ(site.changed, QStringList{"PickColor"});

    picker->ResetDesignColor();
    EXPECT_EQ(picker->PickColor(), 0x0000AA);
    EXPECT_EQ(eventNames(), QStringList{"DesignColorReset"});
    EXPECT_EQ(raised[0].args[0].toLong(), 0x0000AA);
}

TEST_F(Picker, DesignColorResetHandlerMayChangeTheDesignColor) {
    auto handler = std::make_shared<plat::com::EventSink>();
    // The handler assigns to the by-reference argument, which is the design colour itself.
    handler->on("DesignColorReset", [](int32_t& designed) { designed = 0x0C0C0C; });
    plat::com::connectEvents(picker, handler);
    picker->setPickColor(0x111111);
    picker->ResetDesignColor();
    EXPECT_EQ(picker->designColor(), 0x0C0C0C);
    // PickColor was set from the old design colour before the handler changed it.
    EXPECT_NE(picker->PickColor(), 0x0C0C0C); // the colour was set before the handler ran
}

TEST_F(Picker, SettersTellTheContainer) {
    ObjectRef font = plat::ui::FontObject::create(QFont("Serif", 9));
    struct Case {
        const char* what;
        std::function<void()> set;
        QStringList changed;
    } cases[] = {
        {"Enabled", [&] { picker->setEnabled(kFalse); }, {"Enabled"}},
        {"Font", [&] { picker->setFont(font); }, {"Font"}},
        {"Caption", [&] { picker->setCaption("Pick"); }, {"Caption"}},
        {"ToolTipText", [&] { picker->setToolTipText("Choose a colour"); }, {"ToolTipText"}},
        {"WhatsThisHelpID", [&] { picker->setWhatsThisHelpID(12); }, {"WhatsThisHelpID"}},
        {"FullOpen", [&] { picker->setFullOpen(kFalse); }, {}},
    };
    for (const Case& c : cases) {
        site.changed.clear();
        c.set();
        EXPECT_EQ(site.changed, c.changed) << c.what;
    }
    QPushButton* b = picker->button();
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(picker->surface()->isEnabled());
    EXPECT_EQ(picker->Enabled(), kFalse);
    EXPECT_EQ(b->font().family(), "Serif");
    EXPECT_EQ(b->text(), "Pick");
    EXPECT_EQ(b->toolTip(), "Choose a colour");
    EXPECT_EQ(picker->WhatsThisHelpID(), 12);
    EXPECT_EQ(picker->FullOpen(), kFalse);
    EXPECT_EQ(picker->Font(), font);
}

TEST_F(Picker, FontChangesThroughTheObjectRestyleTheButton) {
    auto font = plat::ui::FontObject::create(QFont("Serif", 9));
    ObjectRef ref = font;
    picker->setFont(ref);
    // A change through the font object restyles button and surface without any call on the
    // control.
    font->setBold(kTrue);
    EXPECT_TRUE(picker->button()->font().bold());
    EXPECT_TRUE(picker->surface()->font().bold());

    // Once the control wears another font, the first one no longer restyles it.
    ObjectRef other = plat::ui::FontObject::create(QFont("Sans", 11));
    picker->setFont(other);
    // The first font was unwatched when replaced, so its italic change reaches nothing.
    font->setItalic(kTrue);
    EXPECT_FALSE(picker->button()->font().italic());
    EXPECT_EQ(picker->button()->font().family(), "Sans");

    ObjectRef nothing;
    // An empty reference is refused with an error.
    EXPECT_THROW(picker->setFont(nothing), plat::AutoError);
}

TEST_F(Picker, NewControlStartsFromTheContainer) {
    site.font = QFont("Serif", 13);
    // A design-time control: initNew takes the container's font and the button-face colour.
    site.userMode = false;
    BrowseForColor fresh;
    fresh.surface()->setParent(&form);
    fresh.setSite(&site);
    site.changed.clear();
    fresh.initNew();
    EXPECT_EQ(fresh.button()->font().family(), "Serif");
    EXPECT_DOUBLE_EQ(fresh.button()->font().pointSizeF(), 13);
    EXPECT_EQ(fresh.Caption(), "...");
    EXPECT_EQ(fresh.FullOpen(), kTrue);
    EXPECT_EQ(fresh.Enabled(), kTrue);
    EXPECT_EQ(fresh.designColor(), fresh.PickColor());
    // Only Font is reported; the colour and other values are set without propertyChanged.
    EXPECT_EQ(site.changed, QStringList{"Font"});
}

TEST_F(Picker, SavesWhatDiffersFromTheDefaultsAndLoadsItBack) {
    site.font = QFont("Serif", 10);
    {
        BrowseForColor fresh;
        fresh.setSite(&site);
        fresh.initNew();
        plat::ui::PropertyBag bag;
        fresh.save(bag);
        // The new control's button-face colour differs from the stored default 0; the rest does not.
        EXPECT_EQ(bag.names(), (QStringList{"PickColor", "DesignColor"}));
    }

    site.userMode = false;
    BrowseForColor a;
    a.setSite(&site);
    a.initNew();
    a.setPickColor(0x00FF00);
    a.setEnabled(kFalse);
    ObjectRef font = plat::ui::FontObject::create(QFont("Sans", 7));
    a.setFont(font);
    a.setCaption("Colour");
    a.setFullOpen(kFalse);
    a.setToolTipText("tip");
    a.setWhatsThisHelpID(99);
    plat::ui::PropertyBag bag;
    a.save(bag);
    // Every property changed from its default is saved, in writeProperties' order.
    EXPECT_EQ(bag.names(), (QStringList{"PickColor", "DesignColor", "Enabled", "Font", "Caption", "FullyOpen",
                                        "ToolTipText", "WhatsThisHelpID"}));

    // Loading in user mode: the loaded colour still becomes the design colour, since
    // readProperties takes it from PickColor.
    site.userMode = true;
    BrowseForColor b;
    b.setSite(&site);
    site.changed.clear();
    b.load(bag);
    EXPECT_EQ(b.PickColor(), 0x00FF00);
    EXPECT_EQ(b.designColor(), 0x00FF00);
    EXPECT_EQ(b.Enabled(), kFalse);
    EXPECT_FALSE(b.button()->isEnabled());
    EXPECT_FALSE(b.surface()->isEnabled());
    EXPECT_EQ(b.button()->font().family(), "Sans");
    EXPECT_EQ(b.Caption(), "Colour");
    EXPECT_EQ(b.FullOpen(), kFalse);
    EXPECT_EQ(b.ToolTipText(), "tip");
    EXPECT_EQ(b.WhatsThisHelpID(), 99);
    // readProperties applies values directly, so no propertyChanged reaches the container.
    EXPECT_TRUE(site.changed.isEmpty()); // loading changes nothing a designer must save
}

TEST_F(Picker, LoadingAnEmptyBagGivesTheDefaults) {
    site.font = QFont("Serif", 12);
    BrowseForColor b;
    b.setSite(&site);
    b.load(plat::ui::PropertyBag());
    // The stored default colour is 0, not the button face a new control gets.
    EXPECT_EQ(b.PickColor(), 0);
    EXPECT_EQ(b.designColor(), 0);
    EXPECT_EQ(b.Enabled(), kTrue);
    // The font falls back to the container's ambient font.
    EXPECT_EQ(b.button()->font().family(), "Serif");
    EXPECT_EQ(b.Caption(), "...");
    EXPECT_EQ(b.FullOpen(), kTrue);
    EXPECT_EQ(b.ToolTipText(), "");
    EXPECT_EQ(b.WhatsThisHelpID(), 0);
}

TEST_F(Picker, LoadingPassesOverAPropertyItCannotRead) {
    plat::ui::PropertyBag bag;
    // This value fails in its step, so PickColor keeps its previous value while later steps still
    // run.
    bag.writeProperty("PickColor", Variant("not a colour"));
    // Not a font object: the Font step fails and the current font stays.
    bag.writeProperty("Font", Variant(int32_t(5))); // no font object
    bag.writeProperty("Caption", Variant("Still read"));
    bag.writeProperty("WhatsThisHelpID", Variant(int32_t(7)));
    const int32_t before = picker->PickColor();
    picker->load(bag);
    EXPECT_EQ(picker->PickColor(), before);
    EXPECT_EQ(picker->Caption(), "Still read");
    EXPECT_EQ(picker->WhatsThisHelpID(), 7);
}

TEST_F(Picker, SizeSnapsToTheSmallestAndTheButtonFillsTheControl) {
    // Shown so resizing delivers resize events that reach resized().
    form.show();
    const int side = 19; // 285 twips at 96 pixels per inch
    struct Case {
        int w, h, expectW, expectH;
    } cases[] = {
        {10, 10, side, side}, {10, 40, side, 40}, {40, 10, 40, side}, {60, 30, 60, 30}, {side, side, side, side},
    };
    for (const Case& c : cases) {
        picker->surface()->resize(c.w, c.h);
        EXPECT_EQ(picker->surface()->size(), QSize(c.expectW, c.expectH)) << c.w << "x" << c.h;
        EXPECT_EQ(picker->button()->geometry(), QRect(0, 0, c.expectW, c.expectH)) << c.w << "x" << c.h;
    }
}

TEST_F(Picker, MouseEventsCarryTheButtonsOwnValuesInTwips) {
    form.show();
    QPushButton* b = picker->button();
    // Sends the event straight to the button at pixel (4, 6), the point whose twips are checked.
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
        QMouseEvent e(type, QPointF(4, 6), b->mapToGlobal(QPointF(4, 6)), button, held, mods);
        QApplication::sendEvent(b, &e);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, Qt::ControlModifier);
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    ASSERT_EQ(eventNames(), (QStringList{"MouseDown", "MouseMove", "MouseUp"}));
    struct Expect {
        int button, shift;
    } expect[] = {{2, 1}, {2, 2}, {2, 0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(raised[i].event.toStdString());
        ASSERT_EQ(raised[i].args.size(), 4u);
        EXPECT_EQ(raised[i].args[0].toLong(), expect[i].button);
        EXPECT_EQ(raised[i].args[1].toLong(), expect[i].shift);
        EXPECT_EQ(raised[i].args[2].type(), plat::VarType::R4);
        // 4 pixels times 15 twips per pixel at 96 pixels per inch.
        EXPECT_FLOAT_EQ(raised[i].args[2].toSingle(), 60); // 4 pixels
        EXPECT_FLOAT_EQ(raised[i].args[3].toSingle(), 90); // 6 pixels
    }
}

TEST_F(Picker, ControlOutlivingItsFormSaysSo) {
    auto lone = std::make_shared<BrowseForColor>();
    {
        QWidget gone;
        // Deleting the parent at the end of the scope destroys the surface and the button with it.
        lone->surface()->setParent(&gone);
    }
    EXPECT_EQ(lone->surface(), nullptr);
    // Each of these accessors checks for the button first and raises ObjectNotSet.
    for (auto touch : std::vector<std::function<void()>>{[&] { lone->setCaption("x"); }, [&] { lone->PickColor(); },
                                                         [&] { lone->setEnabled(kFalse); }}) {
        try {
            touch();
            ADD_FAILURE() << "no error";
        } catch (const plat::AutoError& e) {
            EXPECT_EQ(e.number(), plat::err::ObjectNotSet);
        }
    }
    // The dialog needs no surface.
    dialogs.answers = {0x5};
    int32_t h = 0, c = 0;
    VBool f = kTrue;
    // SelectColor uses no surface, so it still answers the dialog's colour.
    EXPECT_EQ(lone->SelectColor(h, c, f), 0x5);
}
