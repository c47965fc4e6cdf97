/*
 * Places the grid under the second toolbar. The preview and rich-text boxes share the grid's top.
 * A negative height or width becomes nullopt; e.g. client height 5000, S 300, H 400, T 0 gives
 * grid height 4270.
 */
#include <grid/layout.h>

namespace grid {

namespace {
constexpr double kGapBelowToolbar = 30;
constexpr double kGapBesidePreview = 15;

std::optional<double> size(double v) { return v >= 0 ? std::optional<double>(v) : std::nullopt; }
} // namespace

Layout resizeLayout(const LayoutInput& in) {
    Layout out;
    out.gridTop = in.toolbarTop + in.toolbarHeight + kGapBelowToolbar;
    out.gridHeight = size(in.clientHeight - (in.statusHeight + (in.toolbarHeight + in.toolbarTop) + kGapBelowToolbar));
    out.gridWidth = size(in.clientWidth - (in.previewWidth + kGapBesidePreview));
    out.previewTop = out.gridTop;
    out.richTextTop = out.gridTop;
    return out;
}

} // namespace grid
