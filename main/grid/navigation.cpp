/*
 * Moves a selection cell by an arrow key code. At the grid's edges, left and right wrap in row
 * order, and up and down wrap in column order.
 */
#include <grid/navigation.h>

namespace grid {

namespace {
// Steps `value` to `next` only when `next` lies in 0..last.
int stepWithin(int value, int next, int last) { return next >= 0 && next <= last ? next : value; }
} // namespace

Cell moveByKey(Cell cell, int keyCode, RowMode sevenRows) {
    const int lastCol = columnsOf(sevenRows) - 1;
    const int lastRow = rowsOf(sevenRows) - 1;
    int& c = cell.column;
    int& r = cell.row;
    switch (keyCode) {
    case kKeyLeft:
        // A column below 0 matches neither branch and stays. Wrapping from column 0 goes to the
        // last column of the row above, and from row 0 to the last row: in the 7-row mode, (0,0)
        // goes to (31,6), code 255.
        if (c > 0) {
            --c;
        } else if (c == 0) {
            c = lastCol;
            r = r == 0 ? lastRow : stepWithin(r, r - 1, lastRow);
        }
        break;
    case kKeyUp:
        if (r > 0) {
            --r;
        } else if (r == 0) {
            r = lastRow;
            c = c == 0 ? lastCol : stepWithin(c, c - 1, lastCol);
        }
        break;
    case kKeyRight:
        if (c < lastCol) {
            ++c;
        } else if (c == lastCol) {
            c = 0;
            r = r == lastRow ? 0 : stepWithin(r, r + 1, lastRow);
        }
        break;
    case kKeyDown:
        if (r < lastRow) {
            ++r;
        } else if (r == lastRow) {
            r = 0;
            c = c == lastCol ? 0 : stepWithin(c, c + 1, lastCol);
        }
        break;
    default: break;
    }
    return cell;
}

} // namespace grid
