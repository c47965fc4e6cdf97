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
        canvas.setMaskColor(0x0000FF); // red
    }
    EXPECT_EQ(canvas.image().pixelColor(0, 3), c.atLeft);
    const QRegion mask = canvas.surface()->mask();
    if (c.leftMasked) {
        EXPECT_FALSE(mask.contains(QPoint(0, 0)));
        EXPECT_TRUE(mask.contains(QPoint(3, 0)));
    } else {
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

TEST(DrawingControl, ThePictureComesBackUnderEveryClearAndTheMouseIconIsTheCursor) {
    setPixelsPerInch(96);
    Canvas canvas;
    canvas.surface()->resize(8, 6);
    canvas.setBackColor(0x00FF00);
    canvas.setPicture(halves());
    canvas.fillBox(0, 0, 105, 75, 0xFFFFFF);
    EXPECT_EQ(canvas.image().pixelColor(0, 0), QColor(Qt::white));
    canvas.cls();
    EXPECT_EQ(canvas.image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(canvas.image().pixelColor(3, 1), QColor(Qt::blue));
    EXPECT_EQ(canvas.image().pixelColor(5, 4), QColor(Qt::green));

    QImage arrow(32, 32, QImage::Format_ARGB32);
    arrow.fill(Qt::black);
    canvas.setMouseIcon(Picture::fromCursor(arrow, QPoint(13, 11)));
    EXPECT_EQ(canvas.surface()->cursor().hotSpot(), QPoint(13, 11));
    canvas.setMouseIcon(nullptr);
    EXPECT_EQ(canvas.surface()->cursor().shape(), Qt::ArrowCursor);
    setPixelsPerInch(0);
}

} // namespace
