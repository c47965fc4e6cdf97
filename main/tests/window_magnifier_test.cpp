// The magnifier: it covers the grid on a right-button press, shows the character with its
// neighbours at the ends of the code range, follows the pointer, and parks on release.
#include "window_fixture.h"

#include <plat/ui/window.h>

namespace {

class Magnifier : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        resizeClient(1000, 500);
        useFont(testfonts::sans);
    }

    // The magnifier's picture with every pixel that is not white made black, so that the faint
    // neighbours read like the black character.
    QImage inked() const {
        QImage img = w->picLrg->image().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) img.setPixel(x, y, qRgb(0, 0, 0));
        return img;
    }
    // Reads the code at a left edge x (pixels), the text vertically centred.
    int codeAt(const QImage& img, double left) const {
        const QFont f = w->picLrg->deviceFont();
        const QFontMetricsF m(f);
        const double th = std::ceil(m.ascent() - 1e-6) + std::ceil(m.descent() - 1e-6);
        const double top = std::lround(w->picLrg->scaleHeight() / 2 - th / 2);
        return testfonts::readSans(img, QPointF(std::lround(left), top + std::ceil(m.ascent() - 1e-6)), f.pixelSize());
    }
    double advance() const { return w->picLrg->textWidth("A"); }
    double width() const { return w->picLrg->scaleWidth(); }
    bool parked() const { return plat::ui::twipsRect(w->picLrg).left <= -19000; }

    void openAt(int column, int row) {
        w->picMap_MouseMove(0, 0, column + 0.5, row + 0.5);
        w->picMap_MouseDown(2, 0, column + 0.5, row + 0.5);
    }
};

TEST_F(Magnifier, CoversTheGridAndParksOnRelease) {
    EXPECT_TRUE(parked());
    openAt(1, 1);
    EXPECT_EQ(w->picLrg->geometry(), w->picMap->geometry());
    w->picMap_MouseUp(2, 0, 1.5, 1.5);
    EXPECT_TRUE(parked());
    openAt(1, 1);
    w->picLrg_MouseUp(2, 0, 1, 1);
    EXPECT_TRUE(parked());
    // The selection does not move.
    EXPECT_EQ(frameAt(w->shp1), QPointF(0, 0));
}

TEST_F(Magnifier, FontSizeByRowModeInTheGridsFontAndAttributes) {
    w->picMap->setFontBold(true);
    openAt(1, 1);
    EXPECT_EQ(w->picLrg->fontSize(), 96);
    EXPECT_EQ(w->picLrg->fontName(), testfonts::sans);
    EXPECT_TRUE(w->picLrg->fontBold());
    w->picMap_MouseUp(2, 0, 0, 0);
    w->mSevenRows = 0;
    w->SetGridScale();
    openAt(1, 1);
    EXPECT_EQ(w->picLrg->fontSize(), 144);
}

TEST_F(Magnifier, NeighboursAtTheEndsOfTheCodeRange) {
    openAt(1, 1); // 65: 64 at the left, 66 at the right
    QImage img = inked();
    EXPECT_EQ(codeAt(img, 0), 64);
    EXPECT_EQ(codeAt(img, width() / 2 - advance() / 2), 65);
    EXPECT_EQ(codeAt(img, width() - advance()), 66);
    w->picMap_MouseUp(2, 0, 0, 0);

    openAt(0, 0); // 32: nothing at the left, the blank in the middle, 33 at the right
    img = inked();
    EXPECT_EQ(codeAt(img, 0), 0);
    EXPECT_EQ(codeAt(img, width() - advance()), 33);
    w->picMap_MouseUp(2, 0, 0, 0);

    openAt(31, 6); // 255: 254 at the left, nothing at the right
    img = inked();
    EXPECT_EQ(codeAt(img, 0), 254);
    EXPECT_EQ(codeAt(img, width() / 2 - advance() / 2), 255);
    EXPECT_EQ(codeAt(img, width() - advance()), 0);
}

TEST_F(Magnifier, NeighboursAreFaintTheCharacterBlack) {
    openAt(1, 1);
    const QImage img = w->picLrg->image();
    bool grey = false, black = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (x < advance() && p == qRgb(0xE0, 0xE0, 0xE0)) grey = true;
            if (x < advance() && qGray(p) < 128)
                ADD_FAILURE() << "dark pixel in the left neighbour at " << x << "," << y;
            if (std::abs(x - width() / 2) < advance() / 4 && p == qRgb(0, 0, 0)) black = true;
        }
    EXPECT_TRUE(grey);
    EXPECT_TRUE(black);
}

TEST_F(Magnifier, TheFrameShowsOnlyUntilThePointerMoves) {
    auto magentaPixels = [&] {
        const QImage img = w->picLrg->image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == qRgb(255, 0, 255);
        return n;
    };
    openAt(1, 1);
    EXPECT_GT(magentaPixels(), 20);
    w->picMap_MouseMove(2, 0, 2.5, 1.5);
    EXPECT_EQ(magentaPixels(), 0);
    EXPECT_EQ(w->mHoverCode, 66);
    EXPECT_EQ(codeAt(inked(), width() / 2 - advance() / 2), 66);
    // Below the grid, the button still held, the magnifier shows code 32.
    w->picMap_MouseMove(2, 0, 2.5, 9);
    EXPECT_EQ(w->mHoverCode, 32);
}

} // namespace
