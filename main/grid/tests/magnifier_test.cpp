// The magnifier's drawing plan: neighbours at the ends of the code range, draw order, frame,
// places and font sizes; and the preview's place.
#include <grid/magnifier.h>

#include <gtest/gtest.h>

using grid::MagnifierPart;
using grid::MagnifierStep;
using Steps = std::vector<MagnifierStep>;

namespace {

// Code 32 has no Previous and 255 has no Next, so the ends draw one neighbour. The Frame step
// follows the Character only when the flag is true. Neighbours are drawn before the character, so
// it is painted over them.
TEST(Magnifier, NeighboursAndOrder) {
    EXPECT_EQ(grid::magnifierSteps(32, true),
              (Steps{{MagnifierPart::Character, 32}, {MagnifierPart::Frame, 32}, {MagnifierPart::Next, 33}}));
    EXPECT_EQ(grid::magnifierSteps(32, false), (Steps{{MagnifierPart::Character, 32}, {MagnifierPart::Next, 33}}));
    EXPECT_EQ(grid::magnifierSteps(255, true),
              (Steps{{MagnifierPart::Previous, 254}, {MagnifierPart::Character, 255}, {MagnifierPart::Frame, 255}}));
    EXPECT_EQ(grid::magnifierSteps(255, false),
              (Steps{{MagnifierPart::Previous, 254}, {MagnifierPart::Character, 255}}));
    EXPECT_EQ(grid::magnifierSteps(65, true), (Steps{{MagnifierPart::Previous, 64},
                                                     {MagnifierPart::Next, 66},
                                                     {MagnifierPart::Character, 65},
                                                     {MagnifierPart::Frame, 65}}));
    EXPECT_EQ(grid::magnifierSteps(33, false),
              (Steps{{MagnifierPart::Previous, 32}, {MagnifierPart::Next, 34}, {MagnifierPart::Character, 33}}));
}

// Row mode 1 gives the smaller font; row mode 0 gives the larger.
TEST(Magnifier, FontSizeByRowMode) {
    EXPECT_EQ(grid::magnifierPoints(1), 96);
    EXPECT_EQ(grid::magnifierPoints(0), 144);
}

TEST(Magnifier, PlacesAndFrame) {
    const QSizeF area(525, 137);
    const QSizeF text(40, 60);
    // The text is centred vertically: (137 − 60) / 2 = 38.5. Next sits flush right at 525 − 40 =
    // 485, and Character sits centred at (525 − 40) / 2 = 242.5. The frame is 5 wider on each side
    // than the text (242.5 − 5 = 237.5, 40 + 10 = 50) and one less tall than the area (136).
    EXPECT_EQ(grid::magnifierTextPlace(MagnifierPart::Previous, area, text), QPointF(0, 38.5));
    EXPECT_EQ(grid::magnifierTextPlace(MagnifierPart::Next, area, text), QPointF(485, 38.5));
    EXPECT_EQ(grid::magnifierTextPlace(MagnifierPart::Character, area, text), QPointF(242.5, 38.5));
    EXPECT_EQ(grid::magnifierFrame(area, 40), QRectF(237.5, 0, 50, 136));
}

TEST(Preview, CharacterSitsCentredALittleAboveTheMiddle) {
    // The x position is the centre of the area minus half the text width, plus 0.075. The y
    // position is 20 above the middle, less another 0.25, for text 60 tall.
    const QPointF p = grid::previewPlace({197.9973, 198.0149}, {50, 60});
    EXPECT_NEAR(p.x(), 197.9973 / 2 - 25 + 0.075, 1e-9);
    EXPECT_NEAR(p.y(), 198.0149 / 2 - 20 - 0.25, 1e-9);
}

} // namespace
