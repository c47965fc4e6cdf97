// Monochrome images and cursors built from their masks.
#include <plat/ui/cursors.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/units.h>

#include "test_fonts.h"

#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

// A tiny image from rows of letters: k black, w white, m magenta, g grey, d dark grey.
QImage picture(std::initializer_list<const char*> rows) {
    const int w = int(strlen(*rows.begin()));
    QImage img(w, int(rows.size()), QImage::Format_RGB32);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < w; ++x) {
            QColor c;
            switch (row[x]) {
            case 'k': c = Qt::black; break;
            case 'w': c = Qt::white; break;
            case 'm': c = QColor(255, 0, 255); break;
            case 'g': c = QColor(160, 160, 160); break;
            default: c = QColor(90, 90, 90); break;
            }
            img.setPixelColor(x, y, c);
        }
        ++y;
    }
    return img;
}

// Masks from rows of bits, 8 pixels wide: '1' set.
QByteArray bits(std::initializer_list<const char*> rows) {
    QByteArray out;
    for (const char* row : rows) {
        uchar b = 0;
        for (int x = 0; x < 8; ++x)
            if (row[x] == '1') b |= uchar(0x80 >> x);
        out += char(b);
        out += QByteArray(3, '\0'); // rows padded to 4 bytes
    }
    return out;
}

// A cursor picture as letters: k black, w white, '.' transparent.
QString letters(const QImage& img) {
    QString s;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            s += qAlpha(p) == 0 ? QLatin1Char('.') : qRed(p) > 128 ? QLatin1Char('w') : QLatin1Char('k');
        }
        s += QLatin1Char('/');
    }
    return s;
}

} // namespace

TEST(Monochrome, LightPixelsGiveOnes) {
    struct Case {
        QImage image;
        QByteArray expected;
    };
    const Case cases[] = {
        {picture({"kwkwkwkw"}), QByteArray("\x55\0\0\0", 4)},
        {picture({"mmmmkkkk", "gdgdgdgd"}), QByteArray("\xF0\0\0\0\xAA\0\0\0", 8)},
        {picture({"wkkkkkkkkw"}), QByteArray("\x80\x40\0\0", 4)}, // a second byte for pixels 8 and 9
    };
    for (const Case& c : cases) EXPECT_EQ(monochromeBits(c.image), c.expected);
    EXPECT_EQ(monochromeBits(picture({"wwww", "kkkk", "wwww"}), 2).size(), 8);
    EXPECT_TRUE(monochromeBits(QImage()).isEmpty());
    EXPECT_EQ(monochromeStride(32), 4);
    EXPECT_EQ(monochromeStride(33), 8);
}

TEST(CursorMasks, AndAndXorGiveBlackWhiteAndClear) {
    struct Case {
        QByteArray andMask, xorMask;
        QString expected;
    };
    const Case cases[] = {
        {bits({"00110000"}), bits({"01010000"}), "kw.kkkkk/"}, // 1,1 inverts: shown black
        {bits({"11111111", "00000000"}), bits({"00000000", "11111111"}), "......../wwwwwwww/"},
    };
    for (const Case& c : cases) {
        const int rows = int(c.andMask.size() / 4);
        EXPECT_EQ(letters(cursorImage(c.andMask, c.xorMask, QSize(8, rows))), c.expected);
    }
    EXPECT_TRUE(cursorImage(bits({"0"}), QByteArray(), QSize(8, 1)).isNull());
    const QCursor cursor = cursorFromMasks(bits({"00000000"}), bits({"11111111"}), QSize(8, 1), QPoint(7, 0));
    EXPECT_EQ(cursor.hotSpot(), QPoint(7, 0));
    EXPECT_EQ(letters(cursor.pixmap().toImage()), QStringLiteral("wwwwwwww/"));
}

// The glyph cursor as the drag builds it: two 32 by 32 surfaces on magenta, the AND picture with
// a white mark outlined in black, the XOR picture with the mark solid black, the glyph in black
// on both; A xor X becomes the XOR mask and X the AND mask.
TEST(CursorMasks, GlyphCursorFromTwoSurfaces) {
    setPixelsPerInch(96);
    QImage andPicture(32, 32, QImage::Format_ARGB32);
    QImage xorPicture(32, 32, QImage::Format_ARGB32);
    andPicture.fill(Qt::transparent);
    xorPicture.fill(Qt::transparent);
    for (int y = 0; y <= 4; ++y)
        for (int x = 24; x <= 28; ++x) {
            const bool edge = y == 0 || y == 4 || x == 24 || x == 28;
            andPicture.setPixelColor(x, y, edge ? Qt::black : Qt::white);
            xorPicture.setPixelColor(x, y, Qt::black);
        }
    PictureBox a, x;
    for (PictureBox* p : {&a, &x}) {
        p->setBorder(false);
        p->resize(32, 32);
        p->setScaleMode(ScaleMode::Pixels);
        p->setBackColor(0xFF00FF);
        p->setForeColor(0);
        p->setFontName(testfonts::sans);
        p->setFontSize(15); // 20 pixels
    }
    a.setPicture(andPicture);
    x.setPicture(xorPicture);
    for (PictureBox* p : {&a, &x}) {
        p->cls();
        p->setCurrentX(0);
        p->setCurrentY(0);
        p->print(QStringLiteral("\u00FF")); // all eight cells
    }
    QByteArray A = monochromeBits(a.image(), 32), X = monochromeBits(x.image(), 32);
    ASSERT_EQ(A.size(), 128);
    for (int i = 0; i < 128; ++i) A[i] = char(A[i] ^ X[i]);
    const QImage cursor = cursorFromMasks(X, A, QSize(32, 32), QPoint(7, 7)).pixmap().toImage();
    auto at = [&](int px, int py) { return letters(cursor.copy(px, py, 1, 1)).left(1); };
    EXPECT_EQ(at(30, 30), QStringLiteral(".")); // the magenta ground is clear
    EXPECT_EQ(at(24, 0), QStringLiteral("k"));  // the mark's outline
    EXPECT_EQ(at(26, 2), QStringLiteral("w"));  // its inside
    // The glyph's first cell (bit 7) covers x 2.4..5.6, y 2.4..5.1 of the 20-pixel glyph.
    EXPECT_EQ(at(4, 3), QStringLiteral("k"));
    setPixelsPerInch(0);
}
