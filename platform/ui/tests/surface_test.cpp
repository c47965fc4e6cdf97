// The drawing object's rules, checked on the recording surface: scales, text placed by its
// top-left corner, metrics in the current scale, pens and the current position.
#include <plat/ui/recording_surface.h>
#include <plat/ui/units.h>

#include "test_fonts.h"

#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

// A surface whose user grid scale (0,0)-(32.05,7) gives 20 by 30 pixels per cell.
struct GridSurface : ::testing::Test {
    // 641 by 210 pixels at 96 pixels per inch; divided by the extent 32.05 by 7 set in SetUp, this
    // gives the 20 and 30 pixels per unit that every expected pixel below is worked out from.
    RecordingSurface s{QSize(641, 210), 96};
    void SetUp() override {
        s.setFontName(testfonts::sans);
        // At 96 pixels per inch a point is 4/3 of a pixel, so 15 points is exactly 20 pixels and
        // no rounding of the font size enters the metrics below.
        s.setFontSize(15); // 20 pixels: ascent 16, descent 4, advance 12
        // ASSERT stops the fixture if the scale is refused, since every case relies on it.
        ASSERT_TRUE(s.setScale(0, 0, 32.05, 7));
    }
};

} // namespace

TEST_F(GridSurface, TextIsPlacedByItsTopLeftCornerInTheUserScale) {
    struct Case {
        int column, row;
        QPoint topLeft;
    };
    // Each corner is the position times the pixels per unit: column 31 gives 31.25 × 20 = 625 and
    // row 6 gives 6.1 × 30 = 183. Row 13 gives 393, below the 210-pixel surface, so text outside
    // the surface is still recorded.
    const Case cases[] = {{0, 0, {5, 3}}, {31, 0, {625, 3}}, {0, 6, {5, 183}}, {15, 13, {305, 393}}};
    for (const Case& c : cases) {
        // Clearing the ops first makes texts() hold only this case's call.
        s.clearOps();
        s.setCurrentX(c.column + 0.25);
        s.setCurrentY(c.row + 0.1);
        s.print(QStringLiteral("A"));
        ASSERT_EQ(s.texts().size(), 1u);
        const TextCall t = s.texts()[0];
        EXPECT_EQ(t.topLeftPx, c.topLeft) << c.column << "," << c.row;
        // The baseline sits the font's ascent, 16 pixels, below the top-left corner.
        EXPECT_EQ(t.baselinePx, QPointF(c.topLeft.x(), c.topLeft.y() + 16));
        // The recorded position stays in user units and unrounded, while the pixel corner is
        // whole.
        EXPECT_DOUBLE_EQ(t.at.x(), c.column + 0.25);
        EXPECT_EQ(t.spec.name, testfonts::sans);
        EXPECT_EQ(t.font.pixelSize(), 20);
    }
}

// In the user scale a width is divided by 20 pixels per unit and a height by 30, so "AB" is 1.2 by
// about 0.667. Twips are 15 per pixel at 96 pixels per inch, giving 360 by 300. Widths get
// tolerances for the advances' 1/64-pixel steps; heights are whole lines and match exactly.
TEST_F(GridSurface, MetricsAreInTheCurrentScale) {
    // "AB" is 24 by 20 pixels.
    EXPECT_NEAR(s.textWidth(QStringLiteral("AB")), 24.0 / 20, 0.003); // advances in 1/64 pixel
    EXPECT_NEAR(s.textHeight(QStringLiteral("AB")), 20.0 / 30, 1e-9);
    s.setScaleMode(ScaleMode::Pixels);
    EXPECT_NEAR(s.textWidth(QStringLiteral("AB")), 24, 0.05);
    EXPECT_DOUBLE_EQ(s.textHeight(QStringLiteral("AB")), 20);
    EXPECT_DOUBLE_EQ(s.textHeight(QString()), 20); // an empty text is a line high
    // With several lines the width is that of the widest, "BCD" at 3 × 12 = 36, and the height is
    // two lines of 20.
    EXPECT_NEAR(s.textWidth(QStringLiteral("A\nBCD")), 36, 0.05);
    EXPECT_DOUBLE_EQ(s.textHeight(QStringLiteral("A\nBCD")), 40);
    s.setScaleMode(ScaleMode::Twips);
    EXPECT_NEAR(s.textWidth(QStringLiteral("AB")), 360, 1);
    EXPECT_DOUBLE_EQ(s.textHeight(QStringLiteral("AB")), 300);
}

TEST_F(GridSurface, PrintMovesTheCurrentPosition) {
    // Pixel units make the expected positions the raw metrics: a line is 20 high and a character
    // 12 wide.
    s.setScaleMode(ScaleMode::Pixels);
    s.setCurrentX(7);
    s.setCurrentY(9);
    s.print(QStringLiteral("AB"));
    // Printing with a new line returns X to the left edge and moves Y down one line, 9 + 20 = 29.
    EXPECT_DOUBLE_EQ(s.currentX(), 0);
    EXPECT_DOUBLE_EQ(s.currentY(), 29);
    s.setCurrentX(7);
    // With false the position stays on the line and X advances by the text's width, 7 + 24 = 31.
    s.print(QStringLiteral("AB"), false);
    EXPECT_NEAR(s.currentX(), 31, 0.05);
    EXPECT_DOUBLE_EQ(s.currentY(), 29);
    // A user scale with its origin elsewhere: a new line starts at the scale's left.
    s.setScale(-5, 100, 35, 300);
    s.setCurrentX(0);
    s.setCurrentY(150);
    s.print(QStringLiteral("X"));
    // The left edge is the scale's left, -5, not 0.
    EXPECT_DOUBLE_EQ(s.currentX(), -5);
}

TEST_F(GridSurface, LinesOfTextGoDownOneLineEach) {
    s.setScaleMode(ScaleMode::Pixels);
    s.setCurrentX(40);
    s.setCurrentY(10);
    // The CR LF pair splits the text into two recorded calls instead of being drawn; the second
    // starts at the left edge one line lower, and Y ends two lines below 10.
    s.print(QStringLiteral("AB\r\nC"));
    const auto texts = s.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].topLeftPx, QPoint(40, 10));
    EXPECT_EQ(texts[1].topLeftPx, QPoint(0, 30));
    EXPECT_EQ(texts[1].text, QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(s.currentY(), 50);
}

TEST(Surface, ScaleModes) {
    // At 96 pixels per inch a pixel is 15 twips, so 300 by 150 pixels is 4500 by 2250 twips, and
    // 1440, 720 twips map to 96, 48 pixels.
    RecordingSurface s(QSize(300, 150), 96);
    struct Case {
        ScaleMode mode;
        double width, height;
        QPointF point, pixels;
    };
    const Case cases[] = {
        {ScaleMode::Twips, 4500, 2250, {1440, 720}, {96, 48}},
        {ScaleMode::Pixels, 300, 150, {12, 34}, {12, 34}},
    };
    for (const Case& c : cases) {
        s.setScaleMode(c.mode);
        EXPECT_DOUBLE_EQ(s.scaleWidth(), c.width);
        EXPECT_DOUBLE_EQ(s.scaleHeight(), c.height);
        EXPECT_EQ(s.toPixels(c.point), c.pixels);
        EXPECT_EQ(s.fromPixels(c.pixels), c.point);
    }
    // The extent 30 by 60 over 300 by 150 pixels gives 10 and 2.5 pixels per unit, so (25, 50)
    // maps to (15 × 10, 30 × 2.5) = (150, 75).
    ASSERT_TRUE(s.setScale(10, 20, 40, 80));
    EXPECT_EQ(s.scaleMode(), ScaleMode::User);
    EXPECT_EQ(s.toPixels(QPointF(25, 50)), QPointF(150, 75));
    // The user scale keeps its corners when the surface changes size.
    s.setDeviceSize(QSize(600, 300));
    EXPECT_DOUBLE_EQ(s.scaleWidth(), 30);
    EXPECT_EQ(s.toPixels(QPointF(25, 50)), QPointF(300, 150));
    // An empty extent is refused.
    EXPECT_FALSE(s.setScale(0, 0, 0, 7));
    // A refused scale leaves the previous one in force.
    EXPECT_DOUBLE_EQ(s.scaleWidth(), 30);
}

TEST(Surface, FontSizeIsRealisedInWholePixels) {
    struct Case {
        double dpi, asked, realised;
    };
    // A size is rounded to the nearest whole pixel, at least one, and read back in points. At 96
    // pixels per inch, 8 points is 10.67 pixels, which becomes 11, or 8.25 points; 7 points is
    // 9.33 pixels, which becomes 9, or 6.75; 0.1 point still gets one pixel, 0.75. At 120, 8.25
    // points is 13.75 pixels, which becomes 14, or 8.4.
    const Case cases[] = {
        {96, 8.25, 8.25}, {96, 8, 8.25},   {96, 7, 6.75},    {96, 9, 9},    {96, 27.75, 27.75},
        {96, 6.94, 6.75}, {96, 0.1, 0.75}, {120, 8.25, 8.4}, {600, 12, 12},
    };
    for (const Case& c : cases) {
        RecordingSurface s(QSize(100, 100), c.dpi);
        s.setFontSize(c.asked);
        EXPECT_NEAR(s.fontSize(), c.realised, 1e-9) << c.dpi << " " << c.asked;
        // Reading back and setting again changes nothing.
        s.setFontSize(s.fontSize());
        EXPECT_NEAR(s.fontSize(), c.realised, 1e-9);
    }
}

TEST(Surface, LinesAndBoxesCarryPenAndMoveThePosition) {
    RecordingSurface s(QSize(200, 100), 96);
    s.setScaleMode(ScaleMode::Pixels);
    // Fore colour, draw style and draw width are pen state read when each line or box is drawn;
    // the colour passed to the second line() is recorded in place of the fore colour.
    s.setForeColor(0xFF00FF);
    s.setDrawStyle(DrawStyle::Dot);
    s.box(10, 0, 40, 99);
    s.setDrawStyle(DrawStyle::Solid);
    s.line(1, 2, 3, 4, 0xFF);
    s.setDrawStyle(DrawStyle::Dot);
    s.setDrawWidth(2);
    s.line(0, 0, 5, 5);
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].box);
    EXPECT_EQ(lines[0].style, DrawStyle::Dot);
    EXPECT_EQ(lines[0].color, 0xFF00FF);
    EXPECT_EQ(lines[0].fromPx, QPoint(10, 0));
    EXPECT_EQ(lines[0].toPx, QPoint(40, 99));
    // The dotted style is drawn with a custom dash pattern, not Qt's own dot style.
    EXPECT_EQ(lines[0].pen.style(), Qt::CustomDashLine);
    EXPECT_FALSE(lines[1].box);
    EXPECT_EQ(lines[1].color, 0xFF);
    EXPECT_EQ(lines[1].pen.style(), Qt::SolidLine);
    // A pen wider than a pixel draws solid whatever the style.
    EXPECT_EQ(lines[2].width, 2);
    EXPECT_EQ(lines[2].pen.style(), Qt::SolidLine);
    // The current position ends at the last line's end point.
    EXPECT_DOUBLE_EQ(s.currentX(), 5);
    EXPECT_DOUBLE_EQ(s.currentY(), 5);
}

TEST(Surface, ClsClearsToTheBackColourAndHomesThePosition) {
    RecordingSurface s(QSize(20, 20), 96);
    // The back colour is given as a system colour reference; cls resolves it, and here the window
    // colour is expected to come out white.
    s.setBackColor(syscolor::ole(syscolor::Window));
    s.setCurrentX(5);
    s.setCurrentY(6);
    s.cls();
    // cls records exactly one Clear op and nothing else.
    ASSERT_EQ(s.ops().size(), 1u);
    EXPECT_EQ(s.ops()[0].kind, RecordingSurface::Op::Clear);
    EXPECT_EQ(s.ops()[0].clearColor, QColor(255, 255, 255));
    EXPECT_DOUBLE_EQ(s.currentX(), 0);
    EXPECT_DOUBLE_EQ(s.currentY(), 0);
}

TEST(Surface, FixedMetricsOfTheRecordingDouble) {
    RecordingSurface s(QSize(1000, 1000), 1440); // a pixel is a twip
    // The three fractions scale the font's 240-pixel size: each character advances 0.5 × 240 =
    // 120, the ascent is 0.75 × 240 = 180 and the descent 0.25 × 240 = 60, so a line is 240 high.
    s.setFixedMetrics(0.5, 0.75, 0.25);
    s.setFontName(QStringLiteral("Times New Roman"));
    s.setFontSize(12); // 240 pixels
    // Eleven characters, spaces included, at 120 each.
    EXPECT_DOUBLE_EQ(s.textWidth(QStringLiteral("Alt+0128   ")), 11 * 120);
    EXPECT_DOUBLE_EQ(s.textHeight(QStringLiteral("x")), 240);
    s.setCurrentY(500);
    s.print(QStringLiteral("A"));
    // Printing moves down one line, 500 + 240.
    EXPECT_DOUBLE_EQ(s.currentY(), 740);
    EXPECT_EQ(s.texts()[0].baselinePx, QPointF(0, 500 + 180));
}
