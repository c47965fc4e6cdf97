#pragma once
// Moving the selection with the arrow keys. Left and right walk the codes in order and wrap
// from 255 to 32 and back; up and down walk them column by column.
#include <grid/geometry.h>

namespace grid {

inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;

// The place the selection frame moves to for a key code; any other key leaves it. A frame
// outside the grid does not move in the direction that would bring it nearer, and a wrap never
// puts a row or column outside the grid: that value stays as it was.
Cell moveByKey(Cell cell, int keyCode, RowMode sevenRows);

} // namespace grid
