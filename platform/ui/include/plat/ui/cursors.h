#pragma once
// Monochrome images and cursors built at run time from them, with the system's rules: a
// monochrome image keeps rows top-down, each padded to 4 bytes, the leftmost pixel in the high
// bit; a cursor is an AND mask and an XOR mask (AND 0 XOR 0 black, AND 0 XOR 1 white,
// AND 1 XOR 0 transparent, AND 1 XOR 1 the screen inverted).
#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <plat/ui/export.h>

namespace plat::ui {

// Bytes of one row of a monochrome image of the given width.
PLAT_UI_EXPORT int monochromeStride(int width);

// The first `rows` rows (all when -1) of an image as monochrome bits: a pixel nearer to white
// than to black (magenta and white among them) gives 1, one nearer to black gives 0. Empty for a
// null image.
PLAT_UI_EXPORT QByteArray monochromeBits(const QImage& image, int rows = -1);

// The picture of a cursor: black, white and transparent pixels; where the screen would be
// inverted, black. Null when a mask is shorter than the size needs.
PLAT_UI_EXPORT QImage cursorImage(const QByteArray& andMask, const QByteArray& xorMask, QSize size);

// A cursor from its masks with its hot spot; the default arrow when a mask is too short.
PLAT_UI_EXPORT QCursor cursorFromMasks(const QByteArray& andMask, const QByteArray& xorMask, QSize size,
                                       QPoint hotSpot);

} // namespace plat::ui
