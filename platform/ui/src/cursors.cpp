/*
 * Turns images into monochrome bitmaps and mask pairs into cursors. monochromeBits packs each row
 * MSB-first with a set bit for white; cursorImage reads an AND and an XOR mask of that same layout
 * into an ARGB image, which cursorFromMasks wraps with its hot spot.
 */
#include <plat/ui/cursors.h>

#include <QPixmap>

namespace plat::ui {

// Rows are padded to whole 32-bit words: width 33 gives (33 + 31) / 32 * 4 = 8 bytes.
int monochromeStride(int width) { return ((width + 31) / 32) * 4; }

QByteArray monochromeBits(const QImage& image, int rows) {
    if (image.isNull()) return {};
    // A negative or too large count takes every row.
    const int height = rows < 0 || rows > image.height() ? image.height() : rows;
    const int stride = monochromeStride(image.width());
    QByteArray bits(stride * height, '\0');
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            // Nearest of the two colours of the table, black or white.
            const long toBlack = long(r) * r + long(g) * g + long(b) * b;
            const long toWhite = long(255 - r) * (255 - r) + long(255 - g) * (255 - g) + long(255 - b) * (255 - b);
            // A tie goes to black; grey 128 has toBlack 49152 and toWhite 48387, so it becomes
            // white.
            if (toWhite < toBlack) bits[y * stride + x / 8] = char(bits[y * stride + x / 8] | (0x80 >> (x % 8)));
        }
    }
    return bits;
}

QImage cursorImage(const QByteArray& andMask, const QByteArray& xorMask, QSize size) {
    const int stride = monochromeStride(size.width());
    const qsizetype needed = qsizetype(stride) * size.height();
    // Masks shorter than stride times height give a null image.
    if (size.isEmpty() || andMask.size() < needed || xorMask.size() < needed) return {};
    QImage img(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int i = y * stride + x / 8, bit = 0x80 >> (x % 8);
            const bool a = uchar(andMask[i]) & bit, b = uchar(xorMask[i]) & bit;
            QRgb c;
            // AND clear paints the XOR colour; AND set is transparent, or black where XOR is set.
            if (!a)
                c = b ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            else
                c = b ? qRgb(0, 0, 0) : qRgba(0, 0, 0, 0);
            img.setPixel(x, y, c);
        }
    return img;
}

QCursor cursorFromMasks(const QByteArray& andMask, const QByteArray& xorMask, QSize size, QPoint hotSpot) {
    const QImage img = cursorImage(andMask, xorMask, size);
    // A null image gives the default cursor.
    if (img.isNull()) return QCursor();
    return QCursor(QPixmap::fromImage(img), hotSpot.x(), hotSpot.y());
}

} // namespace plat::ui
