// The credits window through its settings object: defaults, the scroll timer, pausing, the
// logo's speed clicks, the sounds at load or at each roll-over, the icon's clicks.
#include "clsCredits.h"
#include "frmCredits.h"

#include <Tamblin/clsFADA.h>

#include <plat/com/com.h>
#include <plat/com/component.h>
#include <plat/com/events.h>
#include <plat/sound/fakes.h>
#include <plat/ui/colors.h>
#include <plat/ui/fakes.h>
#include <plat/ui/font_object.h>
#include <plat/ui/units.h>

#include "test_env.h"
#include "test_fonts.h"
#include "window_test.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

using namespace plat::ui;
using Pellora::clsCredits;
using Pellora::frmCredits;

namespace {

using pellora_tests::click;

// Each case gets a fresh settings object whose text before the file is already set to two lines, a
// fresh folder, and the fake timers and sounds that the cases drive and read.
class Credits : public pellora_tests::WindowTest<frmCredits> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        dir = testenv::freshDir(QStringLiteral("credits"));
        credits->setScrollerBeforeFileText(QStringLiteral("Written by\r\nSomebody"));
    }
    void TearDown() override {
        // The settings object is dropped before closeAndCheck, so the check runs after the
        // fixture's own reference is gone.
        credits.reset();
        closeAndCheck("a credits window");
    }
    // The show is expected to return kFalse; the form comes back through mForm(), and with the
    // default modality of 0 the call returns while the window stays open.
    frmCredits* show(int32_t modality = 0) {
        plat::Variant icon = plat::Variant::missing();
        EXPECT_EQ(credits->ShowCreditsScreen(modality, icon), plat::kFalse);
        return credits->mForm();
    }
    // One byte is written so the file exists and is not empty; the sound cases only need files
    // that are there.
    QString file(const char* name) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return path;
    }

    FakeTimers timers;
    plat::sound::FakeSound sounds;
    std::shared_ptr<clsCredits> credits = std::make_shared<clsCredits>();
    QString dir;
};

TEST_F(Credits, Defaults) {
    // A new object is read here rather than the fixture's, whose text before the file SetUp has
    // already set, so the last check would fail on it.
    auto fresh = std::make_shared<clsCredits>();
    EXPECT_EQ(fresh->AlignText(), 2);
    EXPECT_EQ(fresh->ScrollerSpeed(), 10);
    EXPECT_EQ(fresh->FadePercent(), 50);
    EXPECT_EQ(fresh->ReStartSoundOnRollOver(), plat::kFalse);
    EXPECT_EQ(fresh->ScrollerForeColor(), syscolor::ole(syscolor::ButtonText));
    EXPECT_EQ(fresh->SplashBackColor(), syscolor::ole(syscolor::ButtonFace));
    EXPECT_EQ(fresh->LineEtchedForeColor(), syscolor::ole(syscolor::ButtonShadow));
    EXPECT_FALSE(fresh->ScrollerFont());
    EXPECT_TRUE(fresh->ScrollerBeforeFileText().isEmpty());
}

TEST_F(Credits, TheTextScrollsOnTheTimerAndAClickPausesIt) {
    QPointer<frmCredits> w = show();
    ASSERT_TRUE(w);
    // The box is 72 pixels narrower than the contents at the default pixels per inch; the last
    // case checks the same margin at 120.
    EXPECT_EQ(w->picCredits->width(), w->contentsRect().width() - 72);
    EXPECT_TRUE(w->tmrCred->isEnabled());
    EXPECT_EQ(w->tmrCred->interval(), 10);
    // With an interval of 10 ms, advancing 100 ms gives ten ticks of scrolling before the position
    // is recorded.
    timers.advance(100);
    const int32_t y = w->scroller().scrollY(), top = w->scroller().topLine();
    click(w->picCredits);
    EXPECT_TRUE(w->paused());
    timers.advance(500);
    EXPECT_EQ(w->scroller().scrollY(), y);
    EXPECT_EQ(w->scroller().topLine(), top);
    click(w->picCredits);
    timers.advance(10);
    // One tick after the second click lowers scrollY by the default speed of 10, so the first
    // click paused the text and the second resumed it.
    EXPECT_EQ(w->scroller().scrollY(), y - 10);
    // A right click stops the sounds and leaves the text moving.
    click(w->picCredits, Qt::RightButton);
    EXPECT_FALSE(w->paused());
    // Closing stops the timer and empties the lines, so nothing is left scrolling after the window
    // is gone.
    w->close();
    EXPECT_FALSE(w->tmrCred->isEnabled());
    EXPECT_TRUE(w->scroller().lines().isEmpty());
}

TEST_F(Credits, TheLogoChangesTheSpeedWithinItsBounds) {
    struct Case {
        int32_t speed;
        Qt::MouseButton button;
        int32_t after;
    } cases[] = {{99, Qt::LeftButton, 100}, {100, Qt::LeftButton, 100}, {2, Qt::RightButton, 1},
                 {1, Qt::RightButton, 1},   {150, Qt::LeftButton, 150}, {150, Qt::RightButton, 149},
                 {0, Qt::LeftButton, 1},    {0, Qt::RightButton, 0},    {50, Qt::MiddleButton, 50}};
    for (const Case& c : cases) {
        credits->setScrollerSpeed(c.speed);
        QPointer<frmCredits> w = show();
        click(w->imgLogo, c.button);
        EXPECT_EQ(w->ScrollerSpeed, c.after) << c.speed << " " << c.button;
        // The click changes only the form's copy of the speed; the settings object still reads
        // what was set before the show.
        EXPECT_EQ(credits->ScrollerSpeed(), c.speed); // the class keeps its own
        w->close();
    }
}

TEST_F(Credits, SoundsAtLoadOrAtEachRollOver) {
    credits->setSoundsOnOff(plat::kTrue);
    credits->setWaveFileName(file("chime.wav"));
    credits->setMidiFileName(file("tune.mid"));
    {
        QPointer<frmCredits> w = show();
        EXPECT_EQ(sounds.callsOf(QStringLiteral("playWave")).size(), 1u);
        EXPECT_EQ(sounds.callsOf(QStringLiteral("playMidi")).size(), 1u);
        // A right click in the box stops them.
        click(w->picCredits, Qt::RightButton);
        EXPECT_EQ(sounds.callsOf(QStringLiteral("stopWave")).size(), 1u);
        EXPECT_EQ(sounds.callsOf(QStringLiteral("closeMidi")).size(), 1u);
        w->close();
    }
    // The log is cleared so that the second part counts only the plays that happen at roll-over.
    sounds.calls.clear();
    credits->setReStartSoundOnRollOver(plat::kTrue);
    credits->setScrollerSpeed(100);
    QPointer<frmCredits> w = show();
    // With restart on roll-over set, nothing plays at load; the sounds wait for the first
    // roll-over.
    EXPECT_TRUE(sounds.callsOf(QStringLiteral("playWave")).empty());
    // 19 lines of 13 pixels at 100 twips a tick: a roll-over within a few hundred ticks.
    int rollOvers = 0;
    int32_t lastTop = 0;
    for (int t = 0; t < 600; ++t) {
        timers.advance(10);
        // A roll-over is seen as the top line going back to a smaller number between two ticks.
        if (w->scroller().topLine() < lastTop) ++rollOvers;
        lastTop = w->scroller().topLine();
    }
    ASSERT_GE(rollOvers, 1);
    // The wave and the MIDI file each play exactly once per roll-over.
    EXPECT_EQ(sounds.callsOf(QStringLiteral("playWave")).size(), size_t(rollOvers));
    EXPECT_EQ(sounds.callsOf(QStringLiteral("playMidi")).size(), size_t(rollOvers));
}

TEST_F(Credits, IconClicksComeBackToTheClass) {
    std::vector<int16_t> heard;
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->on(QStringLiteral("ProgramIconClick"), [&](int16_t&, int16_t& clicks) { heard.push_back(clicks); });
    plat::com::connectEvents(credits, sink);
    // Starting from 3, the two clicks the script makes during the modal show are reported as 4 and
    // 5, and the class reads 5 once show(1) has returned.
    credits->setIconClicks(3);
    FakeModalLoop loop;
    loop.scripts.push_back({[](QWidget* form) {
        auto* w = static_cast<frmCredits*>(form);
        click(w->imgProgramIcon);
        click(w->imgProgramIcon);
    }});
    show(1);
    EXPECT_EQ(heard, (std::vector<int16_t>{4, 5}));
    EXPECT_EQ(credits->IconClicks(), 5);
}

// The box takes the whole font, also one sized in pixels (as fonts taken from other windows are):
// 14 pixels of the test face are 10.5 points at 96 pixels per inch.
TEST_F(Credits, TheBoxTakesTheScrollerFontSizedInPointsOrPixels) {
    QFont inPixels(testfonts::sans);
    inPixels.setPixelSize(14);
    inPixels.setBold(true);
    QFont inPoints(testfonts::sans);
    inPoints.setPointSizeF(10.5);
    inPoints.setBold(true);
    struct Case {
        const char* what;
        QFont font;
    } cases[] = {{"points", inPoints}, {"pixels", inPixels}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        credits->setScrollerFont(FontObject::create(c.font));
        QPointer<frmCredits> w = show();
        ASSERT_TRUE(w);
        const QFont drawn = w->picCredits->deviceFont();
        // Both fonts reach the box as the same 14-pixel bold face of the test family, whichever
        // unit they were given in.
        EXPECT_EQ(drawn.family(), testfonts::sans);
        EXPECT_EQ(drawn.pixelSize(), 14);
        EXPECT_TRUE(drawn.bold());
        // A line of 12 + 3 pixels (ascent 0.8 and descent 0.2 of 14, each rounded up) in a box
        // of 207: 3105 / 225 + 1 lines, rounded.
        EXPECT_EQ(w->scroller().lineHeight(), 225);
        EXPECT_EQ(w->scroller().visibleLines(), 15);
        w->close();
    }
}

TEST_F(Credits, AtOneHundredTwentyPixelsPerInchTheBoxIsNinetyPixelsNarrower) {
    setPixelsPerInch(120);
    QPointer<frmCredits> w = show();
    // 72 pixels at 96 pixels per inch become 72 × 120 / 96 = 90 pixels at 120.
    EXPECT_EQ(w->picCredits->width(), w->contentsRect().width() - 90);
}

} // namespace
