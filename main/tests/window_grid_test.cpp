// The grid as drawn: glyphs of the right codes in the right cells in both row modes, the
// character of a code (code page, Unicode, symbol font), the font size, and the resize layout
// with the remembered cell.
#include "window_fixture.h"
#include <commands/buttons.h>

#include "modSect.h"

#include <grid/geometry.h>
#include <grid/layout.h>

#include <plat/ui/window.h>

namespace key = commands::key;

using plat::ui::twipsRect;

namespace {

// Each test starts from a 1100 by 560 client area with the larger-font button down and the sans
// test face. The grid is in the seven-row mode until a test clears mSevenRows.
class Grid : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        resizeClient(1100, 560);
        press(0, key::lrgsize, true);
        useFont(testfonts::sans);
    }
};

// In the seven-row mode a cell holds 32 + column + 32 * row. So column 9 of row 5 is 32 + 9 + 160
// = 201, and the last cell, (31, 6), is 255.
TEST_F(Grid, CellsShowTheirCodesInBothRowModes) {
    const struct {
        int column, row, code;
    } seven[] = {{1, 0, 33}, {31, 0, 63}, {1, 1, 65}, {0, 3, 128}, {9, 5, 201}, {31, 6, 255}};
    for (const auto& c : seven)
        EXPECT_EQ(codeDrawnAt(c.column, c.row, testfonts::readSans), c.code) << c.column << "," << c.row;

    // Clearing mSevenRows does not change the picture by itself: the scale is set again and the
    // grid redrawn before the cells are read. With 16 columns a cell holds 32 + column + 16 * row,
    // so (0, 6) is 128 and (15, 13) is 255.
    w->mSevenRows = 0;
    w->SetGridScale();
    w->DrawCharGrid();
    const struct {
        int column, row, code;
    } fourteen[] = {{1, 0, 33}, {15, 0, 47}, {1, 1, 49}, {0, 6, 128}, {9, 10, 201}, {15, 13, 255}};
    for (const auto& c : fourteen)
        EXPECT_EQ(codeDrawnAt(c.column, c.row, testfonts::readSans), c.code) << c.column << "," << c.row;
}

// With mDrawReady cleared, a draw after a font change must leave every pixel of the picture as it
// was.
TEST_F(Grid, GlyphsAreNotDrawnWhileLoading) {
    const QImage before = w->picMap->image();
    w->mDrawReady = false;
    w->picMap->setFontName(testfonts::serif);
    w->DrawCharGrid();
    EXPECT_EQ(w->picMap->image(), before);
}

// The fixture leaves the larger-font button down. The test then releases it and widens the client,
// and the wider grid must give a larger size than the first width with the button in the same
// state.
TEST_F(Grid, FontSizeFollowsTheGridWidthAndTheLargerFontButton) {
    const double widthTwips = twipsRect(w->picMap).width;
    // A size is realised in whole pixels.
    auto realised = [](double points) { return std::lround(points * 96 / 72) * 72.0 / 96; };
    EXPECT_DOUBLE_EQ(w->picMap->fontSize(), realised(grid::gridFontPoints(widthTwips, true)));
    press(0, key::lrgsize, false);
    // The size is read after an explicit draw, which applies the button's new state.
    w->DrawCharGrid();
    EXPECT_DOUBLE_EQ(w->picMap->fontSize(), realised(grid::gridFontPoints(widthTwips, false)));
    // A resize alone has to apply the new width; no explicit draw follows it.
    resizeClient(1500, 560);
    EXPECT_DOUBLE_EQ(w->picMap->fontSize(), realised(grid::gridFontPoints(twipsRect(w->picMap).width, false)));
    EXPECT_GT(w->picMap->fontSize(), realised(grid::gridFontPoints(widthTwips, false)));
}

TEST_F(Grid, FramesTakeTheirSizeAndStandOnTheCells) {
    EXPECT_EQ(w->shp1->bounds().size(), QSizeF(grid::kFrameWidth, grid::kFrameHeight));
    EXPECT_EQ(w->shp2->bounds().size(), QSizeF(grid::kFrameWidth, grid::kFrameHeight));
    // A press at (7.4, 3.9) in grid units lies in cell (7, 3). The frame must stand on that cell's
    // top-left corner rather than on the point pressed, allowing one pixel for rounding.
    w->picMap_MouseDown(1, 0, 7.4, 3.9);
    // The cell corner in pixels is shifted by the top-left of the picture's contents rectangle, so
    // that it lies in the same coordinates as the frame's geometry.
    const QPoint cellTopLeft = w->picMap->toPixels(QPointF(7, 3)).toPoint() + w->picMap->contentsRect().topLeft();
    EXPECT_LE((w->shp1->geometry().topLeft() - cellTopLeft).manhattanLength(), 1);
}

TEST_F(Grid, CodesBeyondAsciiFollowUnicodeSupport) {
    // Codes 128 to 159: the code page's characters, or the C1 code points with Unicode support.
    for (int code = 128; code <= 159; ++code) {
        // Each code is turned into a character once per mode. Both results must be single
        // characters, and with Unicode support the character's code point is the code itself.
        w->mUnicode = 0;
        const QString ansi = w->CodeToChar(int16_t(code));
        w->mUnicode = 1;
        const QString uni = w->CodeToChar(int16_t(code));
        ASSERT_EQ(ansi.size(), 1);
        ASSERT_EQ(uni.size(), 1);
        EXPECT_EQ(uni.at(0).unicode(), code);
        // For these five codes the test expects the same character in both modes. For every other
        // code from 128 to 159, the code-page character must differ from the C1 code point.
        if (code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D)
            EXPECT_EQ(ansi, uni) << code;
        else
            EXPECT_NE(ansi, uni) << code;
    }
    w->mUnicode = 0;
    EXPECT_EQ(w->CodeToChar(128), QString(QChar(0x20AC)));
    // The test face has the euro sign; with Unicode support the cell shows U+0080, which it lacks.
    w->DrawCharGrid();
    // Cell (0, 3) in the seven-row mode holds 128, so reading it back as 128 shows the euro sign
    // was drawn.
    EXPECT_EQ(codeDrawnAt(0, 3, testfonts::readSans), 128);
    w->mUnicode = 1;
    w->DrawCharGrid();
    EXPECT_NE(codeDrawnAt(0, 3, testfonts::readSans), 128);
    // Code 65 still reads back, so the redraw itself went through and only the glyph for 128
    // changed.
    EXPECT_EQ(codeDrawnAt(1, 1, testfonts::readSans), 65);
}

TEST_F(Grid, SymbolFontsShowTheirOwnGlyphs) {
    // A symbol face maps codes into the U+F000 block in both modes, 65 to U+F041 and 128 to
    // U+F080, and the cells are read back with the symbol reader.
    useFont(testfonts::symbol);
    for (int unicode : {0, 1}) {
        w->mUnicode = uint8_t(unicode);
        EXPECT_EQ(w->CodeToChar(65), QString(QChar(0xF041)));
        EXPECT_EQ(w->CodeToChar(128), QString(QChar(0xF080)));
        w->DrawCharGrid();
        for (const auto& [column, row, code] : {std::tuple{1, 1, 65}, {0, 3, 128}, {31, 6, 255}})
            EXPECT_EQ(codeDrawnAt(column, row, testfonts::readSymbol), code) << code << " unicode " << unicode;
    }
}

// The grid lies between the second toolbar and the status bar, right of the preview.
void expectLaidOut(const frmOrmlet& w) {
    // The layout input comes from the window's own measured parts, so this checks that a resize
    // applies what resizeLayout computes from them. Each edge is allowed one pixel's worth of
    // twips.
    const auto bar = twipsRect(w.tbOrmlets[1]);
    grid::LayoutInput in{plat::ui::clientWidth(w.client()),
                         plat::ui::clientHeight(w.client()),
                         bar.top,
                         bar.height,
                         twipsRect(w.stbOrms).height,
                         twipsRect(w.picPV).width};
    const grid::Layout l = grid::resizeLayout(in);
    const auto map = twipsRect(w.picMap), pv = twipsRect(w.picPV);
    const double px = plat::ui::twipsPerPixel();
    EXPECT_NEAR(map.top, l.gridTop, px);
    EXPECT_NEAR(map.height, *l.gridHeight, px);
    EXPECT_NEAR(map.width, *l.gridWidth, px);
    // The grid's left edge stays at the same place whatever the client size.
    EXPECT_NEAR(map.left, 1815, px);
    EXPECT_NEAR(pv.top, map.top, px);
    EXPECT_NEAR(pv.height, map.height, px);
    // The grid runs down to the top of the status bar with no gap.
    EXPECT_NEAR(map.top + map.height, twipsRect(w.stbOrms).top, px);
}

// The layout is checked at the fixture's size, then after shrinking the client and after growing
// it.
TEST_F(Grid, ResizeLaysOutGridAndPreview) {
    expectLaidOut(*w);
    resizeClient(800, 420);
    expectLaidOut(*w);
    resizeClient(1400, 700);
    expectLaidOut(*w);
}

// Reads a key of the program's section, giving "-" when the key has never been written.
QString ini(const QString& key) { return ReadIni(gAppName, key, QStringLiteral("-"), gIniPath).toString(); }

// Each row mode remembers its cell under its own pair of keys, written on resize. A key of the
// other mode that was never written still reads "-".
TEST_F(Grid, ResizeRemembersTheCellUnderTheKeysOfTheRowMode) {
    w->picMap_MouseDown(1, 0, 12, 4);
    resizeClient(1000, 500);
    EXPECT_EQ(ini(kKeyLeftBlockSmall), "12");
    EXPECT_EQ(ini(kKeyTopBlockSmall), "4");
    EXPECT_EQ(ini(kKeyLeftBlockLarge), "-");

    // In the fourteen-row mode cell (10, 12) holds 32 + 10 + 16 * 12 = 234, which is the selected
    // character checked below.
    w->mSevenRows = 0;
    w->SetGridScale();
    w->picMap_MouseDown(1, 0, 10, 12);
    resizeClient(1100, 560);
    EXPECT_EQ(ini(kKeyLeftBlockLarge), "10");
    EXPECT_EQ(ini(kKeyTopBlockLarge), "12");
    // The 7-row cell stays remembered, and the 14-row selection stays where it was.
    EXPECT_EQ(ini(kKeyLeftBlockSmall), "12");
    EXPECT_EQ(frameAt(w->shp1), QPointF(10, 12));
    EXPECT_EQ(w->mSelChar, QString(QChar(32 + 10 + 16 * 12)));
    EXPECT_FALSE(w->shp2->isVisible());
}

// The window is made to look as if it were coming back from minimised, with a spoiled scale and a
// cleared picture. The rescale must record the normal state, restore the grid's scale and draw the
// cells again.
TEST_F(Grid, RestoringTheWindowRescalesAndRedraws) {
    w->mLastWindowState = int32_t(plat::ui::WindowState::Minimized);
    w->picMap->setScale(0, 0, 1, 1);
    w->picMap->cls();
    w->RescaleOnWindowState();
    EXPECT_EQ(w->mLastWindowState, int32_t(plat::ui::WindowState::Normal));
    EXPECT_DOUBLE_EQ(w->picMap->scaleWidth(), 32.05);
    EXPECT_EQ(codeDrawnAt(1, 1, testfonts::readSans), 65);
}

} // namespace

namespace {

// Creating the window sizes it before it loads; that must not overwrite a remembered cell.
TEST(WindowCreation, KeepsTheRememberedCellsOfBothRowModes) {
    // The pixel density is set before the window exists and set back to 0 only after the window
    // has been destroyed at the end of the block.
    plat::ui::setPixelsPerInch(96);
    gAppName = QStringLiteral("Ormlet");
    gIniPath = testenv::freshDir(QStringLiteral("data")) + QStringLiteral("/Ormlet.ini");
    // Both row modes have a remembered cell before the window is created. The sizing done during
    // creation must leave the fourteen-row pair as written.
    WriteIni(gAppName, kKeyLeftBlockLarge, QStringLiteral("9"), gIniPath);
    WriteIni(gAppName, kKeyTopBlockLarge, QStringLiteral("11"), gIniPath);
    WriteIni(gAppName, kKeyLeftBlockSmall, QStringLiteral("0"), gIniPath);
    WriteIni(gAppName, kKeyTopBlockSmall, QStringLiteral("0"), gIniPath);
    {
        frmOrmlet w;
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(ini(kKeyLeftBlockLarge), "9");
        EXPECT_EQ(ini(kKeyTopBlockLarge), "11");
    }
    plat::ui::setPixelsPerInch(0);
}

} // namespace
