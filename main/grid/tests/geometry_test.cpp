// Cells and codes of both row modes, frame codes at and beyond the grid's edges, and the grid
// font size.
#include <grid/geometry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using grid::Cell;

namespace {
// Any non-zero mode means 7 rows; 1 and 0 stand for the two modes throughout.
constexpr grid::RowMode kSeven = 1;
constexpr grid::RowMode kFourteen = 0;

struct CellCase {
    grid::RowMode mode;
    Cell cell;
    int code;
};

// Each case checks that cellCode, its inverse cellOfCode and frameCode at the cell's whole-number
// place agree. (5,3) is 32 + 5 + 32 * 3 = 133 in the 7-row mode and 32 + 5 + 16 * 3 = 85 in the
// 14-row mode.
TEST(GridCells, CodeOfEveryCornerAndAMiddleCell) {
    const CellCase cases[] = {
        {kSeven, {0, 0}, 32},    {kSeven, {31, 0}, 63},   {kSeven, {0, 1}, 64},      {kSeven, {5, 3}, 133},
        {kSeven, {0, 6}, 224},   {kSeven, {31, 6}, 255},  {kFourteen, {0, 0}, 32},   {kFourteen, {15, 0}, 47},
        {kFourteen, {0, 1}, 48}, {kFourteen, {5, 3}, 85}, {kFourteen, {0, 13}, 240}, {kFourteen, {15, 13}, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " cell " << c.cell.column << "," << c.cell.row);
        EXPECT_EQ(grid::cellCode(c.cell, c.mode), c.code);
        EXPECT_EQ(grid::cellOfCode(c.code, c.mode), c.cell);
        EXPECT_EQ(grid::frameCode(c.cell.column, c.cell.row, c.mode), c.code);
    }
}

// Both modes hold 224 cells, exactly the codes 32 to 255. So 224 distinct cells show that
// cellOfCode is one-to-one and stays inside the grid.
TEST(GridCells, EveryCodeHasItsOwnCellInsideTheGrid) {
    for (grid::RowMode mode : {kSeven, kFourteen}) {
        std::set<std::pair<int, int>> seen;
        for (int code = 32; code <= 255; ++code) {
            const Cell cell = grid::cellOfCode(code, mode);
            EXPECT_GE(cell.column, 0);
            EXPECT_LT(cell.column, grid::columnsOf(mode));
            EXPECT_GE(cell.row, 0);
            EXPECT_LT(cell.row, grid::rowsOf(mode));
            EXPECT_EQ(grid::cellCode(cell, mode), code);
            seen.insert({cell.column, cell.row});
        }
        EXPECT_EQ(seen.size(), 224u);
        EXPECT_EQ(grid::columnsOf(mode) * grid::rowsOf(mode), 224);
    }
}

TEST(GridCells, ExtentsCarryTheRightMargin) {
    EXPECT_EQ(grid::extentOf(kSeven), QSizeF(32.05, 7));
    EXPECT_EQ(grid::extentOf(kFourteen), QSizeF(16.025, 14));
}

struct FrameCase {
    grid::RowMode mode;
    double left, top;
    int code;
    const char* what;
};

// frameCode checks only the row, so a column off either end spills into the next or previous row:
// column -1 of row 1 gives 32 - 1 + 32 = 63. The final clamp turns 256 at (32,6) into 255. It
// turns any code below 32 into 32, including the 0 of a bad row or a failed 16-bit conversion.
TEST(GridCells, FrameCodeOutsideTheGrid) {
    const FrameCase cases[] = {
        {kSeven, 32, 0, 64, "one past the last column: first code of the next row"},
        {kSeven, 32, 6, 255, "one past the last column of the last row: held to 255"},
        {kFourteen, 16, 2, 80, "14 rows: one past the last column"},
        {kSeven, -1, 1, 63, "one before the first column: last code of the row above"},
        {kSeven, -1, 0, 32, "before code 32: held to 32"},
        {kSeven, 3, 7, 32, "a row below the grid gives 32"},
        {kSeven, 3, 10, 32, "row 10 in the 7-row mode gives 32"},
        {kFourteen, 3, 13, 243, "row 13 exists in the 14-row mode"},
        {kSeven, 3, -1, 32, "a row above the grid gives 32"},
        {kSeven, 2.5, 0, 34, "halves go to the even neighbour (2)"},
        {kSeven, 3.5, 0, 36, "halves go to the even neighbour (4)"},
        {kSeven, 1e9, 0, 32, "a place beyond 16 bits gives 32"},
        {kSeven, std::nan(""), 0, 32, "not a number gives 32"},
    };
    for (const auto& c : cases) EXPECT_EQ(grid::frameCode(c.left, c.top, c.mode), c.code) << c.what;
}

struct PointCase {
    grid::RowMode mode;
    double x, y;
    Cell hover, select;
    const char* what;
};

// hoverCell only truncates and pulls the right margin into the last column, while selectCell also
// clamps to the grid. So the two differ only for points outside the grid. 1e12 is truncated to the
// 1000000 bound, and NaN becomes row 0.
TEST(GridCells, PointsToHoverAndSelectedCells) {
    const PointCase cases[] = {
        {kSeven, 0.99, 0.99, {0, 0}, {0, 0}, "inside the first cell"},
        {kSeven, 5.5, 3.2, {5, 3}, {5, 3}, "truncated"},
        {kSeven, 32.02, 3.5, {31, 3}, {31, 3}, "the right margin belongs to the last column"},
        {kFourteen, 16.01, 13.9, {15, 13}, {15, 13}, "14 rows: the right margin"},
        {kSeven, 33.5, 2, {33, 2}, {31, 2}, "beyond the grid: the hover keeps its place, a selection is held"},
        {kSeven, -0.5, 1.5, {0, 1}, {0, 1}, "truncated toward zero"},
        {kSeven, -1.5, -2.5, {-1, -2}, {0, 0}, "before the grid"},
        {kSeven, 4, 10, {4, 10}, {4, 6}, "a remembered 14-row place in the 7-row mode"},
        {kFourteen, 20, 5, {20, 5}, {15, 5}, "a remembered 7-row place in the 14-row mode"},
        {kSeven, 1e12, std::nan(""), {1000000, 0}, {31, 0}, "absurd values"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid::hoverCell(c.x, c.y, c.mode), c.hover) << c.what;
        EXPECT_EQ(grid::selectCell(c.x, c.y, c.mode), c.select) << c.what;
    }
}

// x = 32.04 lies in the 0.05 margin of the 7-row grid, so the hover gives column 31 of row 2, code
// 32 + 31 + 64 = 127.
TEST(GridCells, HoverInTheMarginShowsTheLastColumnsCharacter) {
    const Cell cell = grid::hoverCell(32.04, 2.5, kSeven);
    EXPECT_EQ(grid::frameCode(cell.column, cell.row, kSeven), 127);
}

TEST(GridCells, GlyphsStandAQuarterInAndATenthDown) {
    EXPECT_EQ(grid::glyphPlace({0, 0}), QPointF(0.25, 0.1));
    EXPECT_EQ(grid::glyphPlace({31, 6}), QPointF(31.25, 6.1));
}

// 7875 twips at 2.54/1440 cm per twip is 13.890625 cm, used as points with the larger font and
// halved without it. 1440 twips is one inch, so it gives exactly 2.54.
TEST(GridFont, SizeFollowsTheGridWidthInCentimetres) {
    // The designed grid, 7875 twips: 13.89 cm.
    EXPECT_NEAR(grid::gridFontPoints(7875, true), 13.890625, 1e-9);
    EXPECT_NEAR(grid::gridFontPoints(7875, false), 6.9453125, 1e-9);
    EXPECT_NEAR(grid::gridFontPoints(15750, false), 2 * grid::gridFontPoints(7875, false), 1e-9);
    EXPECT_DOUBLE_EQ(grid::gridFontPoints(1440, true), 2.54);
}

} // namespace
