#pragma once
// The library's icons, drawn by code: 102 a computer crossed out (server down), 103 the checker's
// globe, 104 tools (an update is found), 105 a green tick (already current).
#include <QPixmap>

namespace Caddix {

// 32 x 32; null for a number the library has no icon for.
QPixmap caddixIcon(int number);

} // namespace Caddix
