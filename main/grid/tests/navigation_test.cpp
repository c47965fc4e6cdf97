// Arrow keys: single steps, the wraps at the grid's edges, and walks through every code.
#include <grid/navigation.h>

#include <gtest/gtest.h>

#include <set>

using grid::Cell;

namespace {
// Row mode 1 lays the 224 codes 32 to 255 out in 7 rows of 32 columns, and row mode 0 in 14 rows
// of 16.
constexpr grid::RowMode kSeven = 1;
constexpr grid::RowMode kFourteen = 0;

// One key press: the row mode, the starting cell, the key code, the expected cell, and the message
// printed when the check fails.
struct KeyCase {
    grid::RowMode mode;
    Cell from;
    int key;
    Cell to;
    const char* what;
};

// Left and Right read the grid row by row, so code = 32 + row × columns + column. For example,
// {31, 6} in seven rows is 32 + 192 + 31 = 255. Up and Down wrap column by column instead. Both
// wrap from 255 back to 32 and from 32 back to 255.
TEST(ArrowKeys, StepsAndWraps) {
    const KeyCase cases[] = {
        {kSeven, {5, 3}, grid::kKeyLeft, {4, 3}, "left"},
        {kSeven, {5, 3}, grid::kKeyUp, {5, 2}, "up"},
        {kSeven, {5, 3}, grid::kKeyRight, {6, 3}, "right"},
        {kSeven, {5, 3}, grid::kKeyDown, {5, 4}, "down"},
        {kSeven, {0, 3}, grid::kKeyLeft, {31, 2}, "left from the first column: end of the row above"},
        {kSeven, {0, 0}, grid::kKeyLeft, {31, 6}, "left from 32 reaches 255"},
        {kSeven, {31, 6}, grid::kKeyRight, {0, 0}, "right from 255 reaches 32"},
        {kSeven, {31, 2}, grid::kKeyRight, {0, 3}, "right from the last column: start of the next row"},
        {kSeven, {4, 0}, grid::kKeyUp, {3, 6}, "up from the top: bottom of the column before"},
        {kSeven, {0, 0}, grid::kKeyUp, {31, 6}, "up from 32: bottom of the last column"},
        {kSeven, {4, 6}, grid::kKeyDown, {5, 0}, "down from the bottom: top of the next column"},
        {kSeven, {31, 6}, grid::kKeyDown, {0, 0}, "down from 255 reaches 32"},
        {kFourteen, {0, 0}, grid::kKeyLeft, {15, 13}, "14 rows: left from 32"},
        {kFourteen, {15, 13}, grid::kKeyRight, {0, 0}, "14 rows: right from 255"},
        {kFourteen, {7, 0}, grid::kKeyUp, {6, 13}, "14 rows: up from the top"},
        {kFourteen, {15, 13}, grid::kKeyDown, {0, 0}, "14 rows: down from 255"},
        {kSeven, {5, 3}, 65, {5, 3}, "a letter moves nothing"},
        {kSeven, {5, 3}, 36, {5, 3}, "Home moves nothing"},
    };
    // Keys other than the four arrows, such as 65 and 36, return the cell unchanged.
    for (const auto& c : cases) EXPECT_EQ(grid::moveByKey(c.from, c.key, c.mode), c.to) << c.what;
}

// A cell outside the grid moves only when the step lands inside it. A wrap that would leave the
// grid changes only the wrapped coordinate and keeps the other one as it was.
TEST(ArrowKeys, FramesOutsideTheGrid) {
    const KeyCase cases[] = {
        {kSeven, {-1, 2}, grid::kKeyLeft, {-1, 2}, "left with a negative column moves nothing"},
        {kSeven, {3, -2}, grid::kKeyUp, {3, -2}, "up with a negative row moves nothing"},
        {kSeven, {32, 2}, grid::kKeyRight, {32, 2}, "right past the last column moves nothing"},
        {kSeven, {3, 7}, grid::kKeyDown, {3, 7}, "down past the last row moves nothing"},
        {kSeven, {0, 9}, grid::kKeyLeft, {31, 9}, "a wrap would leave the grid: the row stays"},
        {kSeven, {40, 0}, grid::kKeyUp, {40, 6}, "a wrap would leave the grid: the column stays"},
        {kSeven, {32, 2}, grid::kKeyLeft, {31, 2}, "left from past the last column steps in"},
        {kSeven, {3, 9}, grid::kKeyUp, {3, 8}, "up from below the grid steps up"},
    };
    for (const auto& c : cases) EXPECT_EQ(grid::moveByKey(c.from, c.key, c.mode), c.to) << c.what;
}

// Turns a cell back into its character code under the given row mode.
int codeOf(Cell cell, grid::RowMode mode) { return grid::cellCode(cell, mode); }

// After step s to the right the code is 32 + s mod 224, so step 224 returns to 32. Walking left
// from 32, step 1 gives 32 + 223 = 255.
TEST(ArrowKeys, RightAndLeftWalkTheCodesInOrder) {
    for (grid::RowMode mode : {kSeven, kFourteen}) {
        Cell cell{0, 0};
        for (int step = 1; step <= 224; ++step) {
            cell = grid::moveByKey(cell, grid::kKeyRight, mode);
            EXPECT_EQ(codeOf(cell, mode), 32 + step % 224);
        }
        for (int step = 1; step <= 224; ++step) {
            cell = grid::moveByKey(cell, grid::kKeyLeft, mode);
            EXPECT_EQ(codeOf(cell, mode), 32 + (224 - step) % 224);
        }
    }
}

// Starting at 32, 223 steps down must reach each of the 224 codes once and end on 255 at the
// bottom of the last column.
TEST(ArrowKeys, DownAndUpWalkColumnByColumnThroughEveryCode) {
    for (grid::RowMode mode : {kSeven, kFourteen}) {
        const int rows = grid::rowsOf(mode);
        Cell cell{0, 0};
        std::set<int> seen{32};
        for (int step = 1; step < 224; ++step) {
            const Cell before = cell;
            cell = grid::moveByKey(cell, grid::kKeyDown, mode);
            // Only steps inside a column are checked cell by cell. The wraps to the top of the
            // next column are covered by the count of codes seen.
            if (before.row < rows - 1) {
                EXPECT_EQ(cell, (Cell{before.column, before.row + 1}));
            }
            seen.insert(codeOf(cell, mode));
        }
        EXPECT_EQ(seen.size(), 224u);
        EXPECT_EQ(codeOf(cell, mode), 255);
        // The single Down from 255 and the single Up from 32 check that the column walk closes
        // into a loop.
        cell = grid::moveByKey(cell, grid::kKeyDown, mode);
        EXPECT_EQ(codeOf(cell, mode), 32);
        cell = grid::moveByKey(cell, grid::kKeyUp, mode);
        EXPECT_EQ(codeOf(cell, mode), 255);
    }
}

} // namespace
