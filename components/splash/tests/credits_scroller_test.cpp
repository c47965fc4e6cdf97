// The credits scroller on a recording surface with fixed text metrics: every character, the blank
// too, is 195 twips wide and a line is 195 twips high (13 pixels at 96 pixels per inch).
#include "credits_scroller.h"

#include <Tamblin/clsFADA.h>

#include <plat/base/fakes.h>
#include <plat/com/com.h>
#include <plat/ui/recording_surface.h>

#include "test_env.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace plat::ui;
using Pellora::CreditsScroller;
using Pellora::ExpandDateDiffMacro;

namespace {

// 13 pixels at 96 pixels per inch is 13 × 1440 / 96 = 195 twips.
constexpr int Char = 195; // twips

// A box `chars` characters wide and 207 pixels (3105 twips) high.
std::unique_ptr<RecordingSurface> box(int chars = 30) {
    // 13 pixels per character, so the default box of 30 characters is 390 pixels, or 5850 twips,
    // wide.
    auto surface = std::make_unique<RecordingSurface>(QSize(chars * 13, 207), 96);
    surface->setFixedMetrics(1.0, 1.0, 0.0);
    // 9.75 points at 96 pixels per inch is 9.75 × 96 / 72 = 13 pixels.
    surface->setFontSize(9.75); // 13 pixels
    return surface;
}

// The lines after the screenful of empty ones.
QStringList textLines(const CreditsScroller& s) { return s.lines().mid(s.visibleLines()); }

TEST(CreditsScroller, TheWorkedExample) {
    auto surface = box();
    // 207 matches the box's height in pixels.
    CreditsScroller s(*surface, 207);
    CreditsScroller::Settings settings;
    // Colours are 0xBBGGRR, as the red-3-blue-10 value in the fade test shows.
    settings.foreColor = 0x0000C8;
    settings.backColor = 0xC0C0C0;
    s.load(settings);
    EXPECT_EQ(s.lineHeight(), 195);
    EXPECT_EQ(s.visibleLines(), 17);
    EXPECT_EQ(s.fadeTopZone(), 1358);
    EXPECT_EQ(s.fadeBottomStart(), 1357);
    EXPECT_DOUBLE_EQ(s.fadeBottomRange(), 1563);
    // The expected indices fit a linear ramp. At the top, 500 / 1358 is 36.8% and gives 37, and
    // 1300 / 1358 gives 96. At the bottom, (2000 − 1357) / 1563 is 41% faded and gives 59. From
    // 2920 on, the colour is index 0.
    EXPECT_EQ(s.colourAt(500), s.fadeColors()[37]);
    EXPECT_EQ(s.colourAt(1300), s.fadeColors()[96]);
    EXPECT_EQ(s.colourAt(2000), s.fadeColors()[59]);
    EXPECT_EQ(s.colourAt(2920), s.fadeColors()[0]);
    EXPECT_EQ(s.colourAt(3000), s.fadeColors()[0]);
    EXPECT_EQ(s.startY(), -206);
    // Scrolling starts at startY, below the box, and one tick of 10 moves the first empty line
    // out, so topLine becomes 1 and scrollY 0.
    EXPECT_EQ(s.scrollY(), -206);
    s.tick(10);
    EXPECT_EQ(s.topLine(), 1);
    EXPECT_EQ(s.scrollY(), 0);
    ASSERT_FALSE(surface->ops().empty());
    EXPECT_EQ(surface->ops().front().kind, RecordingSurface::Op::Clear);
}

struct WrapCase {
    const char* what;
    const char* paragraph;
    // Applies only to paragraphs read from the credits file: the file trims the blanks at a
    // paragraph's end, while beforeText keeps them.
    bool fromFile; // the credits file trims the blanks at a paragraph's end
    QStringList lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

// A box of 12 characters wraps beyond 10.
TEST_P(Wrap, ParagraphsAtTheBoxWidth) {
    const WrapCase& c = GetParam();
    plat::com::globalObject(Tamblin::CLSID_clsFADA);
    auto surface = box(12);
    CreditsScroller s(*surface, 207);
    CreditsScroller::Settings settings;
    if (c.fromFile) {
        settings.creditFile = testenv::freshDir(QStringLiteral("credits")) + QStringLiteral("/credits.txt");
        QFile f(settings.creditFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The paragraph is written as one CRLF-ended line of the credits file.
        f.write(QByteArray(c.paragraph) + "\r\n");
    } else {
        settings.beforeText = QString::fromLatin1(c.paragraph);
    }
    s.load(settings);
    // A 12-character box leaves 10 characters of text width (1950 twips); the alignment test shows
    // a margin of one character on each side.
    EXPECT_EQ(s.maxTextWidth(), 10 * Char);
    EXPECT_EQ(textLines(s), c.lines);
}

// Lines break before the word that would pass 10 characters, and the blank before that word stays
// on the first line. For example, "aaaa bbbb cc" is 12 characters, so it gives "aaaa bbbb " and
// "cc". A word wider than the box stays whole, and two blanks in a row keep an empty word at the
// end of the first line.
INSTANTIATE_TEST_SUITE_P(
    Table, Wrap,
    ::testing::Values(
        WrapCase{"fits, trailing blanks and all", "abcd  ", false, {"abcd  "}},
        WrapCase{"too wide by its last word", "aaaa bbbb cc", false, {"aaaa bbbb ", "cc"}},
        WrapCase{"too wide before its last word", "aaaa bbbb cccc dd", false, {"aaaa bbbb ", "cccc dd"}},
        WrapCase{"two trailing blanks of a text stay", "aaaa bbbb cccc dd  ", false, {"aaaa bbbb ", "cccc dd  "}},
        WrapCase{"trailing blanks of the file go", "aaaa bbbb cccc dd  ", true, {"aaaa bbbb ", "cccc dd"}},
        WrapCase{"one word wider than the box", "abcdefghijklmn", false, {"abcdefghijklmn"}},
        WrapCase{"two blanks make an empty word", "aaaa  bbbb cccc", false, {"aaaa  ", "bbbb cccc"}},
        WrapCase{"a short line with two blanks", "a  b", true, {"a  b"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return "case" + std::to_string(info.index); });

TEST(CreditsScroller, TextsSplitAtCrLfAndAnEmptyTextGivesNoLine) {
    auto surface = box();
    CreditsScroller s(*surface, 207);
    CreditsScroller::Settings settings;
    settings.beforeText = QStringLiteral("one\r\ntwo\r\n");
    settings.afterText = QStringLiteral("[not a macro]");
    s.load(settings);
    // The after text comes through unchanged even though it holds brackets.
    EXPECT_EQ(textLines(s), (QStringList{"one", "two", "", "[not a macro]"}));
}

TEST(CreditsScroller, AlignText) {
    // For "abc" in 5850 twips: 0 puts the line one character in, at 195. 1 ends it one character
    // from the right, at 5850 − 585 − 195 = 5070. 2 centres it, and 3 puts it at 0.
    struct Case {
        int32_t align;
        int32_t x; // of "abc" in a box of 30 characters (5850 twips)
    } cases[] = {{0, Char}, {1, 5850 - 3 * Char - Char}, {2, int32_t(std::nearbyint((5850 - 3 * Char) / 2.0))}, {3, 0}};
    for (const Case& c : cases) {
        auto surface = box();
        CreditsScroller s(*surface, 207);
        CreditsScroller::Settings settings;
        settings.beforeText = QStringLiteral("abc");
        settings.alignText = c.align;
        s.load(settings);
        EXPECT_EQ(s.lineX().back(), c.x) << c.align;
    }
    // 2 centres halves to even: (5850 - 585) / 2 = 2632.5 gives 2632.
    EXPECT_EQ(int32_t(std::nearbyint((5850 - 3 * Char) / 2.0)), 2632);
}

TEST(CreditsScroller, TheFadeTableBlendsFromBackgroundToText) {
    auto surface = box();
    CreditsScroller s(*surface, 207);
    CreditsScroller::Settings settings;
    settings.foreColor = 0x0A0003; // red 3, blue 10
    settings.backColor = 0x000000;
    s.load(settings);
    // Index 0 is the background, black here, and index 100 is the full text colour.
    EXPECT_EQ(s.fadeColors()[0], 0u);
    EXPECT_EQ(s.fadeColors()[100], 0x0A0003u);
    EXPECT_EQ(s.fadeColors()[50] & 0xFF, 2u);         // 1.5 to even
    EXPECT_EQ((s.fadeColors()[25] >> 16) & 0xFF, 2u); // 2.5 to even
    EXPECT_EQ((s.fadeColors()[35] >> 16) & 0xFF, 4u); // 3.5 to even
    // Reloading the same scroller with a fade of 0 gives the text colour at every height,
    // including heights above and below the box.
    settings.fadePercent = 0;
    s.load(settings);
    for (int y : {-100, 0, 500, 1500, 2900, 3100}) EXPECT_EQ(s.colourAt(y), 0x0A0003u) << y;
}

TEST(DateDiffMacro, Table) {
    // The fake calendar fixes the current time, so the macros that read Date or Now give fixed
    // results.
    plat::FakeCalendar calendar(QDateTime(QDate(2026, 12, 14), QTime(18, 30)));
    struct Case {
        const char* line;
        const char* expanded;
    } cases[] = {
        {"no macro ] here", "no macro ] here"},
        {"an open [ alone", ""},
        {"] before [DateDiff,yyyy,36526,Date]", ""},
        {"[datediff,yyyy,36526,Date]", ""},
        {"[ DateDiff,yyyy,36526,Date]", ""},
        {"[DateDiff,x,36526,Date]", ""},
        {"[]", ""},
        {"[DateDiff,yyyy,36526,Date] years", "26 years"},
        {"since [DateDiff,yyyy,36526] years", "since 26 years"},
        {"[DateDiff,h,46370,Now] hours", "18 hours"}, // 2026-12-14 is day 46370
        {"[DateDiff,d,abc,46370]", "46370"},
        {"[DateDiff,d, 46369.5 ,46370]", "1"},
        {"[DateDiff,d,46370,46369]", "-1"},
        {"[DateDiff,yyyy,36526,Date] and [DateDiff,d,0,1]", "26 and [DateDiff,d,0,1]"},
        {"[DateDiff,yyyy,36526,Date,extra]!", "26!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandDateDiffMacro(QString::fromLatin1(c.line)), QString::fromLatin1(c.expanded)) << c.line;
}

// 17 empty lines and 3 of text.
std::unique_ptr<CreditsScroller> twentyLines(RecordingSurface& surface) {
    auto s = std::make_unique<CreditsScroller>(surface, 207);
    CreditsScroller::Settings settings;
    settings.beforeText = QStringLiteral("one\r\ntwo\r\nthree");
    s->load(settings);
    return s;
}

// Twenty lines of 195 twips at 10 twips a tick take about 390 ticks a pass, so 1260 ticks cover
// about three passes.
TEST(CreditsScroller, RollsOverAtTheEndOfTheList) {
    auto surface = box();
    auto s = twentyLines(*surface);
    ASSERT_EQ(s->lines().size(), 20);
    int restarts = 0, rollOvers = 0;
    int32_t lastTop = 0;
    // 20 lines of 195 twips at 10 a tick, several times over.
    for (int t = 0; t < 3 * 20 * 21; ++t) {
        // tick's result is added up as the number of times the sounds start again.
        restarts += s->tick(10);
        // A roll-over is seen as topLine going from 19 back to 0, and scrolling then restarts at
        // startY, −206.
        if (s->topLine() == 0 && lastTop == 19) {
            ++rollOvers;
            EXPECT_EQ(s->scrollY(), -206);
        }
        lastTop = s->topLine();
        ASSERT_LE(s->topLine(), 19);
    }
    EXPECT_GE(rollOvers, 2);
    // The sounds start again once per roll-over, not every second tick.
    EXPECT_EQ(restarts, rollOvers);
}

TEST(CreditsScroller, TheSoundsRestartOncePerRollOverWhatEverTheLineHeight) {
    // Lines taller than the box: the drawing starts from the top line on several ticks in a row.
    auto surface = std::make_unique<RecordingSurface>(QSize(390, 207), 96);
    // These metrics make the lines taller than the 207-pixel box.
    surface->setFixedMetrics(1.0, 20.0, 0.0);
    surface->setFontSize(9.75);
    CreditsScroller s(*surface, 207);
    CreditsScroller::Settings settings;
    settings.beforeText = QStringLiteral("one\r\ntwo\r\nthree");
    s.load(settings);
    int restarts = 0;
    // Across 40 ticks the sounds start again just once.
    for (int t = 0; t < 40; ++t) restarts += s.tick(10);
    EXPECT_EQ(restarts, 1);
}

TEST(CreditsScroller, ATextlessListNeverStartsTheSounds) {
    auto surface = box();
    CreditsScroller s(*surface, 207);
    // With default settings there is no text, and in 2000 ticks the sounds never start again.
    s.load({});
    int restarts = 0;
    for (int t = 0; t < 2000; ++t) restarts += s.tick(10);
    EXPECT_EQ(restarts, 0);
}

TEST(CreditsScroller, SpeedZeroStandsStillAndNegativeNeverRolls) {
    auto surface = box();
    auto s = twentyLines(*surface);
    s->tick(10);
    const int32_t y = s->scrollY(), top = s->topLine();
    // A speed of 0 leaves both scrollY and topLine where they were.
    for (int t = 0; t < 50; ++t) s->tick(0);
    EXPECT_EQ(s->scrollY(), y);
    EXPECT_EQ(s->topLine(), top);
    // A negative speed raises scrollY but never advances topLine.
    for (int t = 0; t < 2000; ++t) s->tick(-10);
    EXPECT_EQ(s->topLine(), top);
    EXPECT_GT(s->scrollY(), y);
}

TEST(CreditsScroller, AFolderAsTheCreditsFileAddsNoLine) {
    plat::com::globalObject(Tamblin::CLSID_clsFADA);
    auto surface = box();
    CreditsScroller s(*surface, 207);
    CreditsScroller::Settings settings;
    // A folder given as the credits file contributes no line, so only the after text follows the
    // empty lines.
    settings.creditFile = testenv::freshDir(QStringLiteral("folder"));
    settings.afterText = QStringLiteral("end");
    s.load(settings);
    EXPECT_EQ(textLines(s), QStringList{QStringLiteral("end")});
}

} // namespace
