#pragma once
// Drawing a surface's calls with a QPainter (the picture box's kept image, a printer page).
#include <plat/ui/surface.h>

#include <QPainter>

namespace plat::ui::detail {

inline void paintText(QPainter& p, const TextCall& call) {
    p.save();
    p.setFont(call.font);
    p.setPen(toQColor(call.color));
    p.drawText(call.baselinePx, call.text);
    p.restore();
}

inline void paintLine(QPainter& p, const LineCall& call) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(call.pen);
    p.setBrush(Qt::NoBrush);
    if (call.box) {
        // The outline covers both corners: a 1-pixel pen strokes one pixel beyond the size.
        const QRect r = QRect(call.fromPx, call.toPx).normalized();
        p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
    } else {
        p.drawLine(call.fromPx, call.toPx);
    }
    p.restore();
}

} // namespace plat::ui::detail
