/*
 * Records each drawing call as an operation, in call order, instead of drawing it, and can report
 * fixed text metrics so that measuring text does not depend on the fonts at hand.
 */
#include <plat/ui/recording_surface.h>

namespace plat::ui {

RecordingSurface::RecordingSurface(QSize pixels, double dpi) : size_(pixels), dpi_(dpi) {}

void RecordingSurface::deviceClear(const QColor& back) { ops_.push_back({Op::Clear, back, {}, {}, {}}); }
void RecordingSurface::deviceText(const TextCall& call) { ops_.push_back({Op::Text, {}, call, {}, {}}); }
void RecordingSurface::deviceLine(const LineCall& call) {
    // Line calls with box set are recorded as Box, but lines() returns them together with plain
    // lines.
    ops_.push_back({call.box ? Op::Box : Op::Line, {}, {}, call, {}});
}
void RecordingSurface::devicePicture(const PictureCall& call) { ops_.push_back({Op::Picture, {}, {}, {}, call}); }

void RecordingSurface::setFixedMetrics(double advance, double ascent, double descent) {
    fixed_ = Fixed{advance, ascent, descent};
}

double RecordingSurface::advancePx(const QFont& font, const QString& line) const {
    if (!fixed_) return Surface::advancePx(font, line);
    // The advance is per UTF-16 unit and scales with the font's pixel size: advance 0.5, pixel
    // size 20 and "abc" give 0.5 × 20 × 3 = 30 pixels.
    return fixed_->advance * font.pixelSize() * double(line.size());
}

double RecordingSurface::ascentPx(const QFont& font) const {
    return fixed_ ? fixed_->ascent * font.pixelSize() : Surface::ascentPx(font);
}

double RecordingSurface::descentPx(const QFont& font) const {
    return fixed_ ? fixed_->descent * font.pixelSize() : Surface::descentPx(font);
}

// Clear and Picture operations appear in neither list.
std::vector<TextCall> RecordingSurface::texts() const {
    std::vector<TextCall> result;
    for (const Op& op : ops_)
        if (op.kind == Op::Text) result.push_back(op.text);
    return result;
}

std::vector<LineCall> RecordingSurface::lines() const {
    std::vector<LineCall> result;
    for (const Op& op : ops_)
        if (op.kind == Op::Line || op.kind == Op::Box) result.push_back(op.line);
    return result;
}

} // namespace plat::ui
