#pragma once
// The character grid's own coordinates: one unit per column and per row, with a thin margin at
// the right edge. Codes 32 to 255 run along the rows, 7 rows of 32 columns or 14 rows of 16.
#include <QPointF>
#include <QSizeF>
#include <cstdint>

namespace grid {

inline constexpr int kFirstCode = 32;
inline constexpr int kLastCode = 255;
inline constexpr int kCodeCount = kLastCode - kFirstCode + 1;

// The row mode as the window keeps it: non-zero is 7 rows of 32 columns, zero 14 rows of 16.
using RowMode = uint8_t;

int columnsOf(RowMode sevenRows);
int rowsOf(RowMode sevenRows);
// The grid's extent in its own units: 32.05 x 7 or 16.025 x 14 (the fraction is the margin).
QSizeF extentOf(RowMode sevenRows);

// The hover and selection frames, in grid units; they stand at whole columns and rows.
inline constexpr double kFrameWidth = 1.026;
inline constexpr double kFrameHeight = 0.985;

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// The code a cell holds, without any bound: 32 + c + columns * r.
int cellCode(Cell cell, RowMode sevenRows);
// The cell of a code from 32 to 255.
Cell cellOfCode(int code, RowMode sevenRows);

// The code under a frame standing at (left, top): both are turned into 16-bit whole numbers
// (halves to even); a row outside the mode gives code 0; the column has no bound, so one past
// the last column gives the first code of the next row. The result is held to 32..255.
int frameCode(double left, double top, RowMode sevenRows);

// The cell under a point (grid units), each coordinate truncated toward zero. A point in the
// right-hand margin belongs to the last column; a point outside the grid (the mouse held while
// it leaves) keeps its truncated place, so the frame code rules above decide its code.
Cell hoverCell(double x, double y, RowMode sevenRows);
// The cell a click or a remembered place selects: truncated toward zero and held inside the
// grid of the mode, so that the frame always stands on the character it shows.
Cell selectCell(double x, double y, RowMode sevenRows);

// Where the glyph of a cell is drawn: its top-left corner, in grid units.
QPointF glyphPlace(Cell cell);

// The grid font size in points for a grid this many twips wide: its width in centimetres, or
// half of it without the larger display font.
double gridFontPoints(double gridWidthTwips, bool largerFont);

} // namespace grid
