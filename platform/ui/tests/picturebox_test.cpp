// The picture box drawn for real (offscreen) with the test fonts.
#include <plat/fonts/fonts.h>
#include <plat/ui/input.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/shape.h>
#include <plat/ui/units.h>

#include "test_fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

// Every test starts from a 400 by 200 borderless box, white on black, in pixel scale and cleared;
// ink reads the box's current image.
struct Box : ::testing::Test {
    PictureBox box;
    void SetUp() override {
        setPixelsPerInch(96);
        box.setBorder(false);
        box.resize(400, 200);
        box.setBackColor(0xFFFFFF);
        box.setForeColor(0);
        box.setScaleMode(ScaleMode::Pixels);
        box.cls();
    }
    void TearDown() override { setPixelsPerInch(0); }
    bool ink(int x, int y) const { return testfonts::ink(box.image(), QPointF(x, y)); }
};

} // namespace

// CurrentX and CurrentY place a glyph's top-left corner, so each reader is given the baseline, the
// top plus that font's ascent.
TEST_F(Box, GlyphsArePlacedByTheirTopLeftCorner) {
    using Reader = std::function<int(const QImage&, QPointF, double)>;
    struct Case {
        QString family;
        QString text;
        Reader read;
        int ascent; // of a 100-pixel font
        int code;
    };
    const Case cases[] = {
        {testfonts::sans, QStringLiteral("A"), testfonts::readSans, 80, 0x41},
        {testfonts::sans, QString(QChar(0x20AC)), testfonts::readSans, 80, 0x80},
        {testfonts::serif, QStringLiteral("z"), testfonts::readSerif, 90, 0x7A},
        {testfonts::symbol, QString(plat::fonts::charOfCode(0xB5, true)), testfonts::readSymbol, 85, 0xB5},
    };
    for (const Case& c : cases) {
        box.cls();
        box.setFontName(c.family);
        // 75 points at 96 pixels per inch is 75 × 96 / 72 = 100 pixels.
        box.setFontSize(75); // 100 pixels
        box.setCurrentX(30);
        box.setCurrentY(12);
        box.print(c.text);
        EXPECT_EQ(c.read(box.image(), QPointF(30, 12 + c.ascent), 100), c.code) << c.family.toStdString();
    }
}

TEST_F(Box, UserScalePlacesGlyphsInTheirCells) {
    // 641 / 32.05 gives 20 pixels per unit across, and 420 / 7 gives 60 down.
    box.resize(641, 420); // 20 by 60 pixels per cell
    box.setScale(0, 0, 32.05, 7);
    box.setFontName(testfonts::sans);
    box.setFontSize(37.5); // 50 pixels: ascent 40
    box.cls();
    box.setCurrentX(3 + 0.25);
    box.setCurrentY(2 + 0.1);
    // 3.25 units is 65 pixels and 2.1 units is 126; the 50-pixel font's ascent of 40 puts the
    // baseline at 166.
    box.print(QStringLiteral("K"));
    EXPECT_EQ(testfonts::readSans(box.image(), QPointF(65, 126 + 40), 50), 0x4B);
}

TEST_F(Box, DottedFramesAlternatePixelsSolidOnesDoNot) {
    box.setDrawStyle(DrawStyle::Dot);
    box.box(10, 10, 50, 30);
    int dotted = 0;
    for (int x = 10; x <= 50; ++x) dotted += ink(x, 10);
    // About half of the 41 pixels from x 10 to 50 are inked; the next loop checks that neighbours
    // always differ.
    EXPECT_GE(dotted, 18);
    EXPECT_LE(dotted, 23);
    for (int x = 11; x <= 50; ++x) EXPECT_NE(ink(x, 10), ink(x - 1, 10)) << x;

    box.cls();
    box.setDrawStyle(DrawStyle::Solid);
    box.box(10, 10, 50, 30);
    for (int x = 10; x <= 50; ++x) EXPECT_TRUE(ink(x, 10) && ink(x, 30)) << x;
    for (int y = 10; y <= 30; ++y) EXPECT_TRUE(ink(10, y) && ink(50, y)) << y;
    // The box's corners are inclusive, so ink stops at column 50 and the inside stays empty.
    EXPECT_FALSE(ink(51, 30));
    EXPECT_FALSE(ink(30, 20));
}

TEST_F(Box, ClsBringsBackTheBackgroundPicture) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    box.setPicture(picture);
    box.setBackColor(0xFF00FF); // erases to magenta and the picture
    EXPECT_EQ(box.image().pixelColor(1, 1), QColor(Qt::red));
    box.line(0, 0, 100, 0);
    box.cls();
    EXPECT_EQ(box.image().pixelColor(0, 0), QColor(Qt::red));
    // The 4 by 4 picture sits at the top-left, so (0, 0) is red again while (50, 0) shows the back
    // colour.
    EXPECT_EQ(box.image().pixelColor(50, 0), QColor(255, 0, 255));
}

TEST_F(Box, ResizingKeepsTheDrawingAndStretchesTheUserScale) {
    box.line(5, 5, 6, 5);
    box.setScale(0, 0, 32.05, 7);
    box.resize(800, 400);
    EXPECT_TRUE(ink(5, 5));
    EXPECT_EQ(box.image().size(), QSize(800, 400));
    // The user scale keeps its 32.05 units across the new 800 pixels.
    EXPECT_DOUBLE_EQ(box.scaleWidth(), 32.05);
    EXPECT_NEAR(box.toPixels(QPointF(32.05, 7)).x(), 800, 1e-9);
    box.setScaleMode(ScaleMode::Twips);
    // 800 pixels at 15 twips each is 12000.
    EXPECT_DOUBLE_EQ(box.scaleWidth(), 12000);
}

TEST_F(Box, MouseEventsComeInTheBoxScale) {
    box.setBorder(true); // positions count from the inner area
    // The two-pixel border on each side leaves a 641 by 210 inner area: 20 pixels per column and
    // 30 per row.
    box.resize(641 + 4, 210 + 4);
    box.setScale(0, 0, 32.05, 7);
    QSignalSpy down(&box, &PictureBox::mouseDown), move(&box, &PictureBox::mouseMove), dbl(&box, &PictureBox::dblClick);
    // Inner point (50, 75) is 50 / 20 = 2.5 columns and 75 / 30 = 2.5 rows.
    const QPointF at(2 + 50, 2 + 75); // 2.5 columns, 2.5 rows
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(&box, &press);
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][0].toInt(), button::Right);
    EXPECT_EQ(down[0][1].toInt(), shiftkey::Ctrl);
    EXPECT_DOUBLE_EQ(down[0][2].toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(down[0][3].toDouble(), 2.5);
    QMouseEvent drag(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &drag);
    ASSERT_EQ(move.count(), 1);
    // A move reports every button held, here left and right together.
    EXPECT_EQ(move[0][0].toInt(), button::Left | button::Right);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &twice);
    EXPECT_EQ(dbl.count(), 1);
    // The double-click event raises dblClick alone, with no second mouseDown.
    EXPECT_EQ(down.count(), 1); // the second press is the double click alone
}

TEST_F(Box, KeysComeAsKeyCodes) {
    QSignalSpy keys(&box, &PictureBox::keyDown);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QKeyEvent c(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(&box, &left);
    QCoreApplication::sendEvent(&box, &c);
    ASSERT_EQ(keys.count(), 2);
    EXPECT_EQ(keys[0][0].toInt(), 37);
    EXPECT_EQ(keys[1][0].toInt(), 67);
    // Ctrl+Shift+C gives key code 67 with both shift bits; the Left arrow gives 37.
    EXPECT_EQ(keys[1][1].toInt(), shiftkey::Ctrl | shiftkey::Shift);
}

TEST(Shape, FollowsTheBoxScaleAndLetsTheMouseThrough) {
    setPixelsPerInch(96);
    PictureBox box;
    box.setBorder(true);
    box.resize(641 + 4, 210 + 4);
    box.show(); // shapes follow the box's resize events
    box.setScale(0, 0, 32.05, 7);
    Shape frame(&box);
    frame.setBounds(QRectF(2, 1, 1.026, 0.985));
    // At 20 by 30 pixels per unit, (2, 1) lands at (40, 30) plus the border; 1.026 × 20 = 20.5
    // rounds to 21, and 0.985 × 30 = 29.6 rounds to 30.
    EXPECT_EQ(frame.geometry(), QRect(2 + 40, 2 + 30, 21, 30));
    box.resize(1282 + 4, 420 + 4);
    // After the resize the scale is 40 by 60 pixels per unit: 1.026 × 40 = 41.0, giving 41, and
    // 0.985 × 60 = 59.1, giving 59.
    EXPECT_EQ(frame.geometry(), QRect(2 + 80, 2 + 60, 41, 59));
    frame.setPos(0, 0);
    EXPECT_EQ(frame.geometry().topLeft(), QPoint(2, 2));
    // The shape covers (10, 10), yet childAt finds nothing there, so mouse input passes through to
    // the box.
    EXPECT_EQ(box.childAt(QPoint(10, 10)), nullptr);

    // Elsewhere a shape's units are twips.
    QWidget plain;
    Shape other(&plain);
    other.setBounds(QRectF(150, 300, 1500, 150));
    // Outside a picture box the bounds are twips at 15 per pixel: 150, 300, 1500 and 150 become
    // 10, 20, 100 and 10.
    EXPECT_EQ(other.geometry(), QRect(10, 20, 100, 10));
    setPixelsPerInch(0);
}

TEST(Shape, DottedBorderAlternates) {
    QWidget plain;
    plain.resize(200, 200);
    Shape frame(&plain);
    // Bounds of 600 by 300 twips; the checks read 40 pixels across and row 19 as the last, so they
    // take 15 twips per pixel.
    frame.setBounds(QRectF(0, 0, 40 * 15, 20 * 15));
    frame.setBorderColor(0xFF80FF);
    frame.setBorderStyle(DrawStyle::Dot);
    const QImage img = frame.grab().toImage();
    int on = 0;
    for (int x = 0; x < 40; ++x) on += img.pixelColor(x, 0) == QColor(0xFF, 0x80, 0xFF);
    EXPECT_GE(on, 18);
    // Roughly half of the 40 top-row pixels are in the border colour when dotted.
    EXPECT_LE(on, 22);
    frame.setBorderStyle(DrawStyle::Solid);
    const QImage solid = frame.grab().toImage();
    // With a solid border, every pixel of the bottom row, y 19, is the border colour.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(solid.pixelColor(x, 19), QColor(0xFF, 0x80, 0xFF)) << x;
}
