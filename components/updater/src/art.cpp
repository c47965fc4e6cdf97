/*
 * Paints the library's four icons into a transparent 32 by 32 image with antialiasing and hands
 * them back as pixmaps. caddixIcon is the only entry point: it checks the number, sets up one
 * painter and calls the drawing helpers, which all work in a 0 to 32 space. Each helper sets its
 * own pen and brush before it draws, so none depends on what another left behind.
 */
#include "art.h"

#include <QPainter>
#include <QPainterPath>

namespace Caddix {
namespace {

// Edge length in pixels; the helpers' fixed coordinates assume this grid.
constexpr int Size = 32;

void drawComputer(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(200, 200, 210));
    p.drawRoundedRect(QRectF(5, 5, 22, 16), 2, 2);
    p.setBrush(QColor(60, 110, 190));
    p.drawRect(QRectF(8, 8, 16, 10));
    p.setBrush(QColor(170, 170, 180));
    p.drawRect(QRectF(12, 22, 8, 3));
    p.drawRect(QRectF(7, 25, 18, 3));
}

void drawProhibition(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(210, 20, 20), 3.5));
    p.drawEllipse(QRectF(4, 4, 24, 24));
    p.drawLine(QPointF(8.5, 8.5), QPointF(23.5, 23.5));
}

void drawGlobe(QPainter& p) {
    p.setPen(QPen(QColor(20, 70, 140), 1.5));
    p.setBrush(QColor(90, 160, 230));
    p.drawEllipse(QRectF(4, 4, 24, 24));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(11, 4, 10, 24));
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
    p.drawLine(QPointF(6, 10), QPointF(26, 10));
    p.drawLine(QPointF(6, 22), QPointF(26, 22));
}

void drawTools(QPainter& p) {
    // A screwdriver under a wrench, crossed.
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(230, 170, 30));
    // save/restore around each rotated part, so the wrench turns by -45 degrees from the plain
    // painter rather than from the screwdriver's +45.
    p.save();
    p.translate(16, 16);
    p.rotate(45);
    p.drawRoundedRect(QRectF(-3, 2, 6, 11), 2, 2);
    p.setBrush(QColor(160, 160, 170));
    p.drawRect(QRectF(-1, -13, 2, 15));
    p.restore();
    p.save();
    p.translate(16, 16);
    p.rotate(-45);
    p.setBrush(QColor(150, 155, 165));
    p.drawRect(QRectF(-2, -6, 4, 18));
    // The head is an ellipse with a narrow rectangle cut from its top for the jaw; one drawPath
    // fills and strokes the remaining outline.
    QPainterPath head;
    head.addEllipse(QRectF(-6, -14, 12, 10));
    QPainterPath jaw;
    jaw.addRect(QRectF(-2, -15, 4, 6));
    p.drawPath(head.subtracted(jaw));
    p.restore();
}

void drawTick(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 150, 50));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(9, 16.5);
    tick.lineTo(14, 21.5);
    tick.lineTo(23, 10.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

} // namespace

QPixmap caddixIcon(int number) {
    // A number outside 102 to 105 returns a null pixmap before anything is painted.
    if (number < 102 || number > 105) return QPixmap();
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (number) {
    case 102:
        drawComputer(p);
        // Order matters for 102: the ring and bar are drawn over the computer.
        drawProhibition(p);
        break;
    case 103: drawGlobe(p); break;
    case 104: drawTools(p); break;
    case 105: drawTick(p); break;
    }
    // The painter is ended before the image is converted, so the conversion sees the finished
    // painting.
    p.end();
    return QPixmap::fromImage(image);
}

} // namespace Caddix
