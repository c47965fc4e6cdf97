// Draws Pellora's pictures into the folder given as the only argument: the logo, icon 102 at rest
// and icon 103 while a mouse button holds it down (sunk by one pixel, its light side turned to
// shadow). Run by hand when the art changes; its output is committed and compiled into the
// library as resources.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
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

bool save(const QImage& img, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (img.save(path, "PNG")) return true;
    std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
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
    return ok ? 0 : 1;
}
