#pragma once
// Where the grid, the preview box and the hidden rich-text box go when the window changes size,
// in twips of the window's client area.
#include <optional>

namespace grid {

struct LayoutInput {
    double clientWidth = 0;
    double clientHeight = 0;
    double toolbarTop = 0; // of the second toolbar, which the grid sits under
    double toolbarHeight = 0;
    double statusHeight = 0;
    double previewWidth = 0;
};

// A size that would be negative (a minimised window) is left out: that control keeps its size.
struct Layout {
    double gridTop = 0;
    std::optional<double> gridHeight;
    std::optional<double> gridWidth;
    double previewTop = 0; // the preview box takes the grid's top and height
    double richTextTop = 0;
};

// grid top = T + H + 30; grid height = client height - (S + H + T + 30), so the grid ends at
// the status bar; grid width = client width - (preview width + 15).
Layout resizeLayout(const LayoutInput& in);

} // namespace grid
