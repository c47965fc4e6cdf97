// The shared drawing helpers, pixel by pixel on a picture box.
#include "modPubs.h"

#include <plat/ui/colors.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/units.h>

#include <QImage>
#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

// Three colours that differ in every channel, so each pixel read back shows whether the
// background, the light pen or the dark pen put it there.
const QColor kBack(255, 255, 255);
const QColor kFore(0, 200, 0);
const QColor kShadow(128, 0, 0);

// Predicts a pixel drawn in a not-XOR draw mode: the complement of pen XOR the pixel already
// there, with alpha forced to opaque. Navy (0,0,128) over face (192,192,192) gives XOR
// (192,192,64) and complement (63,63,191); navy over navy gives XOR 0 and so white.
QColor notXor(QColor pen, QColor under) { return QColor::fromRgb(~(pen.rgb() ^ under.rgb()) | 0xFF000000u); }

class Drawing : public ::testing::Test {
protected:
    // At 96 pixels per inch a pixel is 15 twips, which the twip cases below rely on.
    void SetUp() override { setPixelsPerInch(96); }
    // Undoes the system colours and resolution that tests change, so each test starts from the
    // same table.
    void TearDown() override {
        resetSysColors();
        setPixelsPerInch(0);
    }
};

TEST_F(Drawing, SysColorToRGBTranslatesOnlySystemColours) {
    // Button face is changed first, so the case below can only pass if the lookup reads the live
    // table rather than a fixed value.
    setSysColor(syscolor::ButtonFace, 0x123456);
    struct Case {
        uint32_t colour;
        int32_t rgb;
    } cases[] = {
        {0x8000000Fu, 0x123456},                               // button face, as the table has it now
        {0x80000000u, int32_t(sysColor(syscolor::ScrollBar))}, // index 0
        {0x000000FFu, 0x0000FF},                               // plain red stays
        {0x00FFFFFFu, 0xFFFFFF},
        {0x800000FFu, 0}, // no such system colour
    };
    for (const Case& c : cases) {
        // Values with the top bit set are negative as int32_t; the cast passes them in the signed
        // form the helper takes.
        const int32_t colour = int32_t(c.colour);
        EXPECT_EQ(modPubs::SysColorToRGB(colour), c.rgb) << std::hex << c.colour;
    }
}

// A sunken line at x 5, length 375 pixels: the dark row ends one pixel short of x + length, the
// light row below runs one pixel beyond it, in any scale that puts those pixels there.
TEST_F(Drawing, EtchedLinePixels) {
    // The two cases must draw the same pixels: at 15 twips a pixel, x 75 and y 75 are pixel 5, and
    // length 5625 is 375 pixels.
    struct Case {
        const char* what;
        ScaleMode mode;
        int16_t x, y, length;
    } cases[] = {
        {"pixels", ScaleMode::Pixels, 5, 5, 375},
        {"twips", ScaleMode::Twips, 75, 75, 5625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureBox box;
        // The expected columns assume drawing coordinate 0 is image column 0, so the box has no
        // border.
        box.setBorder(false);
        box.resize(400, 12);
        box.setScaleMode(c.mode);
        box.setBackColor(OleColor(rgbOf(kBack)));
        // Clearing fills the box with the back colour, so any pixel the helper did not touch reads
        // kBack.
        box.cls();
        modPubs::DrawEtchedLine(box, c.x, c.y, c.length, OleColor(rgbOf(kFore)), OleColor(rgbOf(kShadow)));
        const QImage img = box.image();
        for (int x = 0; x < 400; ++x) {
            // With x 5 and length 375, x + length is 380. The dark row covers 5 to 379, then the
            // light pen covers 380 and 381. The light row covers 5 to 381.
            const QColor upper = x >= 5 && x <= 379 ? kShadow : x >= 380 && x <= 381 ? kFore : kBack;
            const QColor lower = x >= 5 && x <= 381 ? kFore : kBack;
            ASSERT_EQ(img.pixelColor(x, 5), upper) << x;
            ASSERT_EQ(img.pixelColor(x, 6), lower) << x;
            // Rows 4 and 7 stay background, so the line is exactly two pixels tall.
            ASSERT_EQ(img.pixelColor(x, 4), kBack) << x;
            ASSERT_EQ(img.pixelColor(x, 7), kBack) << x;
        }
    }
}

TEST_F(Drawing, EtchedLineBeyondSixteenBitsDrawsNothing) {
    PictureBox box;
    box.setBorder(false);
    box.resize(50, 10);
    box.setScaleMode(ScaleMode::Pixels);
    box.setBackColor(OleColor(rgbOf(kBack)));
    box.cls();
    const QImage before = box.image();
    // The end lies at 30000 + 5000 = 35000, beyond the int16_t maximum of 32767; the image must
    // come back unchanged.
    modPubs::DrawEtchedLine(box, 30000, 2, 5000, OleColor(rgbOf(kFore)), OleColor(rgbOf(kShadow)));
    EXPECT_EQ(box.image(), before);
    // The same below the range: -30000 - 5000 = -35000 is under -32768.
    modPubs::DrawEtchedLine(box, -30000, 2, -5000, OleColor(rgbOf(kFore)), OleColor(rgbOf(kShadow)));
    EXPECT_EQ(box.image(), before);
}

TEST(SecondsText, RoundsHalvesAwayFromZero) {
    // The text is the value divided by ten, with halves rounded away from zero and " Sec."
    // appended. For example, 25 gives 2.5 and so 3, 123 gives 12.3 and so 12, and -5 gives -0.5
    // and so -1.
    struct Case {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0 Sec."},  {5, "1 Sec."},    {25, "3 Sec."}, {50, "5 Sec."},
                 {75, "8 Sec."}, {123, "12 Sec."}, {-5, "-1 Sec."}};
    for (const Case& c : cases) EXPECT_EQ(modPubs::secondsText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// The splash window's strip: 385 x 25 pixels, active-caption blue on button face, a scale of 100.
class ProgressStrip : public Drawing {
protected:
    void SetUp() override {
        Drawing::SetUp();
        // Fixed colours make the not-XOR results in the tests exact numbers rather than whatever
        // the system table holds.
        setSysColor(syscolor::ActiveCaption, 0x800000); // RGB(0, 0, 128)
        setSysColor(syscolor::ButtonFace, 0xC0C0C0);    // RGB(192, 192, 192)
        strip.setBorder(false);
        strip.resize(385, 25);
        strip.setForeColor(syscolor::ole(syscolor::ActiveCaption));
        strip.setBackColor(syscolor::ole(syscolor::ButtonFace));
        strip.setFontName(QStringLiteral("Tahoma"));
        strip.setFontSize(14.25);
        // The horizontal scale runs from 0 to 100 across 385 pixels, so a value of 40 ends at 40 ×
        // 3.85 = 154 pixels, and 20 ends at 77.
        strip.setScale(0, 0, 100, strip.scaleHeight());
    }

    // The strip with the text alone, drawn where the helper centres it.
    QImage textOnly(const QString& text) {
        // The plain copy pen draws the text untouched; the bar's picture is then compared pixel by
        // pixel with this reference.
        strip.setDrawMode(DrawMode::CopyPen);
        strip.cls();
        // Both centring steps are in scale units. Horizontally it is half the scale width less
        // half the text width; vertically it is half the space left after the text height.
        strip.setCurrentX(strip.scaleWidth() / 2 - strip.textWidth(text) / 2);
        strip.setCurrentY((strip.scaleHeight() - strip.textHeight(text)) / 2);
        strip.print(text);
        return strip.image();
    }

    PictureBox strip;
    const QColor navy{0, 0, 128};
    const QColor face{192, 192, 192};
};

TEST_F(ProgressStrip, FortyOfAHundredInvertsTheLeftPartAndWhitensTheTextUnderIt) {
    modPubs::DrawProgressBar(strip, 40, 100, QStringLiteral("Loading...."));
    // The helper must leave AutoRedraw on.
    EXPECT_TRUE(strip.autoRedraw());
    const QImage bar = strip.image();
    const QImage text = textOnly(QStringLiteral("Loading...."));
    ASSERT_EQ(bar.size(), QSize(385, 25));
    int glyphLeft = 0, glyphRight = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 385; ++x) {
            const QColor under = text.pixelColor(x, y);
            const QColor shown = bar.pixelColor(x, y);
            // Columns 0 to 154 make up the filled part, from 40 of 100 over 385 pixels. Every
            // pixel there must be the not-XOR of navy and the reference.
            if (x <= 154) {
                ASSERT_EQ(shown, notXor(navy, under)) << x << "," << y;
                if (under == face) {
                    ASSERT_EQ(shown, QColor(63, 63, 191)) << x << "," << y;
                }
                if (under == navy) {
                    ASSERT_EQ(shown, QColor(Qt::white)) << x << "," << y;
                }
            } else {
                ASSERT_EQ(shown, under) << x << "," << y;
            }
            // Counts glyph pixels on each side of column 154. Both counts being above zero shows
            // the test really covers text cut by the boundary.
            if (under == navy) ++(x <= 154 ? glyphLeft : glyphRight);
        }
    }
    // The text is centred across the boundary: glyphs on both sides of it.
    EXPECT_GT(glyphLeft, 0);
    EXPECT_GT(glyphRight, 0);
}

TEST_F(ProgressStrip, EachCallRedrawsTheWholeStrip) {
    // A 90 would fill up to about column 346. If the second call only painted over it, columns 78
    // and beyond would still show inverted pixels.
    modPubs::DrawProgressBar(strip, 90, 100, QStringLiteral("Loading...."));
    modPubs::DrawProgressBar(strip, 20, 100, QStringLiteral("Loading...."));
    const QImage bar = strip.image();
    const QImage text = textOnly(QStringLiteral("Loading...."));
    for (int x = 0; x < 385; ++x) {
        // 20 of 100 fills columns 0 to 77; everything to the right must match the plain strip
        // again.
        const QColor expected = x <= 77 ? notXor(navy, text.pixelColor(x, 0)) : text.pixelColor(x, 0);
        ASSERT_EQ(bar.pixelColor(x, 0), expected) << x;
    }
}

TEST_F(ProgressStrip, AValueBeyondTheScaleFillsTheStripAndAnEmptyTextShowsSeconds) {
    // 150 is above the high bound of 100, yet the expected picture below is inverted across all
    // 385 columns. The empty text is replaced by secondsText(150), which is "15 Sec.".
    modPubs::DrawProgressBar(strip, 150, 100, QString());
    const QImage bar = strip.image();
    const QImage text = textOnly(QStringLiteral("15 Sec."));
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 385; ++x) ASSERT_EQ(bar.pixelColor(x, y), notXor(navy, text.pixelColor(x, y))) << x;
}

} // namespace
