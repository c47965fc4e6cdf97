// Draws Pellora's pictures into the folder given as the only argument: the logo, icon 102 at rest
// and icon 103 while a mouse button holds it down (sunk by one pixel, its light side turned to
// shadow); the about box's flag (icon 107), its four service emblems (bitmaps 101 to 104) and
// its pointing hand (cursor HAND). Run by hand when the art changes; its output is committed and
// compiled into the library as resources.
#include <plat/ui/display.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

// A rounded tile with a stylised quill over an open page.
QImage logo(int size, bool pressed) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    if (pressed) p.translate(1, 1);
    const QRectF tile(1.5, 1.5, 28, 28);
    QLinearGradient ground(tile.topLeft(), tile.bottomRight());
    ground.setColorAt(0, pressed ? QColor(20, 60, 120) : QColor(70, 130, 210));
    ground.setColorAt(1, pressed ? QColor(70, 130, 210) : QColor(20, 60, 120));
    p.setPen(QPen(QColor(15, 35, 70), 1));
    p.setBrush(ground);
    p.drawRoundedRect(tile, 5, 5);

    // The page.
    QPainterPath page;
    page.moveTo(7, 22);
    page.quadTo(11, 19.5, 16, 21.5);
    page.quadTo(21, 19.5, 25, 22);
    page.lineTo(25, 25);
    page.quadTo(21, 23, 16, 25);
    page.quadTo(11, 23, 7, 25);
    page.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 0.8));
    p.setBrush(QColor(250, 248, 235));
    p.drawPath(page);

    // The quill.
    QPainterPath quill;
    quill.moveTo(15.5, 21);
    quill.cubicTo(14, 14, 17, 8, 25, 5);
    quill.cubicTo(23, 11, 20, 16, 15.5, 21);
    p.setBrush(QColor(240, 200, 60));
    p.drawPath(quill);
    p.setPen(QPen(QColor(120, 80, 10), 0.8));
    p.drawLine(QPointF(15.5, 21), QPointF(22, 9.5));
    return img;
}

// A waving-free flag of thirteen stripes with a starred canton.
QImage flag(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const QRectF cloth(1, 6, 30, 20);
    for (int i = 0; i < 13; ++i)
        p.fillRect(QRectF(cloth.left(), cloth.top() + i * cloth.height() / 13, cloth.width(), cloth.height() / 13),
                   i % 2 ? QColor(255, 255, 255) : QColor(190, 30, 45));
    const QRectF canton(cloth.left(), cloth.top(), 13, cloth.height() * 7 / 13);
    p.fillRect(canton, QColor(30, 45, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            p.drawEllipse(QPointF(canton.left() + 1.5 + col * 2.5, canton.top() + 1.4 + row * 2.6), 0.6, 0.6);
    p.setPen(QPen(QColor(60, 60, 60), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cloth);
    return img;
}

QPainterPath star(QPointF centre, double outer, double inner) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// Four emblems of our own: a shield with a star, an anchor in a ring, wings over a disc and
// three chevrons in a roundel; each on a 48 x 48 tile.
QImage emblem(int which) {
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(QColor(236, 233, 216));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(225, 180, 40), dark(40, 40, 40);
    p.setPen(QPen(dark, 1.2));
    switch (which) {
    case 0: {
        QPainterPath shield;
        shield.moveTo(8, 6);
        shield.lineTo(40, 6);
        shield.lineTo(40, 24);
        shield.quadTo(38, 38, 24, 44);
        shield.quadTo(10, 38, 8, 24);
        shield.closeSubpath();
        p.setBrush(QColor(70, 100, 50));
        p.drawPath(shield);
        p.setBrush(gold);
        p.drawPath(star(QPointF(24, 22), 11, 4.5));
        break;
    }
    case 1: {
        p.setBrush(QColor(25, 40, 90));
        p.drawEllipse(QPointF(24, 24), 20, 20);
        p.setPen(QPen(gold, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(24, 12), QPointF(24, 36));
        p.drawLine(QPointF(17, 17), QPointF(31, 17));
        p.drawArc(QRectF(13, 22, 22, 16), 200 * 16, 140 * 16);
        p.drawEllipse(QPointF(24, 10), 2.5, 2.5);
        break;
    }
    case 2: {
        p.setBrush(QColor(60, 110, 190));
        for (int side : {-1, 1}) {
            QPainterPath wing;
            wing.moveTo(24, 22);
            wing.cubicTo(24 + side * 8, 12, 24 + side * 16, 12, 24 + side * 22, 14);
            wing.cubicTo(24 + side * 16, 20, 24 + side * 12, 26, 24, 28);
            wing.closeSubpath();
            p.drawPath(wing);
        }
        p.setBrush(gold);
        p.drawEllipse(QPointF(24, 26), 7, 7);
        p.setBrush(QColor(60, 110, 190));
        p.drawPath(star(QPointF(24, 26), 4, 1.7));
        break;
    }
    default: {
        p.setBrush(QColor(150, 30, 35));
        p.drawEllipse(QPointF(24, 24), 20, 20);
        p.setPen(QPen(gold, 3.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            const double y = 16 + i * 7;
            p.drawPolyline(QPolygonF({QPointF(13, y + 8), QPointF(24, y), QPointF(35, y + 8)}));
        }
        break;
    }
    }
    return img;
}

// A pointing hand, the index finger up; the hot spot is its fingertip.
QImage hand(QPoint* hotSpot) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Crisp edges: a pointer is drawn pixel for pixel.
    QPainterPath outline;
    outline.moveTo(10, 2);
    outline.quadTo(12, 0.5, 14, 2);
    outline.lineTo(14, 12);
    outline.lineTo(22, 13);
    outline.quadTo(25, 14, 25, 17);
    outline.lineTo(24, 25);
    outline.quadTo(23, 29, 19, 29);
    outline.lineTo(12, 29);
    outline.quadTo(9, 29, 7, 25);
    outline.lineTo(4, 18);
    outline.quadTo(4, 15.5, 6.5, 16);
    outline.lineTo(10, 19);
    outline.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(outline);
    for (double x : {17.5, 21.0}) p.drawLine(QPointF(x, 13.5), QPointF(x, 18));
    p.end();
    // The hot spot: the middle of the fingertip's topmost row.
    for (int y = 0; y < img.height() && hotSpot->isNull(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y))) (first < 0 ? first : last) = x;
        if (first >= 0) *hotSpot = QPoint(last < 0 ? first : (first + last) / 2, y);
    }
    img.setText(QStringLiteral("HotSpot"), QStringLiteral("%1,%2").arg(hotSpot->x()).arg(hotSpot->y()));
    return img;
}

bool save(const QImage& img, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (img.save(path, "PNG")) return true;
    std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // It only draws into images: without a display it draws off screen.
    plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::RunOffscreen);
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pellora_art FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const auto& [number, pressed] : {std::pair{102, false}, std::pair{103, true}})
        for (int size : {16, 32, 48})
            ok &= save(logo(size, pressed),
                       QString("%1/icon/%2/%3.png").arg(out).arg(number).arg(size, 2, 10, QChar('0')));
    for (int size : {16, 32})
        ok &= save(flag(size), QString("%1/icon/107/%2.png").arg(out).arg(size, 2, 10, QChar('0')));
    for (int i = 0; i < 4; ++i) ok &= save(emblem(i), QString("%1/bitmap/%2.png").arg(out).arg(101 + i));
    QPoint hotSpot;
    ok &= save(hand(&hotSpot), QString("%1/cursor/HAND.png").arg(out));
    return ok ? 0 : 1;
}
