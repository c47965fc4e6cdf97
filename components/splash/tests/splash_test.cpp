// The splash screen through its settings object: defaults, owners, what the open window shows
// and draws, when it closes, its sounds and its F1 event. Timers, sounds and modal loops are fakes.
#include "clsSplash.h"
#include "frmSplash.h"

#include <Tamblin/clsFADA.h>

#include <plat/base/error.h>
#include <plat/com/com.h>
#include <plat/com/component.h>
#include <plat/com/events.h>
#include <plat/sound/fakes.h>
#include <plat/ui/colors.h>
#include <plat/ui/fakes.h>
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
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace plat::ui;
using Pellora::clsSplash;
using Pellora::frmSplash;

namespace {

using pellora_tests::click;
using pellora_tests::flushDeletes;

class Splash : public pellora_tests::WindowTest<frmSplash> {
protected:
    // The test's object is dropped before closeAndCheck, so the live-object count it compares no
    // longer includes this fixture's reference.
    void TearDown() override {
        splash.reset();
        closeAndCheck("a splash window");
    }

    // Every show in these tests expects ShowSplashScreen to return false. The window is then
    // fetched through the object, which refers to the one from its latest show.
    frmSplash* show(int32_t modality = 0, plat::Variant icon = plat::Variant::missing()) {
        EXPECT_EQ(splash->ShowSplashScreen(modality, icon), plat::kFalse);
        return splash->window();
    }

    // What the window's kept image shows at a pixel of its client area.
    static QColor pixel(frmSplash* w, int x, int y) { return w->image().pixelColor(x, y); }

    // Fake timers move only through advance(ms), so the window's closing time is exact. The sound
    // fake records calls that tests query by name with callsOf.
    FakeTimers timers;
    plat::sound::FakeSound sounds;
    // A fresh object per test, created when the fixture is constructed, before SetUp takes its
    // live count.
    std::shared_ptr<clsSplash> splash = std::make_shared<clsSplash>();
};

TEST_F(Splash, Defaults) {
    using namespace syscolor;
    struct Case {
        const char* what;
        int32_t value;
        int32_t expected;
    } cases[] = {
        {"TitleNameTriShadowColor", splash->TitleNameTriShadowColor(), ole(ButtonShadow)},
        {"TitleNameShadowColor", splash->TitleNameShadowColor(), ole(ButtonHighlight)},
        {"TitleNameForeColor", splash->TitleNameForeColor(), ole(ButtonText)},
        {"AliasShadowColor", splash->AliasShadowColor(), ole(ButtonHighlight)},
        {"AliasForeColor", splash->AliasForeColor(), ole(ButtonText)},
        {"VersionalShadowColor", splash->VersionalShadowColor(), ole(ButtonHighlight)},
        {"VersionalForeColor", splash->VersionalForeColor(), ole(ButtonText)},
        {"SplashBackColor", splash->SplashBackColor(), ole(ButtonFace)},
        {"StatusShadowColor", splash->StatusShadowColor(), ole(ButtonHighlight)},
        {"StatusForeColor", splash->StatusForeColor(), ole(ButtonText)},
        {"LineEtchedShadowColor", splash->LineEtchedShadowColor(), ole(ButtonShadow)},
        {"LineEtchedForeColor", splash->LineEtchedForeColor(), ole(ButtonHighlight)},
        {"SplashMilliseconds", splash->SplashMilliseconds(), 2000},
        {"SoundsOnOff", splash->SoundsOnOff(), plat::kFalse},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
    for (const QString& text : {splash->TitleName(), splash->Alias(), splash->Versional(), splash->Status(),
                                splash->MidiFileName(), splash->WaveFileName()})
        EXPECT_TRUE(text.isEmpty());
    // Nothing is passed as owner until a test sets gm_Me_Passer.
    EXPECT_TRUE(splash->gm_Me_Passer().isEmpty());
    // There is no window until the first show.
    EXPECT_EQ(splash->window(), nullptr);
}

// Shown with nothing written: empty texts on button face, the two etched lines, no sound, and
// closed by its own timer after 2 seconds.
TEST_F(Splash, AnUntouchedObjectShowsTheBareWindowForTwoSeconds) {
    QPointer<frmSplash> w = show();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(plat::isTrue(w->WeLoaded()));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    // The designed client area is 385 × 238 pixels.
    EXPECT_EQ(w->contentsRect().size(), QSize(385, 238));
    for (auto* label : {w->lblT[0], w->lblA[0], w->lblS[0], w->lblV[0]}) EXPECT_TRUE(label->caption().isEmpty());
    const QColor face = toQColor(syscolor::ole(syscolor::ButtonFace));
    EXPECT_EQ(pixel(w, 2, 2), face);
    // The upper etched line sits at row 143 with its light row at 144. The lower line starts at
    // row 209.
    EXPECT_EQ(pixel(w, 5, 143), toQColor(syscolor::ole(syscolor::ButtonShadow)));
    EXPECT_EQ(pixel(w, 5, 144), toQColor(syscolor::ole(syscolor::ButtonHighlight)));
    EXPECT_EQ(pixel(w, 5, 209), toQColor(syscolor::ole(syscolor::ButtonShadow)));
    // The strip shows only its background before the first progress call.
    const QImage strip = w->picP->image();
    ASSERT_EQ(strip.size(), QSize(385, 25));
    // Row 12 is the middle of the 25-pixel strip; every seventh column is checked.
    for (int x = 0; x < strip.width(); x += 7) ASSERT_EQ(strip.pixelColor(x, 12), face) << x;
    EXPECT_TRUE(sounds.callsOf(QStringLiteral("playWave")).empty());
    EXPECT_TRUE(sounds.callsOf(QStringLiteral("openMidi")).empty());

    // 1999 ms leaves the window open and one more millisecond closes it, so the close happens at
    // exactly 2000.
    timers.advance(1999);
    EXPECT_TRUE(w->isVisible());
    timers.advance(1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(plat::isTrue(w->WeLoaded()));
}

TEST_F(Splash, ADisplayTimeOfZeroOrLessBecomesTwoSeconds) {
    for (int16_t ms : {int16_t(0), int16_t(-5)}) {
        SCOPED_TRACE(ms);
        splash->setSplashMilliseconds(ms);
        QPointer<frmSplash> w = show();
        // After the show the stored value itself reads 2000, not only the timer interval.
        EXPECT_EQ(splash->SplashMilliseconds(), 2000);
        EXPECT_EQ(w->tmrB->interval(), 2000);
        timers.advance(2000);
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(Splash, TheOwnerIsTheWindowHandedOverOrNone) {
    const pellora_tests::OwnerTable table = pellora_tests::ownerTable();
    for (const pellora_tests::OwnerCase& c : table.cases) {
        SCOPED_TRACE(c.what);
        // A new object per case, so an owner set in one case cannot carry into the next.
        splash = std::make_shared<clsSplash>();
        if (c.passer) splash->setGm_Me_Passer(*c.passer);
        QPointer<frmSplash> w = show();
        pellora_tests::expectOwner(w, table, c.owned);
        // Closing each window keeps earlier cases' windows from piling up.
        if (w) w->close();
    }
    splash.reset();
    // A freshly made object starts without a window object as owner, whatever earlier objects were
    // given.
    EXPECT_FALSE(std::make_shared<clsSplash>()->gm_Me_Passer().isObject());
}

TEST_F(Splash, AModalShowReturnsOnceTheWindowHasClosedAndKeepsTheOwnerDisabled) {
    FakeModalLoop loop;
    // The script clicks the background, which closes the window and ends the loop, as the click
    // test below shows for the background.
    loop.scripts.push_back({[](QWidget* form) { click(form, QPoint(100, 50)); }});
    Form owner;
    owner.show();
    splash->setGm_Me_Passer(windowObject(&owner));
    QPointer<frmSplash> w = show(1);
    ASSERT_EQ(loop.runs.size(), 1u);
    EXPECT_TRUE(loop.runs[0].closedByScript);
    // During the loop the owner was disabled; once the show returns, the line after finds it
    // enabled again.
    EXPECT_FALSE(loop.runs[0].ownerEnabled);
    EXPECT_TRUE(isWindowEnabled(&owner));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Splash, AModalityOtherThanZeroOrOneShowsNothing) {
    // Modality 2 still creates the window but never shows or loads it.
    QPointer<frmSplash> w = show(2);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(plat::isTrue(w->WeLoaded()));
}

TEST_F(Splash, OnlyStatusReachesTheOpenWindowAndItKeepsItsLeftEdge) {
    splash->setTitleName(QStringLiteral("Title"));
    splash->setStatus(QStringLiteral("Loading"));
    QPointer<frmSplash> w = show();
    // Status is drawn twice: lblS[1] sits one pixel right of lblS[0], as the checks below expect.
    const int left = w->clientPos(w->lblS[0]).x();
    const int width = w->lblS[0]->width();
    splash->setStatus(QStringLiteral("Loading the program settings"));
    EXPECT_EQ(w->lblS[0]->caption(), QStringLiteral("Loading the program settings"));
    EXPECT_EQ(w->lblS[1]->caption(), QStringLiteral("Loading the program settings"));
    EXPECT_EQ(w->clientPos(w->lblS[0]).x(), left);
    EXPECT_EQ(w->clientPos(w->lblS[1]).x(), left + 1);
    // The left edge stays put after a longer status, so the label grows rightwards only.
    EXPECT_GT(w->lblS[0]->width(), width); // grows to the right
    splash->setTitleName(QStringLiteral("Other"));
    splash->setAlias(QStringLiteral("Alias"));
    splash->setVersional(QStringLiteral("9"));
    // These writes come after the show. The captions and the status colour checked below stay as
    // the show left them.
    splash->setStatusForeColor(0x0000FF);
    EXPECT_EQ(w->lblT[0]->caption(), QStringLiteral("Title"));
    EXPECT_TRUE(w->lblA[0]->caption().isEmpty());
    EXPECT_TRUE(w->lblV[0]->caption().isEmpty());
    EXPECT_EQ(foreColor(w->lblS[0]), syscolor::ole(syscolor::ButtonText));
}

TEST_F(Splash, TwoShowsLeaveTwoWindowsAndTalkToTheSecond) {
    QPointer<frmSplash> first = show();
    QPointer<frmSplash> second = show();
    // Each show makes a new window, and the object then talks only to the newer one.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    splash->setStatus(QStringLiteral("Now"));
    splash->DisplayProgressThis(50, 100, QStringLiteral("Half"));
    EXPECT_TRUE(first->lblS[0]->caption().isEmpty());
    EXPECT_EQ(second->lblS[0]->caption(), QStringLiteral("Now"));
    EXPECT_EQ(first->picP->image().pixelColor(1, 1), toQColor(syscolor::ole(syscolor::ButtonFace)));
    EXPECT_NE(second->picP->image().pixelColor(1, 1), toQColor(syscolor::ole(syscolor::ButtonFace)));
    // The first, let go, closes on its own timer and goes.
    timers.advance(2000);
    flushDeletes();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isVisible());
}

// The main program lets the object go at the end of its loading: the window stays until its timer
// closes it, then goes, and the library can be unloaded again.
TEST_F(Splash, AWindowLetGoStaysUntilItsTimerAndThenGoes) {
    QPointer<frmSplash> w = show();
    const long open = plat::com::detail::liveObjects().load();
    // Showing adds exactly one live object to the count taken in SetUp.
    EXPECT_EQ(open, liveBefore + 1);
    splash.reset();
    flushDeletes();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // Dropping the test's reference leaves the count unchanged while the window is still open.
    EXPECT_EQ(plat::com::detail::liveObjects().load(), open);
    timers.advance(2000);
    flushDeletes();
    EXPECT_FALSE(w);
    // Once the timer closes the window and deletions run, the count returns to where SetUp found
    // it.
    EXPECT_EQ(plat::com::detail::liveObjects().load(), liveBefore);
}

TEST_F(Splash, AClosedWindowGoesWithItsObject) {
    QPointer<frmSplash> w = show();
    // The default click at the window's centre closes it.
    click(w);
    ASSERT_TRUE(w);
    flushDeletes();
    // A closed window is not deleted while the object holds it.
    ASSERT_TRUE(w); // the object still holds it: status writes are stored
    splash->setStatus(QStringLiteral("late"));
    EXPECT_EQ(w->Status(), QStringLiteral("late"));
    // A status written to a closed window is kept in the window's Status but not drawn on its
    // label.
    EXPECT_TRUE(w->lblS[0]->caption().isEmpty());
    splash.reset();
    flushDeletes();
    EXPECT_FALSE(w);
}

TEST_F(Splash, ProgressOnlyWhileTheWindowIsOpen) {
    const QColor face = toQColor(syscolor::ole(syscolor::ButtonFace));
    // A progress call before any show must not throw.
    EXPECT_NO_THROW(splash->DisplayProgressThis(50, 100, QString())); // no window yet
    QPointer<frmSplash> w = show();
    EXPECT_EQ(w->picP->image().pixelColor(2, 2), face);
    splash->DisplayProgressThis(50, 100, QStringLiteral("Loading...."));
    EXPECT_NE(w->picP->image().pixelColor(2, 2), face);
    // At 50 of 100 the left side changes while the last column, 384, keeps the button face.
    EXPECT_EQ(w->picP->image().pixelColor(384, 2), face);
    w->close();
    // After closing, progress calls are ignored without throwing.
    EXPECT_NO_THROW(splash->DisplayProgressThis(100, 100, QString()));
}

TEST_F(Splash, AHighBoundOfZeroRaisesInvalidPropertyValueAndDrawsNothing) {
    QPointer<frmSplash> w = show();
    splash->DisplayProgressThis(40, 100, QStringLiteral("x"));
    const QImage before = w->picP->image();
    try {
        // A high bound of 0 must raise the invalid-property-value error.
        splash->DisplayProgressThis(10, 0, QStringLiteral("y"));
        ADD_FAILURE() << "no error";
    } catch (const plat::AutoError& e) {
        EXPECT_EQ(e.number(), plat::err::InvalidPropertyValue);
    }
    // The failed call leaves the strip exactly as the previous call drew it and the window open.
    EXPECT_EQ(w->picP->image(), before);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Splash, ClicksCloseTheWindowExceptOnTheStrip) {
    splash->setTitleName(QStringLiteral("Title"));
    splash->setVersional(QStringLiteral("1.0"));
    struct Case {
        const char* what;
        QWidget* (*target)(frmSplash*);
        Qt::MouseButton button;
        bool closes;
    } cases[] = {
        {"the strip", [](frmSplash* w) -> QWidget* { return w->picP; }, Qt::LeftButton, false},
        {"the background", [](frmSplash* w) -> QWidget* { return w; }, Qt::LeftButton, true},
        {"the title", [](frmSplash* w) -> QWidget* { return w->lblT[0]; }, Qt::LeftButton, true},
        {"the title's second shadow", [](frmSplash* w) -> QWidget* { return w->lblT[2]; }, Qt::LeftButton, true},
        {"the version's shadow", [](frmSplash* w) -> QWidget* { return w->lblV[1]; }, Qt::LeftButton, true},
        {"the icon", [](frmSplash* w) -> QWidget* { return w->imgProgramIcon; }, Qt::LeftButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A 32 × 32 picture is passed as icon, so imgProgramIcon has a picture to be clicked.
        QPointer<frmSplash> w = show(0, toVariant(Picture::fromImage(QImage(32, 32, QImage::Format_ARGB32))));
        QWidget* target = c.target(w);
        // The window itself is clicked at (60, 120), the point this test uses for the background;
        // controls are clicked at their centres.
        const QPoint at = target == w ? QPoint(60, 120) : target->rect().center();
        click(target, at, c.button);
        ASSERT_TRUE(w);
        EXPECT_EQ(!w->isVisible(), c.closes);
    }
}

TEST_F(Splash, F1RaisesItsEventOncePerRelease) {
    int raised = 0;
    auto sink = std::make_shared<plat::com::EventSink>();
    // The sink counts each F1keypressed event the object raises.
    sink->on(QStringLiteral("F1keypressed"), [&] { ++raised; });
    plat::com::connectEvents(splash, sink);
    QPointer<frmSplash> w = show();
    auto key = [&](QEvent::Type type, int qtKey, bool repeat = false) {
        QKeyEvent e(type, qtKey, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(w, &e);
    };
    key(QEvent::KeyPress, Qt::Key_F1);
    EXPECT_EQ(raised, 0); // on the release
    // A release flagged as auto-repeat, and the repeated press after it, must raise nothing.
    key(QEvent::KeyRelease, Qt::Key_F1, true);
    key(QEvent::KeyPress, Qt::Key_F1, true);
    EXPECT_EQ(raised, 0); // auto-repeat
    key(QEvent::KeyRelease, Qt::Key_F1);
    EXPECT_EQ(raised, 1);
    // Releases of other keys raise nothing, and none of these keys closes the window.
    key(QEvent::KeyRelease, Qt::Key_F2);
    key(QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(w->isVisible());
    // Without its object the window ignores F1.
    splash.reset();
    // Once the object is gone, the window raises no event for F1.
    key(QEvent::KeyRelease, Qt::Key_F1);
    EXPECT_EQ(raised, 1);
}

TEST_F(Splash, AnAmpersandMarksAnAccessKeyAndTwoShowOne) {
    struct Case {
        const char* caption;
        const char* shown;
    } cases[] = {{"&Ormlet", "Ormlet"}, {"Tom && Jerry", "Tom & Jerry"}, {"plain", "plain"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString caption = QString::fromUtf8(c.caption);
        splash->setTitleName(caption);
        splash->setAlias(caption);
        splash->setVersional(caption);
        splash->setStatus(caption);
        QPointer<frmSplash> w = show();
        for (auto* label : {w->lblT[0], w->lblT[1], w->lblT[2], w->lblA[0], w->lblA[1], w->lblV[0], w->lblV[1],
                            w->lblS[0], w->lblS[1]}) {
            // The caption is stored with its ampersands as given, and access keys are on.
            EXPECT_EQ(label->caption(), caption);
            EXPECT_TRUE(label->accessKeys());
            EXPECT_EQ(withoutAccessKeys(label->caption()), QString::fromUtf8(c.shown));
            // Each label's width is measured on the text as shown, after "&&" becomes "&" and a
            // single "&" is dropped.
            EXPECT_EQ(label->width(),
                      label->fontMetrics().size(Qt::TextSingleLine, QString::fromUtf8(c.shown)).width());
        }
        w->close();
    }
}

TEST_F(Splash, SoundsPlayWhenOnAndTheirFilesExistAndStopAtClosing) {
    const pellora_tests::SoundFiles files = pellora_tests::soundFiles();
    const QString& wave = files.wave;
    const QString& midi = files.midi;
    const QString& missing = files.missingWave;
    struct Case {
        const char* what;
        bool on;
        QString wave, midi;
        bool wavePlays, midiPlays;
    } cases[] = {
        {"both", true, wave, midi, true, true},
        {"a WAV that does not exist", true, missing, midi, false, true},
        {"no MIDI name", true, wave, QString(), true, false},
        {"sounds off", false, wave, midi, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calls are cleared per case, so counts only cover the current show and close.
        sounds.calls.clear();
        splash->setSoundsOnOff(plat::vbool(c.on));
        splash->setWaveFileName(c.wave);
        splash->setMidiFileName(c.midi);
        QPointer<frmSplash> w = show();
        // The WAV plays only with sounds on and an existing file. The MIDI plays only with sounds
        // on and a non-empty name.
        EXPECT_EQ(sounds.callsOf(QStringLiteral("playWave")).size(), c.wavePlays ? 1u : 0u);
        EXPECT_EQ(sounds.callsOf(QStringLiteral("playMidi")).size(), c.midiPlays ? 1u : 0u);
        if (c.midiPlays) {
            EXPECT_EQ(sounds.callsOf(QStringLiteral("openMidi"))[0].text, midi);
        }
        w->close();
        // Closing stops each sound that played, once, and the window then holds no sound object.
        EXPECT_EQ(sounds.callsOf(QStringLiteral("stopWave")).size(), c.wavePlays ? 1u : 0u);
        EXPECT_EQ(sounds.callsOf(QStringLiteral("closeMidi")).size(), c.midiPlays ? 1u : 0u);
        EXPECT_EQ(w->sounds(), nullptr);
    }
}

// The title decides the width: up to 250 pixels the designed 385, beyond that its width in twips
// plus 2115 twips of outer width; the lines, the strip and the centred texts follow.
TEST_F(Splash, AWideTitleWidensTheWindow) {
    struct Case {
        const char* what;
        QString title;
        bool wide;
    } cases[] = {
        {"short", QStringLiteral("Ormlet"), false},
        {"wide", QStringLiteral("Ormlet Character Map for Everyone"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        splash->setTitleName(c.title);
        splash->setAlias(QStringLiteral("Alias"));
        splash->setStatus(QStringLiteral("Status"));
        splash->setVersional(QStringLiteral("Version 1.0.0"));
        QPointer<frmSplash> w = show();
        const int title = w->lblT[0]->width();
        const int client = w->contentsRect().width();
        // Each case must land on its intended side of 250 pixels, or the branch below would test
        // the wrong rule.
        ASSERT_EQ(title > 250, c.wide) << title;
        if (title <= 250) {
            EXPECT_EQ(client, 385);
        } else {
            // A 300-pixel title is 4500 twips; adding 2115 makes 6615 twips, so 441 pixels outer
            // width at 96 ppi.
            EXPECT_DOUBLE_EQ(pixelsToTwips(w->width()), pixelsToTwips(title) + 2115);
            // The outer width here is six pixels more than the client area.
            EXPECT_EQ(client, w->width() - 6);
        }
        EXPECT_EQ(w->clientPos(w->lblT[0]).x(), (client - title) / 2);
        // The title's two shadows are offset one and two pixels to the right of lblT[0].
        EXPECT_EQ(w->clientPos(w->lblT[1]).x(), (client - title) / 2 + 1);
        EXPECT_EQ(w->clientPos(w->lblT[2]).x(), (client - title) / 2 + 2);
        EXPECT_EQ(w->clientPos(w->lblA[0]).x(), (client - w->lblA[0]->width()) / 2);
        EXPECT_EQ(w->clientPos(w->lblS[0]).x(), (client - w->lblS[0]->width()) / 2);
        // The version is right-aligned 14 pixels in from the client's right edge.
        EXPECT_EQ(w->clientPos(w->lblV[0]).x() + w->lblV[0]->width(), client - 14);
        EXPECT_EQ(w->picP->width(), client);
        const QColor shadow = toQColor(syscolor::ole(syscolor::ButtonShadow));
        const QColor light = toQColor(syscolor::ole(syscolor::ButtonHighlight));
        // The lines start at x 5 with length client - 10 and end at client - 5. The dark row runs
        // to client - 6, light follows at client - 5 and client - 4, and the lower light row stops
        // at client - 4.
        EXPECT_EQ(pixel(w, client - 6, 143), shadow);
        EXPECT_EQ(pixel(w, client - 5, 143), light);
        EXPECT_EQ(pixel(w, client - 4, 144), light);
        EXPECT_NE(pixel(w, client - 3, 144), light);
        w->close();
    }
}

TEST_F(Splash, TheWindowIsCentredOnTheScreen) {
    QPointer<frmSplash> w = show();
    const TwipsRect r = twipsRect(w);
    // At 96 ppi, 15 twips is one pixel of tolerance.
    EXPECT_NEAR(r.left, (screenWidth() - r.width) / 2, 15);
    EXPECT_NEAR(r.top, (screenHeight() - r.height) / 2, 15);
}

// Lines at whole pixels, halves to even: 96 ppi x 5, y 143 and 209, length client - 10; 120 ppi
// (u = 1.25) x 6, y 179 and 261, length 481 - 12.5 = 468.5, kept at 468.
TEST_F(Splash, EtchedLinesAtNinetySixAndOneHundredTwentyPixelsPerInch) {
    // Distinct colours let the checks tell the two rows apart. The next lines show 0x000080 read
    // as red 128.
    setSysColor(syscolor::ButtonShadow, 0x000080);
    setSysColor(syscolor::ButtonHighlight, 0x00FF00);
    struct Case {
        double ppi;
        int client, x, upper, lower, length;
    } cases[] = {{96, 385, 5, 143, 209, 375}, {120, 481, 6, 179, 261, 468}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ppi);
        setPixelsPerInch(c.ppi);
        // A fresh object for each resolution, so the window it shows is laid out at that
        // resolution.
        splash = std::make_shared<clsSplash>();
        splash->setVersional(QStringLiteral("Version 1.0.0"));
        QPointer<frmSplash> w = show();
        ASSERT_EQ(w->contentsRect().width(), c.client);
        const QColor shadow(128, 0, 0), light(0, 255, 0);
        for (int y : {c.upper, c.lower}) {
            const int right = c.x + c.length;
            // The dark row starts exactly at x, and light appears at x + length and one pixel
            // beyond. The lower row ends one pixel after that.
            EXPECT_NE(pixel(w, c.x - 1, y), shadow);
            EXPECT_EQ(pixel(w, c.x, y), shadow);
            EXPECT_EQ(pixel(w, right - 1, y), shadow);
            EXPECT_EQ(pixel(w, right, y), light);
            EXPECT_EQ(pixel(w, right + 1, y), light);
            EXPECT_EQ(pixel(w, c.x, y + 1), light);
            EXPECT_EQ(pixel(w, right + 1, y + 1), light);
            EXPECT_NE(pixel(w, right + 2, y + 1), light);
            EXPECT_NE(pixel(w, c.x, y - 1), shadow);
        }
        // The version keeps 14 device pixels of margin at any resolution.
        EXPECT_EQ(w->clientPos(w->lblV[0]).x() + w->lblV[0]->width(), c.client - 14);
        w->close();
    }
}

TEST_F(Splash, TheIconShowsOnlyWhenAPictureIsGiven) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    struct Case {
        const char* what;
        plat::Variant icon;
        bool shown;
    } cases[] = {
        {"left out", plat::Variant::missing(), false},
        {"Nothing", plat::Variant::nothing(), false},
        {"a picture", toVariant(Picture::fromIcon({image})), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmSplash> w = show(0, c.icon);
        // Only a picture variant fills the image; a missing or Nothing icon leaves it empty.
        EXPECT_EQ(w->imgProgramIcon->picture() != nullptr, c.shown);
        // The icon's place, (11, 17), is the same with or without a picture.
        EXPECT_EQ(w->clientPos(w->imgProgramIcon), QPoint(11, 17));
        w->close();
        EXPECT_EQ(w->imgProgramIcon->picture(), nullptr); // let go at unloading
    }
}

} // namespace
