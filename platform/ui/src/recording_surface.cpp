#include <plat/recording_surface.h>

namespace plat::ui {

RecordingSurface::RecordingSurface(QSize pixels, double dpi) : size_(pixels), dpi_(dpi) {}

void RecordingSurface::deviceClear(const QColor& back) { ops_.push_back({Op::Clear, back, {}, {}}); }
void RecordingSurface::deviceText(const TextCall& call) { ops_.push_back({Op::Text, {}, call, {}}); }
void RecordingSurface::deviceLine(const LineCall& call) {
    ops_.push_back({call.box ? Op::Box : Op::Line, {}, {}, call});
}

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
