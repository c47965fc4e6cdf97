// Selection, hover and the status texts: clicks (also in the margin and on remembered cells of
// the other row mode), arrow keys, names and keystrokes in the status bar, and the preview.
#include "window_fixture.h"

#include <plat/ui/label.h>

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

class Selection : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        resizeClient(1000, 500);
        useFont(testfonts::sans);
    }

    // A real pointer move over the grid to a place in grid units.
    void moveTo(double x, double y, Qt::MouseButtons buttons = Qt::NoButton) {
        // toPixels places the point inside the drawing area, so the contents rectangle's top-left
        // is added to reach the widget coordinates that the event needs.
        const QPointF px = w->picMap->toPixels(QPointF(x, y)) + QPointF(w->picMap->contentsRect().topLeft());
        // A move changes no button, so the changed button is NoButton while `buttons` can report
        // one as held.
        QMouseEvent e(QEvent::MouseMove, px, w->picMap->mapToGlobal(px), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w->picMap, &e);
    }
    void key(int qtKey) {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(w->picMap, &e);
    }
    // Inverts the 7-row layout of 32 codes a row from 32: frame (1,1) gives 32 + 1 + 32 = 65, and
    // (31,6) gives 32 + 31 + 192 = 255.
    int selectedCode() const { return 32 + int(frameAt(w->shp1).x()) + 32 * int(frameAt(w->shp1).y()); }
};

// The click at (1.7, 1.2) drops its fractions to cell (1,1), code 65.
TEST_F(Selection, AClickSelectsAndShowsTheCharacter) {
    w->picMap_MouseDown(1, 0, 1.7, 1.2);
    EXPECT_EQ(frameAt(w->shp1), QPointF(1, 1));
    EXPECT_EQ(w->mSelChar, "A");
    EXPECT_EQ(w->mPreviewChar, "A");
    EXPECT_EQ(w->mShownChar, "A");
    EXPECT_EQ(w->mSelKeystroke, "Keystroke: A (Alt+065)");
    EXPECT_EQ(panelText(4), "Keystroke: A (Alt+065)");
    EXPECT_EQ(w->rtbOrm.text(), "A");
    EXPECT_EQ(w->picPV->tag(), "A");

    // The preview draws it large in the grid's font.
    const QFont f = w->picPV->deviceFont();
    const QSizeF box(w->picPV->scaleWidth(), w->picPV->scaleHeight());
    const double tw = w->picPV->textWidth("A"), th = w->picPV->textHeight("A");
    // Mirrors the preview's placement: centred across with 0.075 added, lifted by a third of the
    // text height and 0.25 scale units; rounding to whole pixels and adding the ascent gives the
    // baseline that readSans reads from.
    const QPointF top = w->picPV->toPixels(QPointF(box.width() / 2 - tw / 2 + 0.075, box.height() / 2 - th / 3 - 0.25));
    const QPointF origin(std::lround(top.x()), std::lround(top.y()) + std::ceil(QFontMetricsF(f).ascent() - 1e-6));
    EXPECT_EQ(testfonts::readSans(w->picPV->image(), origin, f.pixelSize()), 65);
}

// Each case clamps to a cell of the current mode: 32.03 in the 7-row mode gives column 31, row 2,
// code 32 + 31 + 64 = 127; in the 14-row mode, 16 columns a row, (15,3) gives 32 + 15 + 48 = 95; y
// = 10 in the 7-row mode lands on row 6, and negative values on (0,0).
TEST_F(Selection, MarginClicksAndRememberedCellsLandInsideTheGrid) {
    const struct {
        uint8_t sevenRows;
        double x, y;
        QPointF frame;
        int code;
    } cases[] = {
        {1, 32.03, 2.5, {31, 2}, 127},                           // the right margin: the last column of the row
        {1, 32.04, 6.2, {31, 6}, 255}, {1, 4, 10, {4, 6}, 228},  // a 14-row cell in the 7-row mode
        {0, 16.01, 3.3, {15, 3}, 95},  {0, 20, 5, {15, 5}, 127}, // a 7-row cell in the 14-row mode
        {1, -2, -1, {0, 0}, 32},
    };
    for (const auto& c : cases) {
        w->mSevenRows = c.sevenRows;
        // The grid is rescaled after each mode change so the click is measured in that mode's
        // cells.
        w->SetGridScale();
        w->picMap_MouseDown(1, 0, c.x, c.y);
        EXPECT_EQ(frameAt(w->shp1), c.frame) << c.x << "," << c.y;
        EXPECT_EQ(w->mSelChar, w->CodeToChar(int16_t(c.code))) << c.x << "," << c.y;
    }
}

// With mDrawReady false, the frame moves to B but the selected character, panel 4 and rtbOrm keep
// A.
TEST_F(Selection, WhileLoadingAClickMovesOnlyTheFrame) {
    w->picMap_MouseDown(1, 0, 1, 1);
    w->mDrawReady = false;
    w->picMap_MouseDown(1, 0, 2, 1);
    EXPECT_EQ(frameAt(w->shp1), QPointF(2, 1));
    EXPECT_EQ(w->mSelChar, "A");
    EXPECT_EQ(panelText(4), "Keystroke: A (Alt+065)");
    EXPECT_EQ(w->rtbOrm.text(), "A");
}

// Left from 32 wraps to 255 and Right from 255 back to 32; each Down adds 32, so two give 96; the
// third Up from 32 wraps to the last cell (31,6), not to the same column.
TEST_F(Selection, ArrowKeysWalkAndWrap) {
    w->picMap_MouseDown(1, 0, 0, 0);
    key(Qt::Key_Left);
    EXPECT_EQ(selectedCode(), 255);
    // Code 255 has no plain key, so only its Alt code is shown; code 32 is shown as "Spacebar".
    EXPECT_EQ(panelText(4), "Keystroke: Alt+0255");
    EXPECT_EQ(w->rtbOrm.text(), QString(QChar(0xFF)));
    key(Qt::Key_Right);
    EXPECT_EQ(selectedCode(), 32);
    EXPECT_EQ(panelText(4), "Keystroke: Spacebar");
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(selectedCode(), 96);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(frameAt(w->shp1), QPointF(31, 6));
    // Any key shows the selection again, also one that moves nothing.
    w->picPV->cls();
    w->mSelKeystroke.clear();
    key(Qt::Key_A);
    EXPECT_EQ(frameAt(w->shp1), QPointF(31, 6));
    EXPECT_EQ(w->mSelKeystroke, "Keystroke: Alt+0255");
}

// Hover uses its own frame, shp2, and fills panels 3 and 2 with the same picture, apart from the
// selection's panel 4.
TEST_F(Selection, HoverShowsKeystrokeAndNameWithTheHoverSign) {
    moveTo(1.5, 1.5);
    EXPECT_TRUE(w->shp2->isVisible());
    EXPECT_TRUE(w->lblSP->isVisible());
    EXPECT_EQ(frameAt(w->shp2), QPointF(1, 1));
    EXPECT_EQ(w->mHoverCode, 65);
    EXPECT_EQ(w->mShownChar, "A");
    EXPECT_EQ(w->lblSP->caption(), "A");
    EXPECT_EQ(panelText(3), "Keystroke: A (Alt+065)");
    EXPECT_EQ(panelText(2), "Latin Capital Letter A;");
    EXPECT_EQ(panelPicture(2), panelPicture(3));

    // Row 3, column 0 is code 128; in the default mode it is named by code point 0x20AC, and after
    // mUnicode is set, by 0x80.
    moveTo(0.5, 3.5); // code 128
    EXPECT_EQ(panelText(3), "Keystroke: Alt+0128");
    EXPECT_EQ(panelText(2), w->mCharNames->FC(0x20AC));
    EXPECT_FALSE(panelText(2).isEmpty());
    w->mUnicode = 1;
    moveTo(0.6, 3.5);
    EXPECT_EQ(panelText(2), w->mCharNames->FC(0x80));
    EXPECT_NE(panelText(2), w->mCharNames->FC(0x20AC));
}

// B is selected and A hovered; a move over the status bar then hides the hover frame and label and
// empties panels 2 and 3 and the picture of panel 2.
TEST_F(Selection, LeavingTheGridClearsTheHover) {
    w->picMap_MouseDown(1, 0, 2, 1); // B selected
    moveTo(1.5, 1.5);
    w->stbOrms_MouseMove(0, 0, 10, 10);
    EXPECT_FALSE(w->shp2->isVisible());
    EXPECT_FALSE(w->lblSP->isVisible());
    EXPECT_EQ(panelText(3), "");
    EXPECT_EQ(panelText(2), "");
    EXPECT_TRUE(panelPicture(2).isNull());

    // Over the preview, panel 2 names the selected character with the selection sign.
    moveTo(1.5, 1.5);
    // Over the preview, the hover text of panel 3 stays empty while panel 2 takes the selection's
    // name and the picture of panel 4.
    w->picPV_MouseMove(0, 0, 10, 10);
    EXPECT_EQ(panelText(3), "");
    EXPECT_EQ(panelText(2), "Latin Capital Letter B;");
    EXPECT_EQ(panelPicture(2), panelPicture(4));
    EXPECT_EQ(panelText(4), "Keystroke: B (Alt+066)");
}

// A hover in the right margin clamps to column 31 as a click does.
TEST_F(Selection, HoverInTheMarginAndOutsideTheGrid) {
    moveTo(32.03, 2.5);
    EXPECT_EQ(frameAt(w->shp2), QPointF(31, 2));
    EXPECT_EQ(w->mHoverCode, 127);
    // Held outside the grid with a button, a row below the grid gives 32.
    w->picMap_MouseMove(2, 0, 3.5, 8.5);
    EXPECT_EQ(w->mHoverCode, 32);
    // The release ends the held button so the window is not left mid-drag.
    w->picMap_MouseUp(2, 0, 3.5, 8.5);
}

// With the symbol font the shown character is 0xF041 = 0xF000 + 65, yet keystroke and name still
// come from code 65.
TEST_F(Selection, SymbolFontCharactersAreNamedByTheirCode) {
    useFont(testfonts::symbol);
    moveTo(1.5, 1.5);
    EXPECT_EQ(w->mShownChar, QString(QChar(0xF041)));
    EXPECT_EQ(panelText(3), "Keystroke: A (Alt+065)");
    EXPECT_EQ(panelText(2), "Latin Capital Letter A;");
}

// The selection frame is 0xFF while the grid has focus and GrayText once the grid or the whole
// form loses it.
TEST_F(Selection, FrameColourFollowsTheFocus) {
    w->picMap_GotFocus();
    EXPECT_EQ(w->shp1->borderColor(), 0xFF);
    w->picMap_LostFocus();
    EXPECT_EQ(w->shp1->borderColor(), plat::ui::syscolor::ole(plat::ui::syscolor::GrayText));
    w->picMap_GotFocus();
    w->Form_LostFocus();
    EXPECT_EQ(w->shp1->borderColor(), plat::ui::syscolor::ole(plat::ui::syscolor::GrayText));
}

} // namespace
