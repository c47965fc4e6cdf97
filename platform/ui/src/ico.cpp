/*
 * Builds the bytes of an icon file from a list of images and writes them to disk. icoBytes checks
 * every image and turns each one into a 32-bit bitmap body with dib. It then writes a six-byte
 * header, one sixteen-byte entry per image and the bodies in the same order, so each entry's
 * offset is the running sum of the body sizes before it. writeIcoFile writes only when icoBytes
 * returned bytes, and passes them to writeFileAtomically.
 */
#include <plat/ui/ico.h>

#include <plat/files/atomic_file.h>

#include <QtEndian>

namespace plat::ui {
namespace {

// Appends v as two little-endian bytes, the byte order of every field in the format.
void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// One image as a device-independent bitmap: header, colour rows bottom-up, then the AND mask
// (1 where transparent), rows padded to 4 bytes.
QByteArray dib(const QImage& source) {
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    // Each mask row holds one bit per pixel, rounded up to whole 32-bit words: a width of 40 gives
    // (40+31)/32 = 2 words, 8 bytes.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    // Header size field: 40 bytes, which is what the eleven fields written here add up to (nine
    // 4-byte and two 2-byte).
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(2 * h)); // colour and mask stacked
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // no compression
    // Size of the pixel data is 4 bytes per pixel plus the mask: a 16×16 image gives 1024 + 4·16 =
    // 1088.
    put32(out, quint32(w * h * 4 + maskStride * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    // Rows go from the bottom up, and each pixel is written as blue, green, red, alpha, taken from
    // the ARGB32 copy.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out += char(qBlue(line[x]));
            out += char(qGreen(line[x]));
            out += char(qRed(line[x]));
            out += char(qAlpha(line[x]));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x]) == 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

} // namespace

QByteArray icoBytes(const QList<QImage>& images) {
    // An empty list, or any image that is null or wider or taller than 256, yields empty bytes,
    // which writeIcoFile reports as failure.
    if (images.isEmpty()) return {};
    for (const QImage& img : images)
        if (img.isNull() || img.width() > 256 || img.height() > 256) return {};
    QList<QByteArray> bodies;
    for (const QImage& img : images) bodies << dib(img);
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, quint16(images.size()));
    // The first body starts after the 6-byte header and all the entries: three images put it at 6
    // + 48 = 54.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QImage& img = images[i];
        // A side of 256 does not fit in a byte and is written as 0.
        out += char(img.width() == 256 ? 0 : img.width());
        out += char(img.height() == 256 ? 0 : img.height());
        out += char(0); // no palette
        out += char(0);
        put16(out, 1);  // planes
        put16(out, 32); // bits per pixel
        put32(out, quint32(bodies[i].size()));
        put32(out, offset);
        offset += quint32(bodies[i].size());
    }
    for (const QByteArray& b : bodies) out += b;
    return out;
}

bool writeIcoFile(const QString& path, const QList<QImage>& images) {
    const QByteArray bytes = icoBytes(images);
    if (bytes.isEmpty()) return false;
    return plat::writeFileAtomically(path, bytes);
}

} // namespace plat::ui
