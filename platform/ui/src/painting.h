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
    if (call.mode == DrawMode::NotXorPen) p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(call.pen);
    p.setBrush(Qt::NoBrush);
    if (call.filled) {
        const QPoint a = call.fromPx, b = call.toPx;
        p.fillRect(
            QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y()))),
            call.pen.color());
    } else if (call.box) {
        // The outline covers both corners: a 1-pixel pen strokes one pixel beyond the size.
        const QRect r = QRect(call.fromPx, call.toPx).normalized();
        p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
    } else {
        p.drawLine(call.fromPx, call.toPx);
    }
    p.restore();
}

} // namespace plat::ui::detail

namespace plat::ui::detail {

inline void paintPicture(QPainter& p, const PictureCall& call) {
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(call.rectPx, call.image);
    p.restore();
}

} // namespace plat::ui::detail
