// Where the resize puts the grid, the preview box and the hidden rich-text box.
#include <grid/layout.h>

#include <gtest/gtest.h>

namespace {

TEST(ResizeLayout, GridFillsTheSpaceBetweenToolbarAndStatusBar) {
    const grid::Layout l = grid::resizeLayout({9705, 4215, 420, 420, 285, 1800});
    EXPECT_DOUBLE_EQ(l.gridTop, 870);
    ASSERT_TRUE(l.gridHeight && l.gridWidth);
    EXPECT_DOUBLE_EQ(*l.gridHeight, 3060);
    EXPECT_DOUBLE_EQ(*l.gridWidth, 7890);
    // The grid ends where the status bar begins; the preview and rich-text box share its top.
    EXPECT_DOUBLE_EQ(l.gridTop + *l.gridHeight, 4215 - 285);
    EXPECT_DOUBLE_EQ(l.previewTop, l.gridTop);
    EXPECT_DOUBLE_EQ(l.richTextTop, l.gridTop);
}

TEST(ResizeLayout, FollowsTheWindowAndTheToolbars) {
    const grid::Layout l = grid::resizeLayout({15000, 9000, 500, 600, 300, 1800});
    EXPECT_DOUBLE_EQ(l.gridTop, 1130);
    EXPECT_DOUBLE_EQ(*l.gridHeight, 9000 - (300 + 1100 + 30));
    EXPECT_DOUBLE_EQ(*l.gridWidth, 15000 - 1815);
}

TEST(ResizeLayout, SizesThatWouldBeNegativeAreLeftOut) {
    const grid::Layout minimised = grid::resizeLayout({0, 0, 420, 420, 285, 1800});
    EXPECT_FALSE(minimised.gridHeight);
    EXPECT_FALSE(minimised.gridWidth);
    EXPECT_DOUBLE_EQ(minimised.gridTop, 870);

    const grid::Layout exact = grid::resizeLayout({1815, 1155, 420, 420, 285, 1800});
    ASSERT_TRUE(exact.gridHeight && exact.gridWidth);
    EXPECT_DOUBLE_EQ(*exact.gridHeight, 0);
    EXPECT_DOUBLE_EQ(*exact.gridWidth, 0);
}

} // namespace
