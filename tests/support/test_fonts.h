#pragma once
// The project's test fonts (tests/fonts): family names and readers for the patterns their
// glyphs draw. Every glyph of the three outline faces shows the byte code it stands for as
// eight cells, so a test can read back from the pixels which code and which face was drawn.
#include <QImage>
#include <QPointF>
#include <QString>
#include <QtGlobal>

namespace testfonts {

// Windows-1252 coverage (every defined byte 0x20..0xFF but DEL), 600/1000 em advance,
// ascent 800, descent 200. Cells: 2 columns x 4 rows, bit 7 top left, row by row.
inline const QString sans = QStringLiteral("Ormlet Test Sans");
// The same coverage, 800/1000 advance, ascent 900, descent 300. Eight vertical bars, bit 7
// leftmost, over a rule under the baseline.
inline const QString serif = QStringLiteral("Ormlet Test Serif");
// Symbol character set: a (3,0) cmap of U+F020..U+F0FF and only the symbol code-page bit.
// 700/1000 advance, ascent 850, descent 150. A stem at the left, eight horizontal bars, bit 7 on top.
inline const QString symbol = QStringLiteral("Ormlet Test Symbol");
// A bitmap face (not scalable) of ASCII 0x20..0x7E, 15 pixels.
inline const QString raster = QStringLiteral("Ormlet Test Raster");

// Ink: a pixel clearly darker than mid grey (tests draw dark glyphs on a light ground).
inline bool ink(const QImage& img, QPointF p) {
    const QPoint q = p.toPoint();
    if (!img.rect().contains(q)) return false;
    return qGray(img.pixel(q)) < 128;
}

namespace detail {
// Reads eight cells given in font units (x, y of each cell's centre above the baseline) and,
// when the face's marker cell is given, insists on it.
template <typename CellCentre>
int read(const QImage& img, QPointF origin, double pixelSize, CellCentre centre, bool hasMarker, QPointF marker) {
    const double s = pixelSize / 1000.0;
    auto at = [&](QPointF u) { return QPointF(origin.x() + u.x() * s, origin.y() - u.y() * s); };
    if (hasMarker && !ink(img, at(marker))) return -1;
    int code = 0;
    for (int k = 0; k < 8; ++k)
        if (ink(img, at(centre(k)))) code |= 1 << (7 - k);
    return code;
}
} // namespace detail

// The code that a glyph of the given face shows, its pen origin (left edge, baseline) at origin,
// drawn at pixelSize pixels to the em; -1 when the face's marker is missing (readSerif, readSymbol).
// A blank (0x20, 0xA0) reads as 0.
inline int readSans(const QImage& img, QPointF origin, double pixelSize) {
    return detail::read(img, origin, pixelSize,
                        [](int k) {
                            const int row = k / 2, col = k % 2;
                            return QPointF(200 + col * 200, 700 - row * 175 - 87.5);
                        },
                        false, {});
}
inline int readSerif(const QImage& img, QPointF origin, double pixelSize) {
    return detail::read(
        img, origin, pixelSize, [](int k) { return QPointF(70 + k * 90, 325); }, true, QPointF(400, -75));
}
inline int readSymbol(const QImage& img, QPointF origin, double pixelSize) {
    return detail::read(
        img, origin, pixelSize, [](int k) { return QPointF(350, 750 - k * 90); }, true, QPointF(40, 420));
}

} // namespace testfonts
