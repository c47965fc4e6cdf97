/*
 * Tests a DrawingControl's surface: how back style and a mask picture decide what shows and which
 * pixels are cut out. Drawing calls on a surface with a zero width or height must paint nothing
 * and log no Qt warning. cls must repaint the picture over the back color, and the mouse icon must
 * become the surface cursor. Each test sets 96 pixels per inch first and calls setPixelsPerInch(0)
 * before it returns.
 */
#include <plat/ui/drawing_control.h>
#include <plat/ui/picture.h>
#include <plat/ui/units.h>

#include <gtest/gtest.h>

namespace {

using namespace plat::ui;

class Canvas : public DrawingControl {};

// A 4 x 2 picture: its left half red, its right half blue.
PictureRef halves() {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Columns 0 and 1 of both rows are red; columns 2 and 3 keep the blue fill.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) image.setPixelColor(x, y, Qt::red);
    return Picture::fromImage(image);
}

struct BackCase {
    const char* what;
    BackStyle style;
    bool maskPicture;
    QColor atLeft;   // what the surface shows at (0, 3), below the picture
    bool leftMasked; // (0, 0) is cut out of the surface
};

class Backgrounds : public ::testing::TestWithParam<BackCase> {};

TEST_P(Backgrounds, BackStyleAndMaskShapeWhatShows) {
    const BackCase& c = GetParam();
    setPixelsPerInch(96);
    Canvas canvas;
    canvas.surface()->resize(8, 6);
    canvas.setBackColor(0x00FF00); // green
    canvas.setBackStyle(c.style);
    if (c.maskPicture) {
        canvas.setMaskPicture(halves());
        // The mask picture's red half matches the mask color, so a transparent surface loses (0,
        // 0) from its mask region while (3, 0), in the blue half, stays in it.
        canvas.setMaskColor(0x0000FF); // red
    }
    // Row 3 lies below the 2-row picture, so it shows the back color when opaque and transparent
    // otherwise.
    EXPECT_EQ(canvas.image().pixelColor(0, 3), c.atLeft);
    const QRegion mask = canvas.surface()->mask();
    if (c.leftMasked) {
        EXPECT_FALSE(mask.contains(QPoint(0, 0)));
        EXPECT_TRUE(mask.contains(QPoint(3, 0)));
    } else {
        // An opaque style ignores the mask picture, and without a mask no region is set at all.
        EXPECT_TRUE(mask.isEmpty());
    }
    setPixelsPerInch(0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Backgrounds,
    ::testing::Values(BackCase{"opaque", BackStyle::Opaque, false, QColor(Qt::green), false},
                      BackCase{"opaque_ignores_mask", BackStyle::Opaque, true, QColor(Qt::green), false},
                      BackCase{"transparent", BackStyle::Transparent, false, QColor(Qt::transparent), false},
                      BackCase{"transparent_masked", BackStyle::Transparent, true, QColor(Qt::transparent), true}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.what); });

// Filled by recordWarning while it is the installed handler; other message types are dropped.
std::vector<QString> warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) warnings.push_back(text);
}

// A surface without area (an auto-sized control with no caption) takes clears, text, lines and
// pictures without painting on nothing, and draws again once it has a size.
TEST(DrawingControl, ASurfaceWithoutAreaDrawsNothingAndWarnsNothing) {
    setPixelsPerInch(96);
    Canvas canvas;
    canvas.setBackColor(0x00FF00);
    canvas.setPicture(halves());
    warnings.clear();
    // The previous handler is put back after the loop so later tests log as before.
    const QtMessageHandler before = qInstallMessageHandler(recordWarning);
    for (QSize size : {QSize(0, 6), QSize(8, 0), QSize(0, 0)}) {
        canvas.surface()->resize(size);
        canvas.cls();
        canvas.print(QStringLiteral("text"));
        canvas.fillBox(0, 0, 105, 75, 0xFFFFFF);
        canvas.paintPicture(*halves(), 0, 0);
        // Every drawing call is skipped while either side is zero, so the image stays null.
        EXPECT_TRUE(canvas.image().isNull()) << size.width() << "x" << size.height();
    }
    qInstallMessageHandler(before);
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? std::string() : warnings.front().toStdString());
    canvas.surface()->resize(8, 6);
    canvas.cls();
    // Once sized, cls brings back the picture at the top left and the green back color around it,
    // seen at (5, 4).
    EXPECT_EQ(canvas.image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(canvas.image().pixelColor(5, 4), QColor(Qt::green));
    setPixelsPerInch(0);
}

TEST(DrawingControl, ThePictureComesBackUnderEveryClearAndTheMouseIconIsTheCursor) {
    setPixelsPerInch(96);
    Canvas canvas;
    canvas.surface()->resize(8, 6);
    canvas.setBackColor(0x00FF00);
    canvas.setPicture(halves());
    // The white box covers (0, 0); cls then paints the picture over it again, red at (0, 0) and
    // blue at (3, 1).
    canvas.fillBox(0, 0, 105, 75, 0xFFFFFF);
    EXPECT_EQ(canvas.image().pixelColor(0, 0), QColor(Qt::white));
    canvas.cls();
    EXPECT_EQ(canvas.image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(canvas.image().pixelColor(3, 1), QColor(Qt::blue));
    EXPECT_EQ(canvas.image().pixelColor(5, 4), QColor(Qt::green));

    QImage arrow(32, 32, QImage::Format_ARGB32);
    arrow.fill(Qt::black);
    // The cursor picture's hot spot (13, 11) carries over to the surface cursor, and clearing the
    // icon gives back the arrow.
    canvas.setMouseIcon(Picture::fromCursor(arrow, QPoint(13, 11)));
    EXPECT_EQ(canvas.surface()->cursor().hotSpot(), QPoint(13, 11));
    canvas.setMouseIcon(nullptr);
    EXPECT_EQ(canvas.surface()->cursor().shape(), Qt::ArrowCursor);
    setPixelsPerInch(0);
}

} // namespace
