/*
 * Checks that a test program sees only the project's four test faces and that their glyphs, drawn
 * with QPainter, read back through test_fonts.h as the byte codes they stand for. render() draws
 * one string in black on white with its pen at (10, 1.5 em); every reading here passes origin (10,
 * 150) at 100 pixels, so the two must change together. The last test compares ascent, descent and
 * advances with the faces' design units.
 */
#include "qt_print.h"
#include "test_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

QImage render(const QString& family, const QString& text, int pixelSize = 100) {
    // At 100 pixels this is 300 x 200: the baseline at 150 leaves room for the serif's 90-pixel
    // ascent above and 30-pixel descent below.
    QImage img(3 * pixelSize, 2 * pixelSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont font(family);
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(10, 1.5 * pixelSize), text);
    return img;
}

} // namespace

// A test program sees the project's faces and nothing of the machine's (Qt adds its three
// generic names on top of whatever fontconfig lists).
TEST(TestFonts, OnlyTheTestFacesAreInstalled) {
    QStringList families = QFontDatabase::families();
    // The generic names are dropped so the list holds whatever Qt adds; after sort() it matches
    // the literal, which is in alphabetical order of the family names.
    for (const char* generic : {"Sans Serif", "Serif", "Monospace"}) families.removeAll(QString::fromLatin1(generic));
    families.sort();
    EXPECT_EQ(families, (QStringList{testfonts::raster, testfonts::sans, testfonts::serif, testfonts::symbol}));
}

TEST(TestFonts, SymbolFaceIsReportedAsSymbolFont) {
    EXPECT_TRUE(QFontDatabase::writingSystems(testfonts::symbol).contains(QFontDatabase::Symbol));
    EXPECT_FALSE(QFontDatabase::writingSystems(testfonts::sans).contains(QFontDatabase::Symbol));
    EXPECT_TRUE(QFontDatabase::writingSystems(testfonts::sans).contains(QFontDatabase::Latin));
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(testfonts::sans));
    EXPECT_FALSE(QFontDatabase::isSmoothlyScalable(testfonts::raster));
}

// Each glyph shows its own code, so a rendering can be read back.
TEST(TestFonts, GlyphsReadBackAsTheirCodes) {
    using Reader = std::function<int(const QImage&, QPointF, double)>;
    struct Case {
        QString family;
        QString text;
        Reader read;
        int code;
    };
    // U+F041 reads as 0x41 because the symbol face's U+F020..U+F0FF range carries the byte in its
    // low eight bits.
    const Case cases[] = {
        {testfonts::sans, QStringLiteral("A"), testfonts::readSans, 0x41},
        {testfonts::sans, QString(QChar(0x20AC)), testfonts::readSans, 0x80}, // euro: byte 0x80
        {testfonts::sans, QString(QChar(0x0178)), testfonts::readSans, 0x9F}, // Y diaeresis: 0x9F
        {testfonts::sans, QString(QChar(0x00FF)), testfonts::readSans, 0xFF},
        {testfonts::sans, QStringLiteral(" "), testfonts::readSans, 0},
        {testfonts::serif, QStringLiteral("A"), testfonts::readSerif, 0x41},
        {testfonts::serif, QString(QChar(0x00E9)), testfonts::readSerif, 0xE9},
        {testfonts::symbol, QString(QChar(0xF041)), testfonts::readSymbol, 0x41},
        {testfonts::symbol, QString(QChar(0xF0FE)), testfonts::readSymbol, 0xFE},
        // A family that is not installed falls back to the plain face.
        {QStringLiteral("MS Sans Serif"), QStringLiteral("A"), testfonts::readSans, 0x41},
    };
    for (const Case& c : cases) {
        const QImage img = render(c.family, c.text);
        // Origin (10, 150) and size 100 are where render() puts the pen at its default size; the
        // message names the family and code point of a case that reads wrong.
        EXPECT_EQ(c.read(img, QPointF(10, 150), 100), c.code)
            << c.family.toStdString() << " U+" << std::hex << int(c.text.at(0).unicode());
    }
}

TEST(TestFonts, FacesAreToldApartByTheirMarks) {
    const QImage sans = render(testfonts::sans, QStringLiteral("A"));
    // The sans glyph is expected to leave the serif marker, (50, 157.5) in pixels under the
    // baseline, and the symbol stem, (14, 108), blank, so both readers return -1 instead of a
    // code.
    EXPECT_EQ(testfonts::readSerif(sans, QPointF(10, 150), 100), -1);
    EXPECT_EQ(testfonts::readSymbol(sans, QPointF(10, 150), 100), -1);
}

TEST(TestFonts, MetricsAreThoseOfTheDesign) {
    QFont font(testfonts::sans);
    font.setPixelSize(100);
    const QFontMetricsF m(font);
    const double tick = 1.0 / 32; // advances come in 1/64 pixel
    // At 100 pixels to a 1000-unit em, ascent 800 and descent 200 give 80 and 20 pixels.
    EXPECT_NEAR(m.ascent(), 80, tick);
    EXPECT_NEAR(m.descent(), 20, tick);
    // Two sans advances of 600 units give 120 pixels.
    EXPECT_NEAR(m.horizontalAdvance(QStringLiteral("AB")), 120, tick);
    QFont serif(testfonts::serif);
    serif.setPixelSize(100);
    // The serif's 800-unit advance and 900-unit ascent give 80 and 90 pixels.
    EXPECT_NEAR(QFontMetricsF(serif).horizontalAdvance(QStringLiteral("A")), 80, tick);
    EXPECT_NEAR(QFontMetricsF(serif).ascent(), 90, tick);
}
