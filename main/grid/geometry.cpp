/*
 * Converts between cells, codes and points of the character grid. Codes run row by row, so the
 * column count of the mode fixes every conversion. frameCode, hoverCell and selectCell each turn a
 * raw position into a code or cell, with their own rules at the edges.
 */
#include <grid/geometry.h>

#include <plat/base/variant.h>

#include <algorithm>
#include <cmath>

namespace grid {

namespace {
constexpr double kCmPerTwip = 2.54 / 1440.0;

// Truncation toward zero as a whole number, with values far outside any grid held to a range
// that every later sum survives.
int truncated(double v) {
    if (std::isnan(v)) return 0;
    // The bound of a million keeps 32 + c + 32 * r well inside int; 1e12 becomes 1000000, and NaN
    // becomes 0.
    return int(std::clamp(std::trunc(v), -1.0e6, 1.0e6));
}
} // namespace

int columnsOf(RowMode sevenRows) { return sevenRows ? 32 : 16; }
int rowsOf(RowMode sevenRows) { return sevenRows ? 7 : 14; }

QSizeF extentOf(RowMode sevenRows) { return sevenRows ? QSizeF(32.05, 7) : QSizeF(16.025, 14); }

int cellCode(Cell cell, RowMode sevenRows) { return kFirstCode + cell.column + columnsOf(sevenRows) * cell.row; }

Cell cellOfCode(int code, RowMode sevenRows) {
    const int n = std::clamp(code, kFirstCode, kLastCode) - kFirstCode;
    return {n % columnsOf(sevenRows), n / columnsOf(sevenRows)};
}

int frameCode(double left, double top, RowMode sevenRows) {
    int code = 0;
    const double c = plat::roundHalfEven(left);
    const double r = plat::roundHalfEven(top);
    // A place that does not fit 16 bits fails the conversion: the code stays 0.
    const bool fits = std::abs(c) <= 32767 && std::abs(r) <= 32767 && !std::isnan(c) && !std::isnan(r);
    // Only the row is checked. Column 32 at row 0 in the 7-row mode gives 32 + 32 = 64, the next
    // row's first code.
    if (fits && r >= 0 && r < rowsOf(sevenRows)) code = cellCode({int(c), int(r)}, sevenRows);
    return std::clamp(code, kFirstCode, kLastCode);
}

Cell hoverCell(double x, double y, RowMode sevenRows) {
    Cell cell{truncated(x), truncated(y)};
    const QSizeF extent = extentOf(sevenRows);
    // In the 7-row mode, x from 32 to below 32.05 truncates to 32 and is moved back to column 31.
    // An x beyond the extent keeps its column.
    if (x >= 0 && x < extent.width() && cell.column >= columnsOf(sevenRows)) cell.column = columnsOf(sevenRows) - 1;
    return cell;
}

Cell selectCell(double x, double y, RowMode sevenRows) {
    return {std::clamp(truncated(x), 0, columnsOf(sevenRows) - 1), std::clamp(truncated(y), 0, rowsOf(sevenRows) - 1)};
}

QPointF glyphPlace(Cell cell) { return {cell.column + 0.25, cell.row + 0.1}; }

double gridFontPoints(double gridWidthTwips, bool largerFont) {
    const double cm = gridWidthTwips * kCmPerTwip;
    return largerFont ? cm : cm / 2;
}

} // namespace grid
