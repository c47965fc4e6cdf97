// Dragging from the real window, played through the kit's scripted drag engine: where the
// selected character can be dropped, when the window closes after a drop, the glyph cursor, and
// the holding box as a drop target and a drag source.
#include "window_fixture.h"
#include <commands/buttons.h>

#include <plat/ui/colors.h>
#include <plat/ui/combobox.h>
#include <plat/ui/fakes.h>
#include <plat/ui/input.h>
#include <plat/ui/resources.h>
#include <plat/ui/textbox.h>

#include <QMimeData>
#include <QPainter>

namespace key = commands::key;

using namespace plat::ui;
using Step = FakeDragEngine::Step;

namespace {

// Fixture for the drag tests: every test starts with the sans test face on the grid and 'A'
// selected. Tests fill the script of the engine member before starting a drag and read its
// recorded fields afterwards.
class WindowDrag : public WindowTest {
protected:
    void SetUp() override {
        // The base setup has to run first, because it creates w and both steps below act on it.
        WindowTest::SetUp();
        useFont(testfonts::sans);
        select('A');
    }

    // Turns a character code into the grid cell that shows it, counting from code 32. For 'A' (65)
    // the offset is 33: with 16 columns that is column 1, row 2, and with 32 columns (mSevenRows)
    // it is column 1, row 1.
    void select(int code) {
        const int columns = w->mSevenRows ? 32 : 16;
        w->picMap_MouseDown(1, 0, (code - 32) % columns, (code - 32) / columns);
    }
    // The left button held on the selected cell moves: the drag starts at once.
    void dragSelected() {
        // Half a pixel inside the top-left corner of the selection frame shp1, so the move lands
        // inside the selected cell rather than on its edge.
        const QPointF at = w->shp1->bounds().topLeft() + QPointF(0.5, 0.5);
        w->picMap_MouseMove(button::Left, 0, at.x(), at.y());
    }
    // Background of the holding box, read to see whether drag feedback has recoloured it.
    OleColor holdingBack() const { return backColor(w->txtHpen); }

    // Holds script, runs, frames, lastAllowed and the last offered text and rich text, which the
    // tests check after each drag.
    FakeDragEngine engine;
};

// The glyph cursor's picture over a white ground.
QImage onWhite(const QCursor& cursor) {
    // RGB32 has no alpha, so drawing the cursor over the white fill turns its transparent pixels
    // white, giving the glyph readers an opaque picture.
    QImage img(cursor.pixmap().size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).drawPixmap(0, 0, cursor.pixmap());
    return img;
}

} // namespace

// Each case scripts where the drag goes and whether the close-on-drop button is pressed. The
// window closes only when the drop lands outside the window with the option on and the target
// accepts. A drop on any part of the window, a cancel, or an outside target answering effect::None
// leaves it open.
TEST_F(WindowDrag, WhereTheCharacterIsDroppedDecidesWhetherTheWindowCloses) {
    struct Case {
        const char* what;
        std::vector<Step> script;
        bool closeOnDrop;
        bool closes;
        QString holding;
    };
    // The grid appears twice in one case, the second time at another point inside it, so moving
    // within the grid is also covered.
    QWidget* grid = w->picMap;
    const Case cases[] = {
        {"into another program", {FakeDragEngine::outside(), FakeDragEngine::drop()}, true, true, ""},
        {"into another program, option off", {FakeDragEngine::outside(), FakeDragEngine::drop()}, false, false, ""},
        {"over the grid, then into another program",
         {FakeDragEngine::over(grid), FakeDragEngine::over(grid, {40, 10}), FakeDragEngine::outside(),
          FakeDragEngine::drop()},
         true,
         true,
         ""},
        {"over the holding box, then into another program",
         {FakeDragEngine::over(w->txtHpen), FakeDragEngine::outside(), FakeDragEngine::drop()},
         true,
         true,
         ""},
        {"back onto the grid", {FakeDragEngine::over(grid), FakeDragEngine::drop()}, true, false, ""},
        {"onto the holding box", {FakeDragEngine::over(w->txtHpen), FakeDragEngine::drop()}, true, false, "A"},
        {"onto the preview, which refuses", {FakeDragEngine::over(w->picPV), FakeDragEngine::drop()}, true, false, ""},
        {"onto a font list", {FakeDragEngine::over(w->cboOrmFonts[0]), FakeDragEngine::drop()}, true, false, ""},
        {"onto the size list", {FakeDragEngine::over(w->cboSz), FakeDragEngine::drop()}, true, false, ""},
        {"onto a toolbar", {FakeDragEngine::over(w->tbOrmlets[1]), FakeDragEngine::drop()}, true, false, ""},
        {"onto the status bar", {FakeDragEngine::over(w->stbOrms), FakeDragEngine::drop()}, true, false, ""},
        {"given up", {FakeDragEngine::outside(), FakeDragEngine::cancel()}, true, false, ""},
        {"another program that takes nothing",
         {FakeDragEngine::outside(effect::None), FakeDragEngine::drop()},
         true,
         false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shown again each round, because the previous case may have closed the window. The
        // holding box is emptied so the text check sees only this drag.
        w->show();
        settle();
        w->txtHpen->clear();
        press(0, key::clsdrag, c.closeOnDrop);
        engine.script = c.script;
        // The run count is taken before the drag, so the check below proves that dragSelected
        // started exactly one drag.
        const int runs = engine.runs;
        dragSelected();
        EXPECT_EQ(engine.runs, runs + 1);
        EXPECT_EQ(!w->isVisible(), c.closes);
        EXPECT_EQ(w->txtHpen->text(), c.holding);
        // The drag offers the character as plain text and rich text, for a copy only.
        EXPECT_EQ(engine.lastAllowed, effect::Copy);
        EXPECT_TRUE(engine.lastHadText);
        EXPECT_EQ(engine.lastText, "A");
        EXPECT_TRUE(engine.lastHadRtf);
        EXPECT_EQ(engine.lastRtf, w->rtbOrm.rtf());
        // Every drag leaves the flags and the pointer as it found them.
        EXPECT_EQ(w->mDropInside, 0);
        EXPECT_EQ(w->mDragCursorBuilt, 0);
        EXPECT_FALSE(w->rtbOrmDrag->hasEffectCursor(effect::Copy));
        EXPECT_FALSE(w->shp2->isVisible());
    }
}

TEST_F(WindowDrag, GlyphCursorWhileATargetTakesACopy) {
    // Outside, preview, grid, then cancel. The size check below shows that the cancel step records
    // no frame, so three frames remain.
    engine.script = {FakeDragEngine::outside(), FakeDragEngine::over(w->picPV), FakeDragEngine::over(w->picMap),
                     FakeDragEngine::cancel()};
    dragSelected();
    ASSERT_EQ(engine.frames.size(), 3u);
    const QCursor glyph = engine.frames[0].cursor;
    EXPECT_FALSE(engine.frames[0].defaultCursor);
    // The glyph cursor is a 32×32 pixmap with its hot spot at (7, 7).
    EXPECT_EQ(glyph.hotSpot(), QPoint(7, 7));
    EXPECT_EQ(glyph.pixmap().size(), QSize(32, 32));
    // Over a surface that refuses, the system's no-drop pointer.
    EXPECT_TRUE(engine.frames[1].defaultCursor);
    EXPECT_EQ(engine.frames[1].effect, effect::None);
    // The grid takes a copy too; the cursor is the one built for this drag.
    EXPECT_FALSE(engine.frames[2].defaultCursor);
    // Equal cache keys mean that frame 2 shows the very pixmap of frame 0, not a new one built for
    // the grid.
    EXPECT_EQ(engine.frames[2].cursor.pixmap().cacheKey(), glyph.pixmap().cacheKey());
}

// The cursor shows the glyph of the shown character in the grid's font, black; the arrow mark
// at the top right, its outline black and its inside white; transparent elsewhere.
TEST_F(WindowDrag, GlyphCursorMasksShowTheCharacterInTheGridsFont) {
    struct Case {
        QString font;
        int code;
        // reader takes a picture, a baseline origin and a pixel size, and returns the code whose
        // glyph it recognises there.
        int (*reader)(const QImage&, QPointF, double);
        int shows;
    };
    const Case cases[] = {
        {testfonts::sans, 'A', testfonts::readSans, 0x41},
        {testfonts::sans, 0xE9, testfonts::readSans, 0xE9},
        {testfonts::serif, 'q', testfonts::readSerif, 'q'},
        {testfonts::symbol, 0xE0, testfonts::readSymbol, 0xE0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        useFont(c.font);
        select(c.code);
        // Outside then cancel leaves exactly one frame, the glyph cursor over an accepting target.
        engine.script = {FakeDragEngine::outside(), FakeDragEngine::cancel()};
        dragSelected();
        ASSERT_EQ(engine.frames.size(), 1u);
        const QCursor cursor = engine.frames[0].cursor;
        const QImage seen = onWhite(cursor);
        // The font is taken from picAnd. Its family has to follow the face chosen for the grid, or
        // the reader below would look for the wrong shapes.
        const QFont f = w->picAnd->deviceFont();
        EXPECT_EQ(f.family(), c.font);
        // Baseline at the ascent rounded up. The 1e-6 stops float noise from adding a pixel: an
        // ascent of 13.0000001 gives ceil(12.9999991) = 13, not 14.
        const QPointF origin(0, std::ceil(QFontMetricsF(f).ascent() - 1e-6));
        EXPECT_EQ(c.reader(seen, origin, f.pixelSize()), c.shows);

        // Converted to ARGB32 so that qAlpha reads each pixel's transparency directly.
        const QImage img = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        // Scans rows 0 to 12 and columns 16 to 31, the arrow mark's area. At least one opaque
        // white pixel and one opaque black pixel must be there.
        int white = 0, black = 0;
        for (int y = 0; y <= 12; ++y)
            for (int x = 16; x < 32; ++x) {
                const QRgb p = img.pixel(x, y);
                if (qAlpha(p) == 255 && qGray(p) == 255) ++white;
                if (qAlpha(p) == 255 && qGray(p) == 0) ++black;
            }
        EXPECT_GT(white, 0);
        EXPECT_GT(black, 0);
        // Points away from both the glyph and the arrow mark must be fully transparent.
        for (QPoint corner : {QPoint(31, 31), QPoint(0, 31), QPoint(15, 0), QPoint(31, 20)})
            EXPECT_EQ(qAlpha(img.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
}

// Another drag source drops onto the holding box while "2" is selected in "123", so the dropped
// text replaces it: "xy" gives "1xy3". Plain text wins when rich text is also offered. Rich text
// alone gives its text, with the \'e9 escape becoming é. Data with neither leaves "123".
TEST_F(WindowDrag, HoldingBoxTakesTextAndTheTextOfRichText) {
    struct Case {
        const char* what;
        QString text;
        QByteArray rtf;
        QByteArray other;
        QString after;
    };
    const Case cases[] = {
        {"plain text", "xy", {}, {}, "1xy3"},
        {"plain text and rich text", "xy", "{\\rtf1 {\\b rich}\\par}", {}, "1xy3"},
        {"rich text alone",
         {},
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\b rich} t\\'e9xt\\par}",
         {},
         QStringLiteral("1rich t\u00E9xt3")},
        {"neither", {}, {}, "\x89PNG", "123"},
    };
    // The other source starts its drags from picPV, so the window is the target here, not the
    // source.
    DragSource other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->txtHpen->setText("123");
        w->txtHpen->setSelStart(1);
        w->txtHpen->setSelLength(1);
        std::vector<OleColor> during;
        // Records the box background at each feedback call. The two over steps give two entries.
        QObject::connect(&other, &DragSource::feedback, w.get(), [&](int, bool&) { during.push_back(holdingBack()); });
        engine.script = {FakeDragEngine::over(w->txtHpen), FakeDragEngine::over(w->txtHpen), FakeDragEngine::drop()};
        other.drag(w->picPV, [&](DragData& data) {
            if (!c.text.isNull()) data.setText(c.text);
            if (!c.rtf.isNull()) data.setRtf(c.rtf);
            if (!c.other.isNull()) data.mime()->setData(QStringLiteral("image/png"), c.other);
        });
        // Disconnected each round. The lambda captures during by reference, and during goes out of
        // scope at the end of the iteration. Otherwise entries would also pile up across cases.
        other.disconnect(w.get());
        EXPECT_EQ(w->txtHpen->text(), c.after);
        // Tooltip colours while the drag is over the box; its own colours again after the drop.
        EXPECT_EQ(during, (std::vector<OleColor>{syscolor::ole(syscolor::InfoBackground),
                                                 syscolor::ole(syscolor::InfoBackground)}));
        // After the drop the box is back to Window on WindowText.
        EXPECT_EQ(holdingBack(), syscolor::ole(syscolor::Window));
        EXPECT_EQ(foreColor(w->txtHpen), syscolor::ole(syscolor::WindowText));
    }
    // Leaving the box gives it its colours back too.
    engine.script = {FakeDragEngine::over(w->txtHpen), FakeDragEngine::outside(), FakeDragEngine::cancel()};
    other.drag(w->picPV, [](DragData& data) { data.setText("z"); });
    EXPECT_EQ(holdingBack(), syscolor::ole(syscolor::Window));
    EXPECT_EQ(w->txtHpen->text(), "123");
}

// Drags "b" out of "abc", offering copy and move. The last outside step accepts Move, so
// dragSelection returns Move and the box deletes the moved text. Frames 0 and 2, over accepting
// targets, both show the loaded resource cursor, even the one accepting a copy. The frame over the
// refusing preview shows the default cursor.
TEST_F(WindowDrag, HoldingBoxTextDragsOutWithTheMovePointer) {
    w->txtHpen->setText("abc");
    w->txtHpen->setSelStart(1);
    w->txtHpen->setSelLength(1);
    engine.script = {FakeDragEngine::outside(effect::Copy), FakeDragEngine::over(w->picPV),
                     FakeDragEngine::outside(effect::Move), FakeDragEngine::drop()};
    EXPECT_EQ(w->txtHpen->dragSelection(), effect::Move);
    EXPECT_EQ(engine.lastAllowed, effect::Copy | effect::Move);
    EXPECT_EQ(engine.lastText, "b");
    ASSERT_EQ(engine.frames.size(), 3u);
    const QCursor pointer = resourceCursor(QStringLiteral("Ormlet"), 101);
    for (size_t i : {size_t(0), size_t(2)}) {
        EXPECT_FALSE(engine.frames[i].defaultCursor) << i;
        EXPECT_EQ(engine.frames[i].cursor.hotSpot(), pointer.hotSpot()) << i;
        EXPECT_EQ(engine.frames[i].cursor.pixmap().toImage(), pointer.pixmap().toImage()) << i;
    }
    EXPECT_TRUE(engine.frames[1].defaultCursor);
    // Moved out: the text has left the box.
    EXPECT_EQ(w->txtHpen->text(), "ac");
    // No effect cursors stay set on txtHpenDrag once the drag ends, and the box's colours are its
    // own again.
    EXPECT_FALSE(w->txtHpenDrag->hasEffectCursor(effect::Copy));
    EXPECT_FALSE(w->txtHpenDrag->hasEffectCursor(effect::Move));
    EXPECT_EQ(holdingBack(), syscolor::ole(syscolor::Window));
}

// Text dragged with Shift (a move) onto the box's own selection stays where it is.
TEST_F(WindowDrag, HoldingBoxTextMovedOntoItselfIsKept) {
    w->txtHpen->setText("abc");
    w->txtHpen->setSelStart(1);
    w->txtHpen->setSelLength(1);
    Step onBox = FakeDragEngine::over(w->txtHpen);
    // Shift on the step over the box makes that step a move. The drop then lands on the very
    // selection being moved, and the text is unchanged.
    onBox.shift = shiftkey::Shift;
    engine.script = {onBox, FakeDragEngine::drop()};
    w->txtHpen->dragSelection();
    EXPECT_EQ(w->txtHpen->text(), "abc");
}
