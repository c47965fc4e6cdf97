// Draws the main program's pictures into the folder given as the only argument: the program
// icons 101 to 105, the cursors 101 and 105, the toolbar images, the status panel icons and the
// drag-cursor mask pictures. Run by hand when the art changes; its output is committed and
// compiled into the program as resources (art.qrc).
#include <plat/ui/display.h>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const QColor kMask(192, 192, 192); // transparent in the image list
const QColor kInk(40, 48, 64);
const QColor kBlue(38, 98, 190);
const QColor kRed(200, 40, 40);
const QColor kGreen(30, 140, 70);
const QColor kGold(232, 176, 32);
const QColor kPaper(250, 250, 246);

// A square ARGB image filled with the given ground: opaque mask grey for toolbar images,
// transparent for icons, cursors, panel signs and masks.
QImage canvas(int size, QColor ground) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(ground);
    return img;
}

// The pixel size is rounded to a whole number, so a scaled 13 * 1.5 = 19.5 in the 48-pixel program
// icon becomes 20.
QFont face(const char* family, double px, bool bold = false, bool italic = false) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(int(std::lround(px)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Centres the text in r; the font and pen stay set on the painter afterwards.
void letter(QPainter& p, const QRectF& r, const QString& text, const QFont& f, QColor c) {
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// Ten points alternating outer and inner radius, 36 degrees apart, starting straight up since
// screen y grows downwards: for centre (8.5, 9) and outer 7 the first point is (8.5, 2).
QPainterPath star(QPointF centre, double outer, double inner) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rad = i % 2 ? inner : outer;
        const QPointF pt(centre.x() + rad * std::cos(a), centre.y() + rad * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// A bordered sheet ruled every 2.5 px from 3 px below its top while above bottom - 1: QRectF(1.5,
// 1.5, 7, 9) gets lines at y 4.5 and 7, since 9.5 is not below 9.5.
void page(QPainter& p, QRectF r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 160, 175), 1));
    for (double y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// A small red cross in the bottom-right corner: "close after ...".
void closeMark(QPainter& p) {
    // With round caps on the 2 px pen the strokes reach 15.5, still inside the 16 x 16 image.
    p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
    p.drawLine(QPointF(14.5, 10.5), QPointF(10.5, 14.5));
}

// A small folder tab at the top left: the set that opens at the next start.
void openMark(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(kGold);
    p.drawRect(QRectF(0.5, 0.5, 6, 4));
}

// A minus bar across x 10-15 at y 13; plus adds the upright bar through its middle at x 12.5.
void plusMinus(QPainter& p, bool plus, QColor c) {
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(10, 13), QPointF(15, 13));
    if (plus) p.drawLine(QPointF(12.5, 10.5), QPointF(12.5, 15.5));
}

// A filled triangle 6 px wide and 3 px deep: up puts the base below the tip, so tip (12.5, 2)
// gives corners (9.5, 5) and (15.5, 5); down puts it above. It clears the pen.
void arrow(QPainter& p, bool up, QPointF tip, QColor c) {
    QPainterPath a;
    const double d = up ? 1 : -1;
    a.moveTo(tip);
    a.lineTo(tip + QPointF(-3, 3 * d));
    a.lineTo(tip + QPointF(3, 3 * d));
    a.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(a);
}

using Painter = std::function<void(QPainter&)>;

// Maps each toolbar button key to the routine drawing its 16 x 16 image; main saves each as
// toolbar/<key>.png, visiting the keys in sorted order.
std::map<QString, Painter> toolbarArt() {
    std::map<QString, Painter> art;
    // Builds a font-set painter: kind "all" or "sym" draws letters, any other kind a gold star,
    // and open adds the folder tab; both are captured by value because the painter outlives this
    // call.
    auto fontSet = [](const QString& kind, bool open) {
        return [kind, open](QPainter& p) {
            if (kind == "all") {
                letter(p, QRectF(1, 1, 15, 15), "Aa", face("DejaVu Serif", 10, true), kBlue);
            } else if (kind == "sym") {
                letter(p, QRectF(1, 0, 15, 16), QString(QChar(0x03A9)), face("DejaVu Serif", 13, true), kGreen);
            } else {
                p.setPen(QPen(QColor(150, 100, 0), 1));
                p.setBrush(kGold);
                p.drawPath(star(QPointF(8.5, 9), 7, 3));
            }
            if (open) openMark(p);
        };
    };
    art["oallf"] = fontSet("all", true);
    art["osyms"] = fontSet("sym", true);
    art["ofavs"] = fontSet("fav", true);
    art["allfnts"] = fontSet("all", false);
    art["symsfnts"] = fontSet("sym", false);
    art["favsfnts"] = fontSet("fav", false);
    art["clscopy"] = [](QPainter& p) {
        page(p, QRectF(1.5, 1.5, 7, 9));
        page(p, QRectF(4.5, 4.5, 7, 9));
        closeMark(p);
    };
    art["clsinsrt"] = [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(0.5, 3.5, 12, 6));
        p.setPen(QPen(kBlue, 1.5));
        p.drawLine(QPointF(6.5, 1), QPointF(6.5, 12));
        closeMark(p);
    };
    art["clsdrag"] = [](QPainter& p) {
        QPainterPath a;
        a.moveTo(2, 1);
        a.lineTo(2, 12);
        a.lineTo(5, 9);
        a.lineTo(7.5, 14);
        a.lineTo(9.5, 13);
        a.lineTo(7, 8.5);
        a.lineTo(11, 8.5);
        a.closeSubpath();
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawPath(a);
        closeMark(p);
    };
    art["lrgsize"] = [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
        letter(p, QRectF(0, 0, 16, 16), "A", face("DejaVu Sans", 13, true), kBlue);
    };
    art["enlarge"] = [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(kBlue, 1));
        // Rows at y 3, 6, 9 and 12 and columns at x 4, 8 and 12, offset half a pixel so a 1 px pen
        // covers exactly one pixel line.
        for (int y = 3; y < 15; y += 3) p.drawLine(QPointF(1, y + 0.5), QPointF(15, y + 0.5));
        p.setPen(QPen(QColor(140, 160, 200), 1));
        for (int x = 4; x < 15; x += 4) p.drawLine(QPointF(x + 0.5, 1), QPointF(x + 0.5, 15));
    };
    art["addfav"] = [](QPainter& p) {
        p.setPen(QPen(QColor(150, 100, 0), 1));
        p.setBrush(kGold);
        p.drawPath(star(QPointF(7, 7), 6.5, 2.8));
        plusMinus(p, true, kGreen);
    };
    art["rmvfav"] = [](QPainter& p) {
        p.setPen(QPen(QColor(150, 100, 0), 1));
        p.setBrush(kGold);
        p.drawPath(star(QPointF(7, 7), 6.5, 2.8));
        plusMinus(p, false, kRed);
    };
    art["cophp"] = [](QPainter& p) {
        p.setPen(QPen(QColor(110, 70, 30), 1));
        p.setBrush(QColor(190, 140, 80));
        p.drawRect(QRectF(2.5, 2.5, 11, 13));
        page(p, QRectF(4.5, 4.5, 7, 9));
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(120, 120, 130));
        p.drawRect(QRectF(5.5, 1.5, 5, 2));
    };
    art["unicode"] = [](QPainter& p) { letter(p, QRectF(0, 0, 16, 16), "U+", face("DejaVu Sans", 9, true), kBlue); };
    art["OnTop"] = [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(0.5, 5.5, 10, 9));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 1.5, 10, 9));
        p.fillRect(QRectF(6, 2, 9.5, 2), kBlue);
    };
    art["cvawfa"] = [](QPainter& p) {
        letter(p, QRectF(0, -1, 9, 14), "A", face("DejaVu Serif", 12, true), kInk);
        letter(p, QRectF(7, 1, 9, 14), "a", face("DejaVu Serif", 11, false, true), kBlue);
        p.setPen(QPen(kBlue, 1));
        p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
    };
    art["about"] = [](QPainter& p) {
        p.setPen(QPen(QColor(20, 70, 150), 1));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        letter(p, QRectF(1, 1, 14, 14), "i", face("DejaVu Serif", 11, true), Qt::white);
    };
    art["lrgrfnt"] = [](QPainter& p) {
        letter(p, QRectF(0, 2, 11, 14), "A", face("DejaVu Sans", 12, true), kInk);
        arrow(p, true, QPointF(12.5, 2), kGreen);
        arrow(p, true, QPointF(12.5, 6), kGreen);
    };
    art["smlrfnt"] = [](QPainter& p) {
        letter(p, QRectF(0, 4, 10, 12), "A", face("DejaVu Sans", 9, true), kInk);
        arrow(p, false, QPointF(12.5, 9), kRed);
        arrow(p, false, QPointF(12.5, 13), kRed);
    };
    art["bold"] = [](QPainter& p) { letter(p, QRectF(0, 0, 16, 16), "B", face("DejaVu Sans", 13, true), kInk); };
    art["italic"] = [](QPainter& p) {
        letter(p, QRectF(0, 0, 16, 16), "I", face("DejaVu Serif", 13, true, true), kInk);
    };
    art["underl"] = [](QPainter& p) {
        letter(p, QRectF(0, -1, 16, 15), "U", face("DejaVu Sans", 11, true), kInk);
        p.fillRect(QRectF(3, 14, 10, 1.5), kBlue);
    };
    art["strike"] = [](QPainter& p) {
        letter(p, QRectF(0, 0, 16, 16), "S", face("DejaVu Sans", 13, true), kInk);
        p.fillRect(QRectF(2, 8, 12, 1.5), kRed);
    };
    art["colors"] = [](QPainter& p) {
        const QColor c[4] = {kRed, kGreen, kBlue, kGold};
        // Two-by-two swatches: i % 2 picks the column and i / 2 the row, 7 px apart, so i = 3
        // (gold) sits at (8.5, 8.5).
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(c[i]);
            p.drawRect(QRectF(1.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6));
        }
    };
    art["rotfnts"] = [](QPainter& p) {
        p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree: the arc starts at 30 degrees and sweeps 250
        // counter-clockwise, leaving the gap from 280 to 30 degrees on the right for the arrow.
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 250 * 16);
        arrow(p, true, QPointF(13, 4), kBlue);
        letter(p, QRectF(4, 4, 8, 8), "a", face("DejaVu Sans", 7, true), kInk);
    };
    art["copy"] = [](QPainter& p) {
        page(p, QRectF(1.5, 1.5, 8, 10));
        page(p, QRectF(6.5, 4.5, 8, 10));
    };
    art["insertit"] = [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(0.5, 8.5, 15, 6));
        p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(8, 1), QPointF(8, 6));
        arrow(p, false, QPointF(8, 9), kGreen);
    };
    art["addmenu"] = [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 0.5, 11, 12));
        p.setPen(QPen(QColor(120, 130, 150), 1));
        for (int y = 3; y <= 9; y += 3) p.drawLine(QPointF(2.5, y + 0.5), QPointF(9.5, y + 0.5));
        plusMinus(p, true, kGreen);
    };
    art["cancel"] = [](QPainter& p) {
        p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    };
    return art;
}

// The program's icon: a small character map, a grid of cells with one character picked out.
QImage programIcon(int size, QColor accent) {
    QImage img = canvas(size, Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // s scales a 32-unit design to the asked size: 0.5 at 16, 1 at 32, 1.5 at 48.
    const double s = size / 32.0;
    p.setPen(QPen(QColor(30, 40, 60), 1.2 * s));
    p.setBrush(QColor(252, 252, 248));
    p.drawRoundedRect(QRectF(1.5 * s, 1.5 * s, 29 * s, 29 * s), 4 * s, 4 * s);
    p.setPen(QPen(QColor(180, 188, 205), 1 * s));
    // Lines at 9, 16 and 23 units split the frame into four columns and rows; the accent square
    // from 9 to 23 then covers the middle four cells.
    for (int i = 1; i < 4; ++i) {
        p.drawLine(QPointF(2 * s + i * 7 * s, 3 * s), QPointF(2 * s + i * 7 * s, 29 * s));
        p.drawLine(QPointF(3 * s, 2 * s + i * 7 * s), QPointF(29 * s, 2 * s + i * 7 * s));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(9 * s, 9 * s, 14 * s, 14 * s), 2 * s, 2 * s);
    p.setFont(face("DejaVu Serif", 13 * s, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(9 * s, 8.5 * s, 14 * s, 14 * s), Qt::AlignCenter, QString(QChar(0x03A9)));
    return img;
}

// Stores the hot spot as "x,y" under the image text key "HotSpot"; Qt's PNG writer keeps such
// text, so it travels in the saved file.
QImage withHotSpot(QImage img, QPoint hot) {
    img.setText(QStringLiteral("HotSpot"), QStringLiteral("%1,%2").arg(hot.x()).arg(hot.y()));
    return img;
}

// Cursor 105, the grid's pointer: a thin cross with a hollow square, hot spot in the middle.
QImage gridCursor() {
    QImage img = canvas(32, Qt::transparent);
    QPainter p(&img);
    // The same shape is drawn twice, 3 px white then 1 px black on top, giving a black line with a
    // white edge that shows on dark and light ground alike.
    auto cross = [&](QColor c, int w) {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(15.5, 2), QPointF(15.5, 11));
        p.drawLine(QPointF(15.5, 20), QPointF(15.5, 29));
        p.drawLine(QPointF(2, 15.5), QPointF(11, 15.5));
        p.drawLine(QPointF(20, 15.5), QPointF(29, 15.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(11.5, 11.5, 8, 8));
    };
    cross(Qt::white, 3);
    cross(Qt::black, 1);
    return withHotSpot(img, {15, 15});
}

// Cursor 101, shown while a drop target reports a move: an arrow with a small page.
QImage moveCursor() {
    QImage img = canvas(32, Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath a;
    a.moveTo(0.5, 0.5);
    a.lineTo(0.5, 16);
    a.lineTo(4.5, 12.5);
    a.lineTo(7.5, 19);
    a.lineTo(10, 18);
    a.lineTo(7, 11.5);
    a.lineTo(12, 11.5);
    a.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(a);
    // Antialiasing is off for the dotted page so its dots land on whole pixels; the hot spot (0,
    // 0) is the arrow's tip.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(12, 17, 12, 9));
    return withHotSpot(img, {0, 0});
}

// Two nested 1 px squares covering 2-13 and 3-12; dotted uses a one-on, one-off dash so every
// other pixel is drawn.
QImage panelIcon(QColor c, bool dotted) {
    QImage img = canvas(16, Qt::transparent);
    QPainter p(&img);
    QPen pen(c, 1);
    if (dotted) pen.setDashPattern({1.0, 1.0});
    p.setPen(pen);
    p.drawRect(QRect(2, 2, 11, 11));
    p.drawRect(QRect(3, 3, 9, 9));
    return img;
}

// The drag cursor's mark: a small curved arrow in the top-right quarter (rows 0-12, columns
// 16-31). The AND picture shows it white with a black outline, the XOR picture solid black.
QImage dragMask(bool andMask) {
    QImage img = canvas(32, Qt::transparent);
    QPainter p(&img);
    QPainterPath mark;
    mark.moveTo(18, 11);
    mark.cubicTo(18, 5, 22, 3, 26, 3);
    mark.lineTo(26, 0);
    mark.lineTo(31, 4.5);
    mark.lineTo(26, 9);
    mark.lineTo(26, 6);
    mark.cubicTo(23.5, 6, 21, 7, 21, 11);
    mark.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    // Only the fill differs between the two masks; both keep the black outline on a transparent
    // ground.
    p.setBrush(andMask ? Qt::white : Qt::black);
    p.drawPath(mark);
    return img;
}

// Creates the subfolder (toolbar, icon/101, cursor and so on) first, so an empty output folder
// works; a failed write is reported on stderr and returns false.
bool save(const QImage& img, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (img.save(path, "PNG")) return true;
    std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

// Exit codes: 2 for a wrong argument count, 1 when any file could not be written, 0 otherwise.
int main(int argc, char** argv) {
    // It only draws into images: without a display it draws off screen.
    plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::RunOffscreen);
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication, which removes the Qt options it recognises from argc and
    // argv, so only the folder should remain.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_art FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const auto& [key, paint] : toolbarArt()) {
        QImage img = canvas(16, kMask);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint(p);
        // Ends painting so the image is complete before it is converted.
        p.end();
        // The image list makes the mask colour transparent: keep every other pixel off it.
        QImage rgb = img.convertToFormat(QImage::Format_RGB32);
        // After conversion to RGB32, a pixel that is not exactly the mask but within one grey
        // level of 192 and nearly unsaturated moves to (190, 190, 190); an antialiased blend such
        // as (191, 192, 192), grey 191, would otherwise sit one step from the ground.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (rgb.pixelColor(x, y) != kMask && std::abs(qGray(rgb.pixel(x, y)) - 192) < 2 &&
                    rgb.pixelColor(x, y).saturation() < 8)
                    rgb.setPixelColor(x, y, QColor(190, 190, 190));
        // ok gathers every result with &=, so later files are still written after a failure.
        ok &= save(rgb, out + "/toolbar/" + key + ".png");
    }
    const QColor accents[5] = {QColor(38, 98, 190), QColor(190, 60, 40), QColor(30, 140, 70), QColor(120, 60, 170),
                               QColor(220, 140, 20)};
    // Each accent is drawn at 16, 32 and 48 pixels: n = 0 at size 16 gives
    // <folder>/icon/101/16.png; zero-padding to two digits changes none of these sizes.
    for (int n = 0; n < 5; ++n)
        for (int size : {16, 32, 48})
            ok &= save(programIcon(size, accents[n]),
                       QString("%1/icon/%2/%3.png").arg(out).arg(101 + n).arg(size, 2, 10, QChar('0')));
    ok &= save(moveCursor(), out + "/cursor/101.png");
    ok &= save(gridCursor(), out + "/cursor/105.png");
    ok &= save(panelIcon(QColor(255, 0, 255), true), out + "/panel/hover.png");
    ok &= save(panelIcon(QColor(255, 0, 0), false), out + "/panel/selection.png");
    ok &= save(dragMask(true), out + "/mask/and.png");
    ok &= save(dragMask(false), out + "/mask/xor.png");
    return ok ? 0 : 1;
}
