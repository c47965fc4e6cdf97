// The drawing object on a page of its own resolution, as a printer page is drawn.
#include <plat/ui/page_surface.h>

#include "test_fonts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

using namespace plat::ui;

TEST(PageSurface, DrawsInTwipsAtThePagesResolution) {
    QImage page(900, 600, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811); // 300 dots per inch
    page.setDotsPerMeterY(11811);
    page.fill(Qt::white);
    QPainter painter(&page);
    PageSurface s(&painter);
    s.setScaleMode(ScaleMode::Twips);
    EXPECT_NEAR(s.scaleWidth(), 900 * 1440 / 300.0, 1);
    s.setFontName(testfonts::sans);
    s.setFontSize(24); // 100 pixels at 300 dots per inch
    EXPECT_DOUBLE_EQ(s.fontSize(), 24);
    EXPECT_NEAR(s.textHeight(QStringLiteral("A")), 100 * 1440 / 300.0, 1e-6);
    s.setCurrentX(480); // 100 pixels
    s.setCurrentY(240); // 50 pixels
    s.print(QStringLiteral("Q"));
    s.line(0, 2400, 4320, 2400); // 500 pixels down, 900 wide
    painter.end();
    EXPECT_EQ(testfonts::readSans(page, QPointF(100, 50 + 80), 100), 0x51);
    EXPECT_TRUE(testfonts::ink(page, QPointF(450, 500)));
    EXPECT_FALSE(testfonts::ink(page, QPointF(450, 520)));
}

// After the page's painter has ended, its device may already be gone: measuring must not read it.
TEST(PageSurface, MeasuresSafelyAfterThePainterEnded) {
    QPainter painter;
    PageSurface s(&painter);
    {
        auto page = std::make_unique<QImage>(300, 200, QImage::Format_RGB32);
        ASSERT_TRUE(painter.begin(page.get()));
        s.setFontName(testfonts::sans);
        s.setFontSize(12);
        EXPECT_GT(s.textWidth(QStringLiteral("W")), 0);
        painter.end();
    }
    EXPECT_GT(s.textWidth(QStringLiteral("W")), 0);
    EXPECT_GT(s.textHeight(QStringLiteral("W")), 0);
}
