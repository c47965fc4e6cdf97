// The about box through its settings object: defaults, the random service picture, what reaches
// the window and when, owners, layout and etched lines, sounds, the links and what they open, the
// pictures' mouse handling, the service-picture switch, shadows, the self-closing timer and the
// events. Timers, sounds, modal loops, random numbers and the desktop's opener are fakes.
#include "about_layout.h"
#include "clsAbout.h"
#include "frmAbout.h"

#include <Hoverel/HyperLink.h>
#include <Tamblin/clsFADA.h>

#include <plat/base/fakes.h>
#include <plat/com/com.h>
#include <plat/com/events.h>
#include <plat/shell/fakes.h>
#include <plat/sound/fakes.h>
#include <plat/ui/colors.h>
#include <plat/ui/fakes.h>
#include <plat/ui/font_object.h>
#include <plat/ui/picture.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>
#include <plat/ui/window_handle.h>
#include <plat/ui/window_object.h>

#include "owner_table.h"
#include "sound_fixture.h"
#include "test_env.h"
#include "window_test.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace plat::ui;
using Pellora::AboutValues;
using Pellora::clsAbout;
using Pellora::frmAbout;
using Link = Pellora::aboutLinks::Link;

namespace {

// The library under whose name the resource pictures (bitmaps, icons, the hand cursor) are loaded,
// so they can be compared with what the object and the window hold.
const QString Library = QStringLiteral("Pellora");

using pellora_tests::click;
using pellora_tests::flushDeletes;

// Sends one synthetic mouse event straight to the widget at its centre, with the matching global
// position. The event goes through QApplication rather than the window system, so the widget need
// not be exposed.
void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton,
           Qt::MouseButtons held = Qt::NoButton) {
    const QPointF at = widget->rect().center();
    QMouseEvent e(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}
// A press lists its button among the held buttons, as a real press does. A release lists none
// held, so a handler that checks the held state sees the button as up.
void press(QWidget* w, Qt::MouseButton b = Qt::LeftButton) { mouse(w, QEvent::MouseButtonPress, b, b); }
void release(QWidget* w, Qt::MouseButton b = Qt::LeftButton) { mouse(w, QEvent::MouseButtonRelease, b); }
// A move with no button and none held, which the pictures take as hovering.
void hover(QWidget* w) { mouse(w, QEvent::MouseMove, Qt::NoButton); }

// Reference images by resource number, compared pixel for pixel with the pictures the object and
// its windows hold.
QImage bitmap(int number) { return loadResPicture(Library, number, ResourceKind::Bitmap)->image(); }
QImage icon(int number) { return loadResPicture(Library, number, ResourceKind::Icon)->image(); }

// Returns a new picture on every call, so pictures from separate calls differ by identity even
// though their pixels match. The tests compare PictureRefs by identity to show that the caller's
// own object reaches the window.
PictureRef redPicture(int size = 32) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return Picture::fromImage(image);
}

class About : public pellora_tests::WindowTest<frmAbout> {
protected:
    // Each test gets a fresh object, built after the base fixture's set-up. The fake timers,
    // sounds and random source are fixture members, so they already exist when the constructor
    // draws the service picture.
    void SetUp() override {
        WindowTest::SetUp();
        about = std::make_shared<clsAbout>();
    }
    // The object is reset first, so its destructor lets its windows go before the base fixture's
    // closeAndCheck runs for the about windows.
    void TearDown() override {
        about.reset();
        closeAndCheck("an about window");
    }

    // Shows through the object and returns the window of that show; ShowSplashScreen is expected
    // to answer False for every modality tried. The default icon is a missing argument, which is
    // what a caller that leaves it out passes.
    frmAbout* show(int32_t modality = 0, plat::Variant icon = plat::Variant::missing()) {
        EXPECT_EQ(about->ShowSplashScreen(modality, icon), plat::kFalse);
        return about->window();
    }
    // Events of the object, as a caller receives them.
    void listen() {
        // The handlers capture the fixture through this, so the sink must not outlive the test.
        // Each handler receives its arguments by reference, as a by-reference event hands them
        // over.
        auto sink = std::make_shared<plat::com::EventSink>();
        sink->on(QStringLiteral("ProgramIconClick"), [this](int16_t& button, int16_t& clicks) {
            iconClicks.push_back({button, clicks});
            clicks = 999; // the window's count is not the client's to change
        });
        sink->on(QStringLiteral("CustomClick"), [this] { ++customClicks; });
        sink->on(QStringLiteral("F1keypressed"), [this] { ++f1; });
        plat::com::connectEvents(about, sink);
    }

    // Reads one pixel of the window's drawn image at client coordinates; the etched-line test
    // checks the lines pixel by pixel through this.
    static QColor pixel(frmAbout* w, int x, int y) { return w->image().pixelColor(x, y); }

    // The fakes are declared before the object, so they exist when SetUp builds it and are
    // destroyed only after TearDown has let it go.
    FakeTimers timers;
    plat::sound::FakeSound sounds;
    plat::FakeRandomSource random;
    std::shared_ptr<clsAbout> about;
    // Each ProgramIconClick as the caller received it: the button first, then the click count.
    std::vector<std::pair<int16_t, int16_t>> iconClicks;
    int customClicks = 0;
    int f1 = 0;
};

TEST_F(About, Defaults) {
    using namespace syscolor;
    // Numbers and flags are read once each into a table, so a failure names the property through
    // what.
    struct Case {
        const char* what;
        int32_t value;
        int32_t expected;
    } numbers[] = {
        {"IconClicks", about->IconClicks(), 0},
        {"OnLoad", about->OnLoad(), plat::kFalse},
        {"ProgramCopyWriteShadowColor", about->ProgramCopyWriteShadowColor(), ole(ButtonHighlight)},
        {"ProgramCopyWriteForeColor", about->ProgramCopyWriteForeColor(), ole(ButtonText)},
        {"MailToAddressForeColor", about->MailToAddressForeColor(), ole(Highlight)},
        {"WebAddressForeColor", about->WebAddressForeColor(), ole(Highlight)},
        {"WebAddressShadowColor", about->WebAddressShadowColor(), ole(HighlightText)},
        {"YourCompanyNameShadowColor", about->YourCompanyNameShadowColor(), ole(ButtonHighlight)},
        {"YourCompanyNameForeColor", about->YourCompanyNameForeColor(), ole(ButtonText)},
        {"TitleNameTriShadowColor", about->TitleNameTriShadowColor(), ole(ButtonShadow)},
        {"TitleNameShadowColor", about->TitleNameShadowColor(), ole(ButtonHighlight)},
        {"TitleNameForeColor", about->TitleNameForeColor(), ole(ButtonText)},
        {"VersionalShadowColor", about->VersionalShadowColor(), ole(ButtonHighlight)},
        {"VersionalForeColor", about->VersionalForeColor(), ole(ButtonText)},
        {"SplashBackColor", about->SplashBackColor(), ole(ButtonFace)},
        {"LineEtchedShadowColor", about->LineEtchedShadowColor(), ole(ButtonHighlight)},
        {"LineEtchedForeColor", about->LineEtchedForeColor(), ole(ButtonShadow)},
        {"BGPTop", about->BGPTop(), 0},
        {"BGPLeft", about->BGPLeft(), 0},
        {"SoundsOnOff", about->SoundsOnOff(), plat::kFalse},
        {"WarnForeColor", about->WarnForeColor(), ole(GrayText)},
        {"WarnFontBold", about->WarnFontBold(), plat::kFalse},
        {"SupportToAddressForeColor", about->SupportToAddressForeColor(), ole(Highlight)},
        {"CustomVisible", about->CustomVisible(), plat::kFalse},
    };
    for (const Case& c : numbers) EXPECT_EQ(c.value, c.expected) << c.what;
    struct Text {
        const char* what;
        QString value;
        const char* expected;
    } texts[] = {
        {"WarnCaption", about->WarnCaption(),
         "Warning: this program is protected by copyright law. Copying or distributing it, or any part of it, "
         "without the author's permission is not allowed."},
        {"AuthorCaption", about->AuthorCaption(), "Author:"},
        {"SupportCaption", about->SupportCaption(), "Support:"},
        {"FontNameChange", about->FontNameChange(), "Tahoma"},
        {"ServiceToolTip", about->ServiceToolTip(), "This program is free to all active US military service personal"},
        {"FlagCountryToolTip", about->FlagCountryToolTip(), "Proudly Made in the U.S.A."},
        {"ServiceWebAddress", about->ServiceWebAddress(),
         "http://www.zvek.example/thankyou/service/thankyouusmilitary.htm"},
        {"CountryFlagWebAddress", about->CountryFlagWebAddress(),
         "http://www.zvek.example/thankyou/service/countryflag.htm"},
        {"ProgramIconWebAddress", about->ProgramIconWebAddress(), "http://www.zvek.example/programs/programs.htm"},
        {"LogoWebAddress", about->LogoWebAddress(), "http://www.zvek.example/"},
        {"MailToSubject", about->MailToSubject(), ""},
        {"MailToAddress", about->MailToAddress(), ""},
        {"WebAddress", about->WebAddress(), ""},
        {"ProgramCopyWrite", about->ProgramCopyWrite(), ""},
        {"YourCompanyName", about->YourCompanyName(), ""},
        {"Versional", about->Versional(), ""},
        {"TitleName", about->TitleName(), ""},
        {"MidiFileName", about->MidiFileName(), ""},
        {"WaveFileName", about->WaveFileName(), ""},
        {"MailToBody", about->MailToBody(), ""},
        {"SimilarProgramToolTip", about->SimilarProgramToolTip(), ""},
        {"SimilarProgramWebAddress", about->SimilarProgramWebAddress(), ""},
        {"SupportToAddress", about->SupportToAddress(), ""},
        {"CustomCaption", about->CustomCaption(), ""},
    };
    // Expected texts are given as UTF-8 literals and converted before comparing, and the failure
    // message names the property.
    for (const Text& t : texts) EXPECT_EQ(t.value, QString::fromUtf8(t.expected)) << t.what;
    EXPECT_TRUE(about->gm_Me_Passer().isEmpty());
    // The flag picture is loaded at creation as an icon with two sizes and the service picture as
    // a 48 by 48 bitmap. The other pictures start empty, and no window exists before the first
    // show.
    ASSERT_TRUE(about->theFlagIcon());
    EXPECT_EQ(about->theFlagIcon()->type(), PictureType::Icon);
    EXPECT_EQ(about->theFlagIcon()->image(), icon(clsAbout::FlagIcon));
    EXPECT_EQ(about->theFlagIcon()->icon().availableSizes().size(), 2); // 32 x 32 and 16 x 16
    ASSERT_TRUE(about->theServiceIcon());
    EXPECT_EQ(about->theServiceIcon()->type(), PictureType::Bitmap);
    EXPECT_EQ(about->theServiceIcon()->pixelSize(), QSize(48, 48));
    EXPECT_EQ(about->theBGPicture(), nullptr);
    EXPECT_EQ(about->theSimilarProgramIcon(), nullptr);
    EXPECT_EQ(about->window(), nullptr);
}

// r x 4 + 101, whole part: each quarter of [0, 1) picks one bitmap; drawn once per object.
TEST_F(About, TheServicePictureIsDrawnOncePerObject) {
    // Worked cases: 0.2499 x 4 + 101 = 101.9996, whole part 101; 0.25 gives exactly 102; 0.9999
    // gives 104.9996, still 104. No r below 1 reaches 105.
    struct Case {
        double r;
        int bitmap;
    } cases[] = {{0, 101}, {0.2499, 101}, {0.25, 102}, {0.9999, 104}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(Pellora::serviceBitmapFor(c.r), c.bitmap);
        // The fake source hands out these numbers in order and counts the requests. Resetting
        // asked shows that building an object asks exactly once.
        random.numbers = {c.r};
        random.asked = 0;
        auto object = std::make_shared<clsAbout>();
        EXPECT_EQ(random.asked, 1);
        EXPECT_EQ(object->theServiceIcon()->image(), bitmap(c.bitmap));
    }
    // One object shown twice shows one picture, and draws no other.
    random.numbers = {0.5};
    about = std::make_shared<clsAbout>();
    // Requests are counted after construction; the two shows must add none, so the picture stays
    // the one drawn for this object.
    const int asked = random.asked;
    QPointer<frmAbout> first = show();
    QPointer<frmAbout> second = show();
    EXPECT_EQ(random.asked, asked);
    // The first window's field and the second window's image both hold the object's own picture,
    // not a copy or a new draw.
    EXPECT_EQ(first->ServiceIcon, about->theServiceIcon());
    EXPECT_EQ(second->imgService->picture(), about->theServiceIcon());
    EXPECT_EQ(about->theServiceIcon()->image(), bitmap(103));
}

// Every value the object holds is the window's when it loads, written through the names callers use.
TEST_F(About, EveryPropertyReachesTheWindow) {
    // Pointers to members pair each dispatch name with the window field it must land in, so one
    // table drives both the writes and the checks.
    struct Text {
        const char* name;
        QString AboutValues::*field;
    } texts[] = {
        {"MailToSubject", &AboutValues::MailToSubject},
        {"MailToAddress", &AboutValues::MailToAddress},
        {"WebAddress", &AboutValues::WebAddress},
        {"ProgramCopyWrite", &AboutValues::ProgramCopyWrite},
        {"YourCompanyName", &AboutValues::YourCompanyName},
        {"Versional", &AboutValues::Versional},
        {"TitleName", &AboutValues::TitleName},
        {"WarnCaption", &AboutValues::WarnCaption},
        {"AuthorCaption", &AboutValues::AuthorCaption},
        {"MidiFileName", &AboutValues::MidiFileName},
        {"WaveFileName", &AboutValues::WaveFileName},
        {"MailToBody", &AboutValues::MailToBody},
        {"SimilarProgramToolTip", &AboutValues::SimilarProgramToolTip},
        {"ServiceToolTip", &AboutValues::ServiceToolTip},
        {"FlagCountryToolTip", &AboutValues::FlagCountryToolTip},
        {"SimilarProgramWebAddress", &AboutValues::SimilarProgramWebAddress},
        {"ServiceWebAddress", &AboutValues::ServiceWebAddress},
        {"CountryFlagWebAddress", &AboutValues::CountryFlagWebAddress},
        {"SupportToAddress", &AboutValues::SupportToAddress},
        {"SupportCaption", &AboutValues::SupportCaption},
        {"ProgramIconWebAddress", &AboutValues::ProgramIconWebAddress},
        {"LogoWebAddress", &AboutValues::LogoWebAddress},
        {"FontNameChange", &AboutValues::FontNameChange},
        {"CustomCaption", &AboutValues::CustomCaption},
    };
    struct Number {
        const char* name;
        int32_t AboutValues::*field;
    } numbers[] = {
        {"ProgramCopyWriteShadowColor", &AboutValues::ProgramCopyWriteShadowColor},
        {"ProgramCopyWriteForeColor", &AboutValues::ProgramCopyWriteForeColor},
        {"MailToAddressForeColor", &AboutValues::MailToAddressForeColor},
        {"WebAddressForeColor", &AboutValues::WebAddressForeColor},
        {"WebAddressShadowColor", &AboutValues::WebAddressShadowColor},
        {"YourCompanyNameShadowColor", &AboutValues::YourCompanyNameShadowColor},
        {"YourCompanyNameForeColor", &AboutValues::YourCompanyNameForeColor},
        {"TitleNameTriShadowColor", &AboutValues::TitleNameTriShadowColor},
        {"TitleNameShadowColor", &AboutValues::TitleNameShadowColor},
        {"TitleNameForeColor", &AboutValues::TitleNameForeColor},
        {"VersionalShadowColor", &AboutValues::VersionalShadowColor},
        {"VersionalForeColor", &AboutValues::VersionalForeColor},
        {"SplashBackColor", &AboutValues::SplashBackColor},
        {"LineEtchedShadowColor", &AboutValues::LineEtchedShadowColor},
        {"LineEtchedForeColor", &AboutValues::LineEtchedForeColor},
        {"BGPTop", &AboutValues::BGPTop},
        {"BGPLeft", &AboutValues::BGPLeft},
        {"WarnForeColor", &AboutValues::WarnForeColor},
        {"SupportToAddressForeColor", &AboutValues::SupportToAddressForeColor},
    };
    struct Flag {
        const char* name;
        plat::VBool AboutValues::*field;
    } flags[] = {
        {"SoundsOnOff", &AboutValues::SoundsOnOff},
        {"WarnFontBold", &AboutValues::WarnFontBold},
        {"CustomVisible", &AboutValues::CustomVisible},
    };
    // Writes through invoke by name, as a late-bound caller does. A property whose dispatch name
    // is wired to the wrong field fails here even though its typed setter works.
    auto let = [&](const char* name, plat::Variant value) {
        std::vector<plat::Variant> args{std::move(value)};
        about->invoke(QString::fromLatin1(name), plat::CallKind::PropertyLet, args);
    };
    int n = 0;
    // Each text is its own name followed by a running number, so every value is unique and a value
    // crossed into another field shows in the failure.
    for (const Text& t : texts) let(t.name, QStringLiteral("%1 %2").arg(QString::fromLatin1(t.name)).arg(++n));
    // Colours continue the count after the 24 texts: the first, ProgramCopyWriteShadowColor, gets
    // 25 x 0x100 = 0x1900, and no two colours are equal.
    for (const Number& c : numbers) let(c.name, int32_t(0x000100 * ++n));
    for (const Flag& f : flags) let(f.name, true);
    let("IconClicks", int16_t(7));

    QPointer<frmAbout> w = show();
    ASSERT_TRUE(w);
    // The count restarts so the checks rebuild the same sequence, in the same table order, that
    // the writes used.
    n = 0;
    for (const Text& t : texts)
        EXPECT_EQ((*w).*(t.field), QStringLiteral("%1 %2").arg(QString::fromLatin1(t.name)).arg(++n)) << t.name;
    for (const Number& c : numbers) EXPECT_EQ((*w).*(c.field), 0x000100 * ++n) << c.name;
    for (const Flag& f : flags) EXPECT_EQ((*w).*(f.field), plat::kTrue) << f.name;
    EXPECT_EQ(w->IconClicks, 7);
    // OnLoad was never written, so the window keeps the object's default False.
    EXPECT_EQ(w->OnLoad, plat::kFalse);
    // The custom caption is kept, never shown.
    EXPECT_EQ(w->cmdCustom->text(), QStringLiteral("&System Info"));
}

// Pictures go to the window as the caller's own objects, and only those that hold one.
TEST_F(About, PicturesReachTheWindowOnlyWhenSetAndByReference) {
    // The background is 20 pixels square and the other two are 32; each is its own object, so
    // identity tells them apart.
    const PictureRef background = redPicture(20), similar = redPicture(), program = redPicture();
    struct Case {
        const char* what;
        bool set;
    } cases[] = {{"set", true}, {"none", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        about = std::make_shared<clsAbout>();
        about->setTheBGPicture(c.set ? background : nullptr);
        about->setTheSimilarProgramIcon(c.set ? similar : nullptr);
        // In the empty round every picture is cleared: the flag by writing Nothing through
        // PropertySet by name, the service through its setter.
        if (!c.set) {
            // Written with Nothing through its name: none.
            std::vector<plat::Variant> args{plat::Variant::nothing()};
            about->invoke(QStringLiteral("theFlagIcon"), plat::CallKind::PropertySet, args);
            about->setTheServiceIcon(nullptr);
        }
        // Read back after the writes, so the expectations use whatever the object now holds: its
        // loaded defaults in the first round, none in the second.
        const PictureRef flag = about->theFlagIcon(), service = about->theServiceIcon();
        // The program icon travels as the show's argument. A missing argument holds no picture,
        // which leaves SplashIcon empty.
        QPointer<frmAbout> w = show(0, c.set ? toVariant(program) : plat::Variant::missing());
        EXPECT_EQ(w->BGPicture, c.set ? background : nullptr);
        EXPECT_EQ(w->SimilarProgramIcon, c.set ? similar : nullptr);
        EXPECT_EQ(w->SplashIcon, c.set ? program : nullptr);
        EXPECT_EQ(w->FlagIcon, flag);
        EXPECT_EQ(w->ServiceIcon, service);
        EXPECT_EQ(w->imgB->picture(), c.set ? background : nullptr);
        EXPECT_EQ(w->imgSimilarProgram->picture(), c.set ? similar : nullptr);
        EXPECT_EQ(w->imgProgramIcon->picture(), c.set ? program : nullptr);
        // The flag and service images are compared with the pictures read from the object above;
        // in the empty round both are null.
        EXPECT_EQ(w->imgCountryFlag->picture(), c.set ? flag : nullptr);
        EXPECT_EQ(w->imgService->picture(), c.set ? service : nullptr);
        // Closing unloads the window, but the QPointer still reaches it because the object keeps
        // it until it lets it go, so its fields can still be checked.
        w->close();
        // The window lets its pictures go as it unloads; the object keeps its own.
        EXPECT_EQ(w->BGPicture, nullptr);
        EXPECT_EQ(w->imgProgramIcon->picture(), nullptr);
        EXPECT_EQ(about->theBGPicture(), c.set ? background : nullptr);
    }
}

// FontNameChange, WarnCaption and YourCompanyName written after a show change the window's value,
// not what it shows; other writes stay with the object.
TEST_F(About, LateWritesReachTheWindowsValueButNotTheScreen) {
    about->setTitleName(QStringLiteral("Ormlet"));
    about->setYourCompanyName(QStringLiteral("zvek"));
    QPointer<frmAbout> w = show();
    // What the window shows at load, kept for comparison after the late writes: the title's font
    // family and the warning label's caption.
    const QString face = w->lblT[0]->font().family();
    const QString warning = w->lblWarn->caption();
    // Written while the window is open. The first three reach the window's fields at once; the
    // title stays with the object alone.
    about->setWarnCaption(QStringLiteral("Later warning"));
    about->setFontNameChange(QStringLiteral("Ormlet Test Serif"));
    about->setYourCompanyName(QStringLiteral("Later company"));
    about->setTitleName(QStringLiteral("Later title"));
    EXPECT_EQ(w->WarnCaption, QStringLiteral("Later warning"));
    EXPECT_EQ(w->FontNameChange, QStringLiteral("Ormlet Test Serif"));
    EXPECT_EQ(w->YourCompanyName, QStringLiteral("Later company"));
    // The title field still holds the value from the show, so the object forwards only some of its
    // properties to an open window.
    EXPECT_EQ(w->TitleName, QStringLiteral("Ormlet"));
    EXPECT_EQ(w->lblWarn->caption(), warning);
    EXPECT_EQ(w->lblT[0]->font().family(), face);
    // The company name shown at load stays in its label and in the logo's tooltip, even though the
    // window's field has changed.
    EXPECT_EQ(w->lblC[0]->caption(), QStringLiteral("zvek"));
    EXPECT_EQ(w->imgLogo->toolTip(), QStringLiteral("zvek"));
}

TEST_F(About, TheOwnerIsTheWindowHandedOverOrNone) {
    // Each case in the shared owner table either sets the handed-over owner or leaves it unset,
    // and expectOwner checks the window against what that case names.
    const pellora_tests::OwnerTable table = pellora_tests::ownerTable();
    for (const pellora_tests::OwnerCase& c : table.cases) {
        SCOPED_TRACE(c.what);
        about = std::make_shared<clsAbout>();
        if (c.passer) about->setGm_Me_Passer(*c.passer);
        QPointer<frmAbout> w = show();
        pellora_tests::expectOwner(w, table, c.owned);
        // Closed each round so that no window from one owner case is still open during the next.
        if (w) w->close();
    }
}

// Only 0 and 1 are modalities: any other makes the window with the object's values and never loads it.
TEST_F(About, AModalityOtherThanZeroOrOneShowsNothing) {
    // A title is set first to show that the window still receives the object's values although it
    // never shows.
    about->setTitleName(QStringLiteral("Ormlet"));
    for (int32_t modality : {2, -1}) {
        SCOPED_TRACE(modality);
        QPointer<frmAbout> w = show(modality);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->TitleName, QStringLiteral("Ormlet"));
        // There is no sound player, so the window's load, which starts the sounds, never ran.
        EXPECT_EQ(w->sounds(), nullptr);
    }
}

// Each modeless show leaves a window of its own open, and the events of both reach the object.
TEST_F(About, TwoModelessShowsBothReportToTheObject) {
    // The custom button is made visible so both windows can raise CustomClick.
    about->setCustomVisible(plat::kTrue);
    listen();
    QPointer<frmAbout> first = show();
    QPointer<frmAbout> second = show();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    first->cmdCustom->click();
    second->cmdCustom->click();
    // Only the first window's program icon is clicked. That window was let go by the second show,
    // yet its event still reaches the object.
    click(first->imgProgramIcon);
    EXPECT_EQ(customClicks, 2);
    EXPECT_EQ(iconClicks.size(), 1u);
    EXPECT_TRUE(first->isVisible()); // the custom button leaves the window open
    // The first, let go, goes once it is closed.
    first->cmdOK->click();
    // The let-go window is deleted later through the event loop; flushing the deferred deletes is
    // what makes the QPointer null here.
    flushDeletes();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
}

// At 96 ppi: a title of 400 pixels leaves the designed width, 401 makes 401 x 15 + 2520 twips; a
// notice of 55 pixels leaves the designed height, 56 makes 56 x 15 + 3770 twips.
TEST(AboutLayout, ALongTitleWidensAndALongNoticeHeightensTheWindow) {
    // The conversion needs a known density: at 96 ppi one pixel is 1440 / 96 = 15 twips.
    setPixelsPerInch(96);
    using namespace Pellora::aboutLayout;
    struct Case {
        int pixels;
        double width, height;
    } cases[] = {{55, 8235, 4440}, {56, 8235, 4610}, {400, 8235, 9770}, {401, 8535, 9785}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_DOUBLE_EQ(outerWidthTwips(8235, c.pixels), c.width);
        EXPECT_DOUBLE_EQ(outerHeightTwips(4440, c.pixels), c.height);
    }
    setPixelsPerInch(0);
}

// f = 1 at 96 ppi, 1.25 at 120: x round(78f), rows round(64f), round(159f), round(190f) and the
// notice's bottom + 8, length round(W - 88f), halves to even.
TEST(AboutLayout, EtchedLinesScaleWithThePixelFactor) {
    struct Case {
        double f;
        int width, noticeBottom;
        int16_t x, y0, y1, y2, y3, length;
    } cases[] = {
        {1.0, 543, 206, 78, 64, 159, 190, 214, 455},
        {1.25, 679, 258, 98, 80, 199, 238, 266, 569},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        const auto lines = Pellora::aboutLayout::etchedLines(c.f, c.width, c.noticeBottom);
        const int16_t rows[] = {c.y0, c.y1, c.y2, c.y3};
        // Every line shares the same x and length; only its row differs, taken in the order of the
        // four rows.
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].x, c.x);
            EXPECT_EQ(lines[i].y, rows[i]);
            EXPECT_EQ(lines[i].length, c.length);
        }
    }
}

TEST_F(About, TheWindowIsSizedByItsTitleAndNoticeAndCentred) {
    struct Case {
        const char* what;
        QString title, notice;
    } cases[] = {
        {"short texts", QStringLiteral("Ormlet"), QStringLiteral("Short notice.")},
        {"a long title", QStringLiteral("Ormlet, the character map for every font of every user"), QString()},
        {"a long notice", QStringLiteral("Ormlet"), QStringLiteral("A notice of many words. ").repeated(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        about->setTitleName(c.title);
        about->setWarnCaption(c.notice);
        QPointer<frmAbout> w = show();
        // Expectations are derived from the rendered label sizes, so the layout rules are checked
        // against real text measurement.
        const int title = w->lblT[0]->width(), notice = w->lblWarn->height();
        // The notice wraps within a fixed 444 pixels; only its height grows with the text.
        EXPECT_EQ(w->lblWarn->width(), 444);
        const TwipsRect r = twipsRect(w);
        // A tolerance of 7.5 twips is half a pixel at 96 ppi, which covers sizing the window in
        // whole pixels.
        EXPECT_NEAR(r.width, title > 400 ? pixelsToTwips(title) + 2520 : 8235, 7.5);
        EXPECT_NEAR(r.height, notice > 55 ? pixelsToTwips(notice) + 3770 : 4440, 7.5);
        // Centred on the screen to within 15 twips on each axis.
        EXPECT_NEAR(r.left, (screenWidth() - r.width) / 2, 15);
        EXPECT_NEAR(r.top, (screenHeight() - r.height) / 2, 15);
        // The buttons keep to the bottom right corner.
        const QSize client = w->contentsRect().size();
        // Whatever the size, OK sits 8 pixels in from the client's right edge with its top 25
        // pixels above the bottom, and Shape1 spans the full client height.
        EXPECT_EQ(w->clientPos(w->cmdOK), QPoint(client.width() - w->cmdOK->width() - 8, client.height() - 25));
        EXPECT_EQ(w->Shape1->bounds().height(), client.height());
        w->close();
    }
}

TEST_F(About, TheCustomButtonShowsOnlyWhenAskedAndTheOkButtonLosesItsAccessKey) {
    listen();
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        about->setCustomVisible(plat::vbool(visible));
        QPointer<frmAbout> w = show();
        // The OK caption has no ampersand, so it carries no access key.
        EXPECT_EQ(w->cmdOK->text(), QStringLiteral("OK"));
        // OK keeps the same place whether or not the custom button shows; the custom button sits
        // 85 pixels to its left, at x 371.
        EXPECT_EQ(w->clientPos(w->cmdOK), QPoint(456, 265));
        EXPECT_EQ(w->cmdCustom->isVisible(), visible);
        // A hidden custom button is also disabled, so a click on it does nothing.
        EXPECT_EQ(w->cmdCustom->isEnabled(), visible);
        EXPECT_EQ(w->cmdCustom->text(), QStringLiteral("&System Info"));
        if (visible) {
            EXPECT_EQ(w->clientPos(w->cmdCustom), QPoint(371, 265));
            w->cmdCustom->click();
            // The custom button leaves the window open; OK then closes it.
            EXPECT_TRUE(w->isVisible());
        }
        w->cmdOK->click();
        EXPECT_FALSE(w->isVisible());
    }
    // One custom click in all: only the visible round clicked the button.
    EXPECT_EQ(customClicks, 1);
}

// The flag, service and similar-program pictures are shown, explained, enabled and given their
// link's address only when present; the program icon is enabled, empty or not, and has its address
// only with a picture; the background picture moves either way.
TEST_F(About, OptionalPicturesAndTheBackground) {
    // Tooltip, address and background place are set once for both rounds. The object keeps them in
    // the second round, where only the pictures are cleared.
    about->setSimilarProgramToolTip(QStringLiteral("Try this"));
    about->setSimilarProgramWebAddress(QStringLiteral("https://similar.example/"));
    about->setBGPLeft(100);
    about->setBGPTop(40);
    struct Case {
        const char* what;
        bool present;
    } cases[] = {{"present", true}, {"absent", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.present) {
            about->setTheSimilarProgramIcon(redPicture());
            about->setTheBGPicture(redPicture(20));
        } else {
            about->setTheFlagIcon(nullptr);
            about->setTheServiceIcon(nullptr);
            about->setTheSimilarProgramIcon(nullptr);
            about->setTheBGPicture(nullptr);
        }
        // The present round passes a program icon, which gives its link an address; a missing
        // argument leaves the address empty.
        QPointer<frmAbout> w = show(0, c.present ? toVariant(redPicture()) : plat::Variant::missing());
        struct Picture {
            Image* image;
            const char* tip;
            const Link& link;
            const char* address;
        } pictures[] = {
            {w->imgCountryFlag, "Proudly Made in the U.S.A.", w->mlnkCountryFlag,
             "http://www.zvek.example/thankyou/service/countryflag.htm"},
            {w->imgService, "This program is free to all active US military service personal", w->mlnkService,
             "http://www.zvek.example/thankyou/service/thankyouusmilitary.htm"},
            {w->imgSimilarProgram, "Try this", w->mlnkSimilarProgram, "https://similar.example/"},
        };
        // Each optional picture is enabled, given its tooltip and linked only when it holds a
        // picture; when absent, its tooltip and link address are empty.
        for (const Picture& p : pictures) {
            EXPECT_EQ(p.image->isEnabled(), c.present) << p.tip;
            EXPECT_EQ(p.image->toolTip(), c.present ? QString::fromUtf8(p.tip) : QString()) << p.tip;
            EXPECT_EQ(p.image->picture() != nullptr, c.present) << p.tip;
            EXPECT_EQ(p.link->LinkAddress(), c.present ? QString::fromUtf8(p.address) : QString()) << p.tip;
        }
        EXPECT_EQ(w->mlnkProgramIcon->LinkAddress(),
                  c.present ? QStringLiteral("http://www.zvek.example/programs/programs.htm") : QString());
        EXPECT_TRUE(w->imgProgramIcon->isEnabled());
        EXPECT_TRUE(w->imgLogo->isEnabled());
        // The logo always shows library icon 102, whatever the object holds.
        EXPECT_EQ(w->imgLogo->picture()->image(), icon(102));
        EXPECT_EQ(w->clientPos(w->imgB), QPoint(100, 40));
        // imgB stays at BGPLeft, BGPTop in both rounds. It takes the picture's 20 by 20 size, or 1
        // by 1 when there is no picture.
        EXPECT_EQ(w->imgB->size(), c.present ? QSize(20, 20) : QSize(1, 1));
        // Every picture shows the hand, enabled or not, until the window unloads.
        for (Image* image : {w->imgProgramIcon, w->imgLogo, w->imgCountryFlag, w->imgService, w->imgSimilarProgram}) {
            ASSERT_TRUE(image->mouseIcon());
            EXPECT_TRUE(image->mouseIcon()->isCursor());
        }
        w->close();
        // Unloading takes the hand cursor off the pictures.
        EXPECT_EQ(w->imgLogo->mouseIcon(), nullptr);
    }
}

TEST_F(About, TheHandCursorPointsWithItsFingertip) {
    // The hand is a named cursor resource, loaded with its own hot spot.
    const PictureRef hand = loadResPicture(Library, QStringLiteral("HAND"), ResourceKind::Cursor);
    ASSERT_TRUE(hand);
    EXPECT_TRUE(hand->isCursor());
    EXPECT_EQ(hand->pixelSize(), QSize(32, 32));
    const QPoint tip = hand->hotSpot();
    // The tip is the hand's topmost pixel.
    EXPECT_GT(qAlpha(hand->image().pixel(tip)), 0);
    for (int y = 0; y < tip.y(); ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(qAlpha(hand->image().pixel(x, y)), 0) << x << "," << y;
    // The four service bitmaps are all 48 by 48 and pairwise distinct, so each random pick shows a
    // different picture.
    for (int number = 101; number <= 104; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(bitmap(number).size(), QSize(48, 48));
        for (int other = number + 1; other <= 104; ++other) EXPECT_NE(bitmap(number), bitmap(other));
    }
}

TEST_F(About, SoundsPlayWhenOnAndTheirFilesExistAndStopAtClosing) {
    // The shared sound fixture provides real WAV and MIDI files, plus names of files that do not
    // exist.
    const pellora_tests::SoundFiles files = pellora_tests::soundFiles();
    const QString& wave = files.wave;
    const QString& midi = files.midi;
    const QString& missing = files.missingWave;
    const QString& missingMidi = files.missingMidi;
    struct Case {
        const char* what;
        bool on;
        QString wave, midi;
        bool wavePlays, midiPlays;
    } cases[] = {
        {"both", true, wave, midi, true, true},
        {"only the MIDI file present", true, missing, midi, false, true},
        {"names without files", true, missing, missingMidi, false, false},
        {"no names", true, QString(), QString(), false, false},
        {"sounds off", false, wave, midi, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calls are cleared each case, because the fake player records every call across shows.
        sounds.calls.clear();
        about->setSoundsOnOff(plat::vbool(c.on));
        about->setWaveFileName(c.wave);
        about->setMidiFileName(c.midi);
        QPointer<frmAbout> w = show();
        // Each sound plays at most once per show. While the file library can test files, a missing
        // file is never handed to the player.
        EXPECT_EQ(sounds.callsOf(QStringLiteral("playWave")).size(), c.wavePlays ? 1u : 0u);
        EXPECT_EQ(sounds.callsOf(QStringLiteral("playMidi")).size(), c.midiPlays ? 1u : 0u);
        w->close();
        // Closing stops exactly the sounds that started, the WAV stopped and the MIDI closed, and
        // the window's player is released.
        EXPECT_EQ(sounds.callsOf(QStringLiteral("stopWave")).size(), c.wavePlays ? 1u : 0u);
        EXPECT_EQ(sounds.callsOf(QStringLiteral("closeMidi")).size(), c.midiPlays ? 1u : 0u);
        EXPECT_EQ(w->sounds(), nullptr);
    }
}

// The file library out of reach: no object of its class can be made while this lives.
class FileLibraryOutOfReach {
public:
    // Registers a class object for the file library's class id that refuses every creation.
    // fileExists then fails inside its skipped step, and the window falls back to its untested
    // choice.
    FileLibraryOutOfReach()
        : cookie_(plat::com::registerClassObject(Tamblin::CLSID_clsFADA, std::make_shared<None>())) {}
    // Revoked with the cookie returned at registration, so later tests reach the file library
    // again.
    ~FileLibraryOutOfReach() { plat::com::revokeClassObject(cookie_); }

private:
    struct None final : plat::com::ClassFactory {
        plat::ObjectRef createInstance() override { plat::raise(plat::err::CannotCreateObject); }
        // The thread-instance path also goes through createInstance, so it raises as well.
        plat::ObjectRef threadInstance() override { return createInstance(); }
    };
    uint32_t cookie_;
};

// Without the file test, every named sound goes to the player, which fails quietly on a missing
// file; an empty name still plays nothing.
TEST_F(About, WithoutTheFileLibraryNamedSoundsGoToThePlayerUntested) {
    const pellora_tests::SoundFiles files = pellora_tests::soundFiles();
    struct Case {
        const char* what;
        bool on;
        QString wave, midi;
        bool filesPlay;
    } cases[] = {
        {"files present", true, files.wave, files.midi, true},
        {"files missing", true, files.missingWave, files.missingMidi, false},
        {"only a WAV name", true, files.missingWave, QString(), false},
        {"no names", true, QString(), QString(), true},
        {"sounds off", false, files.wave, files.midi, true},
    };
    FileLibraryOutOfReach outOfReach;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.calls.clear();
        // filesPlay tells the fake player whether it can play the named files. The expectations
        // count requests, not success, so each named sound is requested once whether or not its
        // file exists.
        sounds.filesPlay = c.filesPlay;
        about->setSoundsOnOff(plat::vbool(c.on));
        about->setWaveFileName(c.wave);
        about->setMidiFileName(c.midi);
        QPointer<frmAbout> w = show();
        ASSERT_TRUE(w);
        std::vector<QString> waves, midis;
        for (const auto& call : sounds.callsOf(QStringLiteral("playWave"))) waves.push_back(call.text);
        // MIDI requests are counted by the player's openMidi calls, WAV requests by playWave.
        for (const auto& call : sounds.callsOf(QStringLiteral("openMidi"))) midis.push_back(call.text);
        // With sounds off nothing is requested. With sounds on, each non-empty name is requested
        // exactly once, and an empty name is dropped before any file test.
        EXPECT_EQ(waves, c.on && !c.wave.isEmpty() ? std::vector<QString>{c.wave} : std::vector<QString>{});
        EXPECT_EQ(midis, c.on && !c.midi.isEmpty() ? std::vector<QString>{c.midi} : std::vector<QString>{});
        // The window loads and shows even though every file test failed.
        EXPECT_TRUE(w->isVisible());
        w->close();
    }
}

// Each line: row y from x to x + length - 1 in LineEtchedForeColor, then two pixels of
// LineEtchedShadowColor; the row below from x to x + length + 1 in LineEtchedShadowColor.
TEST_F(About, EtchedLinesAtNinetySixAndOneHundredTwentyPixelsPerInch) {
    struct Case {
        double ppi;
        int x;
        std::vector<int> rows;
        int rightMargin;
    } cases[] = {{96, 78, {64, 159, 190}, 88}, {120, 98, {80, 199, 238}, 110}};
    // OLE colours keep red in the low byte and blue in the high byte, so 0xFF0000 is drawn as pure
    // blue and 0x00FF00 as green.
    const QColor fore(0, 0, 255), shadow(0, 255, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ppi);
        setPixelsPerInch(c.ppi);
        // A fresh object after each density change, so its window is built and laid out at that
        // density.
        about = std::make_shared<clsAbout>();
        about->setLineEtchedForeColor(0xFF0000);
        about->setLineEtchedShadowColor(0x00FF00);
        QPointer<frmAbout> w = show();
        EXPECT_DOUBLE_EQ(w->pixelFactor(), c.ppi / 96);
        const int width = w->contentsRect().width();
        // At 96 ppi, end = 78 + width - 88, which matches a length of width - 88 x f; at 120 ppi
        // the margin is 88 x 1.25 = 110.
        const int end = c.x + width - c.rightMargin; // x + length
        std::vector<int> rows = c.rows;
        // The fourth line sits 8 pixels below the notice, whose height the layout sets from its
        // text.
        rows.push_back(w->clientPos(w->lblWarn).y() + w->lblWarn->height() + 8);
        for (int y : rows) {
            SCOPED_TRACE(y);
            // Both ends are checked: no fore colour before x, shadow exactly two pixels past the
            // fore run, the row below covered from x to end + 1, and nothing of the shadow on the
            // row after that.
            EXPECT_NE(pixel(w, c.x - 1, y), fore);
            for (int x = c.x; x < end; ++x) ASSERT_EQ(pixel(w, x, y), fore) << x;
            EXPECT_EQ(pixel(w, end, y), shadow);
            EXPECT_EQ(pixel(w, end + 1, y), shadow);
            EXPECT_NE(pixel(w, end + 2, y), shadow);
            for (int x = c.x; x <= end + 1; ++x) ASSERT_EQ(pixel(w, x, y + 1), shadow) << x;
            EXPECT_NE(pixel(w, c.x, y + 2), shadow);
        }
        w->close();
    }
}

TEST_F(About, TheLogoSinksWhilePressed) {
    QPointer<frmAbout> w = show();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Either button sinks the logo: icon 103 while pressed, back to 102 on release.
        press(w->imgLogo, button);
        EXPECT_EQ(w->imgLogo->picture()->image(), icon(103));
        release(w->imgLogo, button);
        EXPECT_EQ(w->imgLogo->picture()->image(), icon(102));
    }
}

// Every release over the program icon is counted and reported; the count goes back to the object
// after a modal show and goes on from there at the next.
TEST_F(About, ProgramIconReleasesAreCountedAcrossShows) {
    listen();
    // The fake modal loop runs the next script against the window of each modal show, in the order
    // the scripts were queued.
    FakeModalLoop loop;
    auto releases = [](std::vector<Qt::MouseButton> buttons) {
        return std::vector<FakeModalLoop::Step>{[buttons](QWidget* form) {
            auto* w = static_cast<frmAbout*>(form);
            for (Qt::MouseButton b : buttons) click(w->imgProgramIcon, b);
        }};
    };
    loop.scripts.push_back(releases({Qt::LeftButton, Qt::LeftButton, Qt::LeftButton}));
    loop.scripts.push_back(releases({Qt::RightButton, Qt::MiddleButton}));
    show(1);
    EXPECT_EQ(about->IconClicks(), 3);
    show(1);
    EXPECT_EQ(about->IconClicks(), 5);
    // Buttons arrive as 1 for left, 2 for right and 4 for middle. Counts run 1, 2, 3 in the first
    // show and 4, 5 in the second, carried over through the object, although the listener writes
    // 999 into every count it receives.
    const std::vector<std::pair<int16_t, int16_t>> expected{{1, 1}, {1, 2}, {1, 3}, {2, 4}, {4, 5}};
    EXPECT_EQ(iconClicks, expected);
    // A modeless show reads back the count it had.
    QPointer<frmAbout> w = show(0);
    EXPECT_EQ(about->IconClicks(), 5);
    // At the limit the count stays and the event still comes.
    w->IconClicks = 32767;
    click(w->imgProgramIcon);
    EXPECT_EQ(w->IconClicks, 32767);
    EXPECT_EQ(iconClicks.back(), (std::pair<int16_t, int16_t>{1, 32767}));
}

// A disabled picture takes no mouse input; an enabled empty one does.
TEST_F(About, OnlyEnabledPicturesTakeTheMouse) {
    listen();
    // With the service picture cleared, imgService is disabled; the program icon is empty because
    // no icon is passed.
    about->setTheServiceIcon(nullptr);
    QPointer<frmAbout> w = show();
    ASSERT_FALSE(w->imgService->isEnabled());
    hover(w->imgService);
    // A hover over the disabled picture starts no switch timer.
    EXPECT_FALSE(w->Timer2->isEnabled());
    ASSERT_EQ(w->imgProgramIcon->picture(), nullptr);
    click(w->imgProgramIcon);
    // The empty program icon is still enabled and reports its click.
    EXPECT_EQ(iconClicks.size(), 1u);
}

// The first hover after loading switches to bitmap 101 at Timer2's first tick; the next 50 ticks
// hold further moves off; the bitmaps follow 101 to 104 and round again.
TEST_F(About, HoveringSwitchesTheServicePicture) {
    about->setServiceToolTip(QStringLiteral("Thanks"));
    // 0.9 x 4 + 101 = 104.6, whole part 104, drawn by the object built next.
    random.numbers = {0.9};
    about = std::make_shared<clsAbout>();
    about->setServiceToolTip(QStringLiteral("Thanks"));
    QPointer<frmAbout> w = show();
    ASSERT_EQ(w->imgService->picture()->image(), bitmap(104));
    // The switch counter starts at 100 whatever picture shows, so the first hover moves it to 101.
    EXPECT_EQ(w->serviceBitmap(), 100);
    // The switch gives the link the address the window holds then.
    w->ServiceWebAddress = QStringLiteral("https://later.example/");
    for (int bitmapNumber : {101, 102, 103, 104, 101}) {
        SCOPED_TRACE(bitmapNumber);
        hover(w->imgService);
        EXPECT_TRUE(w->Timer2->isEnabled());
        // Each hover that counts adds one, and after 104 the next gives 101 again.
        EXPECT_EQ(w->serviceBitmap(), bitmapNumber);
        // One fake advance of 10 milliseconds is one Timer2 tick; the first tick shows the chosen
        // bitmap and keeps the tooltip.
        timers.advance(10); // tick 1
        EXPECT_EQ(w->imgService->picture()->image(), bitmap(bitmapNumber));
        EXPECT_EQ(w->imgService->toolTip(), QStringLiteral("Thanks"));
        EXPECT_EQ(w->mlnkService->LinkAddress(), QStringLiteral("https://later.example/"));
        // serviceTicks rises by 2 each tick: 2 after tick 1 and 100 after tick 50. Tick 51 stops
        // the timer and resets the counter to 0, and only then does a hover count again.
        EXPECT_EQ(w->serviceTicks(), 2);
        for (int tick = 2; tick <= 50; ++tick) {
            timers.advance(10);
            hover(w->imgService);
        }
        EXPECT_EQ(w->serviceTicks(), 100);
        EXPECT_EQ(w->serviceBitmap(), bitmapNumber); // the moves were ignored
        EXPECT_TRUE(w->Timer2->isEnabled());
        timers.advance(10); // tick 51
        EXPECT_FALSE(w->Timer2->isEnabled());
        EXPECT_EQ(w->serviceTicks(), 0);
    }
    // Several moves before the first tick: the last number reached shows.
    for (int i = 0; i < 3; ++i) hover(w->imgService);
    // The last round ended on 101, so three hovers give 102, 103 and 104. Only the next tick shows
    // the result, and the window's ServiceIcon follows the picture shown.
    EXPECT_EQ(w->serviceBitmap(), 104);
    timers.advance(10);
    EXPECT_EQ(w->imgService->picture()->image(), bitmap(104));
    EXPECT_EQ(w->ServiceIcon->image(), bitmap(104));
}

TEST_F(About, ShadowsFollowTheirTextWhicheverElementIsWritten) {
    about->setTitleName(QStringLiteral("Ormlet"));
    about->setVersional(QStringLiteral("1.0"));
    about->setProgramCopyWrite(QStringLiteral("(c) zvek"));
    about->setYourCompanyName(QStringLiteral("zvek"));
    QPointer<frmAbout> w = show();
    // All three title labels carry the title; each other group has a text label and one shadow
    // label.
    for (auto* label : w->lblT) EXPECT_EQ(label->caption(), QStringLiteral("Ormlet"));
    EXPECT_EQ(w->lblV[1]->caption(), QStringLiteral("1.0"));
    EXPECT_EQ(w->lblP[1]->caption(), QStringLiteral("(c) zvek"));
    EXPECT_EQ(w->lblC[1]->caption(), QStringLiteral("zvek"));
    // A caption written into a shadow or tri-shadow label is taken back from its text label, so a
    // shadow cannot drift from its text.
    w->lblT[1]->setCaption(QStringLiteral("stray"));
    w->lblT[2]->setCaption(QStringLiteral("stray"));
    w->lblC[1]->setCaption(QStringLiteral("stray"));
    for (auto* label : w->lblT) EXPECT_EQ(label->caption(), QStringLiteral("Ormlet"));
    EXPECT_EQ(w->lblC[1]->caption(), QStringLiteral("zvek"));
    // Writing the text label updates its shadow.
    w->lblV[0]->setCaption(QStringLiteral("2.0"));
    EXPECT_EQ(w->lblV[1]->caption(), QStringLiteral("2.0"));
    // The version grows to the left: its right edges stay put.
    EXPECT_EQ(w->clientPos(w->lblV[0]).x() + w->lblV[0]->width(), 523);
    EXPECT_EQ(w->clientPos(w->lblV[1]).x() + w->lblV[1]->width(), 524);
}

TEST_F(About, ShownAtStartTheBoxClosesItselfAfterASecond) {
    for (bool onLoad : {true, false}) {
        SCOPED_TRACE(onLoad);
        about->setOnLoad(plat::vbool(onLoad));
        QPointer<frmAbout> w = show();
        // Timer1 runs only when OnLoad is set. At 999 ms the box is still open; at 1000 ms it
        // closes, and the timer does not fire again.
        EXPECT_EQ(w->Timer1->isEnabled(), onLoad);
        timers.advance(999);
        EXPECT_TRUE(w->isVisible());
        timers.advance(1);
        EXPECT_EQ(w->isVisible(), !onLoad);
        timers.advance(60000);
        EXPECT_EQ(w->isVisible(), !onLoad);
        EXPECT_FALSE(w->Timer1->isEnabled());
        // Closed here for the round in which the timer left it open.
        w->close();
    }
}

TEST_F(About, F1RaisesItsEventWhateverTheShiftKeys) {
    listen();
    QPointer<frmAbout> w = show();
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int raised;
    } cases[] = {
        {Qt::Key_F1, Qt::NoModifier, 1},  {Qt::Key_F1, Qt::ShiftModifier, 1}, {Qt::Key_F1, Qt::ControlModifier, 1},
        {Qt::Key_F1, Qt::AltModifier, 1}, {Qt::Key_F2, Qt::NoModifier, 0},    {Qt::Key_Escape, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        f1 = 0;
        // From the focused button as from the window: the window previews the keys.
        QKeyEvent downOnButton(QEvent::KeyPress, c.key, c.modifiers),
            upOnButton(QEvent::KeyRelease, c.key, c.modifiers);
        QKeyEvent downOnWindow(QEvent::KeyPress, c.key, c.modifiers),
            upOnWindow(QEvent::KeyRelease, c.key, c.modifiers);
        QApplication::sendEvent(w->cmdOK, &downOnButton);
        QApplication::sendEvent(w->cmdOK, &upOnButton);
        QApplication::sendEvent(w, &downOnWindow);
        QApplication::sendEvent(w, &upOnWindow);
        // Each case sends a press and release to the focused OK button and another pair to the
        // window. F1 with any modifier counts once per pair, giving 2; other keys count none.
        EXPECT_EQ(f1, 2 * c.raised);
    }
    // F1 does not close the box.
    EXPECT_TRUE(w->isVisible());
}

// The texts the window lets go as it unloads; IconClicks stays for the object to read.
TEST_F(About, UnloadingEmptiesTheTextsAndStopsTheTimers) {
    about->setTitleName(QStringLiteral("Ormlet"));
    about->setWebAddress(QStringLiteral("https://www.zvek.example/"));
    about->setIconClicks(4);
    QPointer<frmAbout> w = show();
    // The hover starts Timer2, so the later check shows that unloading stopped it.
    hover(w->imgService);
    w->cmdOK->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->TitleName.isEmpty());
    EXPECT_TRUE(w->WebAddress.isEmpty());
    EXPECT_TRUE(w->WarnCaption.isEmpty());
    EXPECT_EQ(w->FontNameChange, QStringLiteral("Tahoma")); // not among those emptied
    // IconClicks is kept at 4 for the object to read back.
    EXPECT_EQ(w->IconClicks, 4);
    EXPECT_FALSE(w->Timer2->isEnabled());
    EXPECT_EQ(w->ServiceIcon, nullptr);
}

// The eight links are Hoverel's controls, placed and loaded with the design before any load.
TEST_F(About, TheLinksAreHoverelControlsAsDesigned) {
    // The window is made but never shown, so these are the design values its constructor sets.
    auto w = std::make_unique<frmAbout>();
    struct Case {
        const char* what;
        Link frmAbout::*link;
        int32_t protocol;
        bool bold, autoSize, shown;
        QPoint at;
    } cases[] = {
        {"mlnkW", &frmAbout::mlnkW, Hoverel::LP_NONE, true, true, true, {85, 104}},
        {"mlnkM", &frmAbout::mlnkM, Hoverel::LP_MAILTO, false, true, true, {139, 122}},
        {"mlnkS", &frmAbout::mlnkS, Hoverel::LP_MAILTO, false, true, true, {139, 137}},
        {"mlnkLogo", &frmAbout::mlnkLogo, Hoverel::LP_NONE, false, false, false, {-32, 17}},
        {"mlnkCountryFlag", &frmAbout::mlnkCountryFlag, Hoverel::LP_NONE, false, false, false, {-32, 64}},
        {"mlnkService", &frmAbout::mlnkService, Hoverel::LP_NONE, false, false, false, {-32, 102}},
        {"mlnkSimilarProgram", &frmAbout::mlnkSimilarProgram, Hoverel::LP_NONE, false, false, false, {-32, 206}},
        {"mlnkProgramIcon", &frmAbout::mlnkProgramIcon, Hoverel::LP_NONE, false, false, false, {121, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Link& link = (*w).*(c.link);
        ASSERT_TRUE(link);
        QWidget* surface = Pellora::aboutLinks::surfaceOf(link);
        ASSERT_EQ(surface->parentWidget(), w.get());
        // The picture links are hidden, 32 by 32, and placed off the client area's left edge at x
        // -32, except the program icon's at (121, 0). The three text links are shown.
        EXPECT_EQ(w->clientPos(surface), c.at);
        EXPECT_EQ(surface->isVisibleTo(w.get()), c.shown);
        if (!c.shown) {
            EXPECT_EQ(surface->size(), QSize(32, 32));
        }
        // No address before a load. The two mail links use the mailto protocol; the others use
        // none.
        EXPECT_EQ(link->LinkAddress(), QString());
        EXPECT_EQ(link->LinkProtocolType(), c.protocol);
        EXPECT_EQ(link->LinkRightClickCopy(), plat::kTrue);
        EXPECT_EQ(link->AutoSize(), plat::vbool(c.autoSize));
        // Every link gets the same three designed colours; the web link alone has a bold font.
        EXPECT_EQ(link->LinkNormalColor(), 0x00FF0000);
        EXPECT_EQ(link->LinkHotColor(), 0x00FF8080);
        EXPECT_EQ(link->LinkActivatedColor(), 0x008080FF);
        EXPECT_EQ(link->LinkErrorsShown(), plat::kFalse);
        EXPECT_EQ(link->LinkShowFillOut(), plat::kFalse);
        EXPECT_EQ(link->RunLinkInternal(), plat::kFalse);
        const auto font = asFontObject(link->Font());
        EXPECT_EQ(font->Name(), QStringLiteral("Verdana"));
        EXPECT_DOUBLE_EQ(font->Size().toDouble(), 8.25);
        EXPECT_EQ(font->Underline(), plat::kTrue);
        EXPECT_EQ(font->Bold(), plat::vbool(c.bold));
        EXPECT_EQ(font->Italic(), plat::kFalse);
    }
}

// The text links take their address, caption, mail texts and colours from the object's values;
// the activated colour stays as designed.
TEST_F(About, TheTextLinksTakeTheirValuesAsTheWindowLoads) {
    about->setWebAddress(QStringLiteral("https://www.zvek.example/ormlet/"));
    about->setMailToAddress(QStringLiteral("author@zvek.example"));
    about->setSupportToAddress(QStringLiteral("support@zvek.example"));
    about->setMailToSubject(QStringLiteral("Ormlet"));
    about->setMailToBody(QStringLiteral("Hello"));
    about->setWebAddressForeColor(0x000011);
    about->setWebAddressShadowColor(0x000022);
    // The mail colour is given as a system colour and kept as given.
    about->setMailToAddressForeColor(syscolor::ole(syscolor::WindowText));
    about->setSupportToAddressForeColor(0x000044);
    about->setSplashBackColor(0x000055);
    QPointer<frmAbout> w = show();
    struct Case {
        const char* what;
        Link frmAbout::*link;
        const char* address;
        const char *subject, *body;
        int32_t normal, hot;
    } cases[] = {
        {"mlnkW", &frmAbout::mlnkW, "https://www.zvek.example/ormlet/", "", "", 0x000011, 0x000022},
        {"mlnkM", &frmAbout::mlnkM, "author@zvek.example", "Ormlet", "Hello", syscolor::ole(syscolor::WindowText),
         syscolor::ole(syscolor::WindowText)},
        {"mlnkS", &frmAbout::mlnkS, "support@zvek.example", "Ormlet", "Hello", 0x000044, 0x000044},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Link& link = (*w).*(c.link);
        EXPECT_EQ(link->LinkAddress(), QString::fromUtf8(c.address));
        EXPECT_EQ(link->LinkCaption(), QString::fromUtf8(c.address));
        EXPECT_EQ(link->LinkSubject(), QString::fromUtf8(c.subject));
        EXPECT_EQ(link->LinkBody(), QString::fromUtf8(c.body));
        EXPECT_EQ(link->LinkNormalColor(), c.normal);
        EXPECT_EQ(link->LinkHotColor(), c.hot);
        EXPECT_EQ(link->LinkActivatedColor(), 0x008080FF);
        // Every text link takes the window's background colour.
        EXPECT_EQ(link->BackColor(), 0x000055);
        // Sized to its caption, where it was designed.
        QWidget* surface = Pellora::aboutLinks::surfaceOf(link);
        EXPECT_TRUE(surface->isVisible());
        // Auto-sized to its caption, which for these addresses is wider than 100 pixels.
        EXPECT_GT(surface->width(), 100);
    }
    EXPECT_EQ(w->mlnkLogo->LinkAddress(), QStringLiteral("http://www.zvek.example/"));
}

// Each picture opens its own address through its link, whatever button clicked it, and no other;
// the program icon's event comes before its link opens.
TEST_F(About, EachPictureOpensItsOwnAddressOnly) {
    // The fake opener records each address that would be opened, without opening it.
    plat::FakeOpener opener;
    about->setLogoWebAddress(QStringLiteral("https://logo.zvek.example/"));
    about->setCountryFlagWebAddress(QStringLiteral("https://flag.zvek.example/"));
    about->setServiceWebAddress(QStringLiteral("https://service.zvek.example/"));
    about->setSimilarProgramWebAddress(QStringLiteral("https://similar.zvek.example/"));
    about->setProgramIconWebAddress(QStringLiteral("https://program.zvek.example/"));
    about->setTheSimilarProgramIcon(redPicture());
    std::vector<qsizetype> openedAtEvent;
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->on(QStringLiteral("ProgramIconClick"),
             [&](int16_t&, int16_t&) { openedAtEvent.push_back(opener.launched.size()); });
    plat::com::connectEvents(about, sink);
    // A program icon and a similar-program picture are given so every picture is enabled and
    // linked.
    QPointer<frmAbout> w = show(0, toVariant(redPicture()));
    struct Case {
        const char* what;
        Image* frmAbout::*image;
        const char* opens;
    } cases[] = {
        {"logo", &frmAbout::imgLogo, "https://logo.zvek.example/"},
        {"flag", &frmAbout::imgCountryFlag, "https://flag.zvek.example/"},
        {"service", &frmAbout::imgService, "https://service.zvek.example/"},
        {"similar program", &frmAbout::imgSimilarProgram, "https://similar.zvek.example/"},
        {"program icon", &frmAbout::imgProgramIcon, "https://program.zvek.example/"},
    };
    for (const Case& c : cases)
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(testing::Message() << c.what << " button " << button);
            opener.launched.clear();
            click((*w).*(c.image), button);
            // Exactly one address opens per click, for the left and right buttons alike.
            EXPECT_EQ(opener.launched, QStringList{QString::fromUtf8(c.opens)});
        }
    // Two program-icon clicks, left and right, give two events, each arriving before anything was
    // opened.
    EXPECT_EQ(openedAtEvent, (std::vector<qsizetype>{0, 0}));
}

// The text links open what they show: the web address unchanged, the mail addresses as "mailto:"
// with the subject and body.
TEST_F(About, TheTextLinksOpenTheirOwnAddresses) {
    plat::FakeOpener opener;
    about->setWebAddress(QStringLiteral("https://www.zvek.example/ormlet/"));
    about->setMailToAddress(QStringLiteral("author@zvek.example"));
    about->setSupportToAddress(QStringLiteral("support@zvek.example"));
    about->setMailToSubject(QStringLiteral("Ormlet"));
    about->setMailToBody(QStringLiteral("Hello"));
    QPointer<frmAbout> w = show();
    struct Case {
        const char* what;
        Link frmAbout::*link;
        const char* opens;
    } cases[] = {
        {"web", &frmAbout::mlnkW, "https://www.zvek.example/ormlet/"},
        {"mail", &frmAbout::mlnkM, "mailto:author@zvek.example?subject=Ormlet&body=Hello"},
        {"support", &frmAbout::mlnkS, "mailto:support@zvek.example?subject=Ormlet&body=Hello"},
    };
    // Events sent through QTest go to the window on screen, so it must be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opener.launched.clear();
        // A left click on the link as the user makes it.
        QWidget* surface = Pellora::aboutLinks::surfaceOf((*w).*(c.link));
        // A move, then a press and release at the same point, as a user's click arrives.
        QTest::mouseMove(surface, QPoint(3, 3));
        QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(3, 3));
        // A few passes of the event loop, so that an open queued by the click runs before the
        // check.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(opener.launched, QStringList{QString::fromUtf8(c.opens)});
    }
}

// Whatever address the box is given (a downloaded company file fills some), a link opens only
// web and mail addresses: a "file:" address, a program or a local document gives the link's error
// event and opens nothing, and no message box.
TEST_F(About, RefusedAddressesOpenNothingAndRaiseTheLinksError) {
    plat::FakeOpener opener;
    FakeMessageBoxes boxes;
    // A fresh folder holds a shell script and a text file, so the refused paths name real files.
    const QString dir = testenv::freshDir(QStringLiteral("programs"));
    const QString program = dir + QStringLiteral("/setup"), document = dir + QStringLiteral("/readme.txt");
    for (const QString& path : {program, document}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    // Only the program gets the owner's execute bit.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    struct Case {
        const char* what;
        QString address;
    } cases[] = {
        {"file address", QStringLiteral("file:///etc/hostname")},
        {"program path", program},
        {"program by file address", QStringLiteral("file://") + program},
        {"local document", document},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object per case, with the same address written to all six link properties.
        about = std::make_shared<clsAbout>();
        for (auto set : {&clsAbout::setWebAddress, &clsAbout::setLogoWebAddress, &clsAbout::setCountryFlagWebAddress,
                         &clsAbout::setServiceWebAddress, &clsAbout::setSimilarProgramWebAddress,
                         &clsAbout::setProgramIconWebAddress})
            ((*about).*set)(c.address);
        about->setTheSimilarProgramIcon(redPicture());
        QPointer<frmAbout> w = show(0, toVariant(redPicture()));
        QStringList errors;
        auto sink = std::make_shared<plat::com::EventSink>();
        // One sink is connected to each link, so every refusal is counted.
        sink->on(QStringLiteral("HyperError"), [&](const QString& text) { errors << text; });
        for (const Link* link : {&w->mlnkW, &w->mlnkLogo, &w->mlnkCountryFlag, &w->mlnkService, &w->mlnkSimilarProgram,
                                 &w->mlnkProgramIcon})
            plat::com::connectEvents(*link, sink);
        // The web link is a text link, not a picture, so it is opened directly with the
        // left-button value 1.
        int16_t left = 1;
        w->mlnkW->RunOpenLink(left);
        for (Image* image : {w->imgLogo, w->imgCountryFlag, w->imgService, w->imgSimilarProgram, w->imgProgramIcon})
            click(image);
        EXPECT_TRUE(opener.launched.isEmpty()) << opener.launched.join(u' ').toStdString();
        // Six refusals, the web link's direct open plus one per picture click, each reported as
        // "Access denied".
        EXPECT_EQ(errors, QStringList(6, QStringLiteral("Access denied")));
        // No message box appears for any refusal.
        EXPECT_TRUE(boxes.shown.empty());
        w->close();
    }
}

} // namespace
