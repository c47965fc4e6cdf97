#pragma once
#include <cstdint>

// Common-control classes: list view 1, tree view 2, toolbar/status bar/tooltips 4, tab 8,
// up-down 16, progress 32, hot key 64, animate 128.
inline constexpr int32_t ICC_WIN95_CLASSES = 255;

// Makes the common-control window classes ready before the first window uses them.
void InitCommonControlsSafe(int32_t flags);
