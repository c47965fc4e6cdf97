// Selection, hover, preview and status texts: the grid's pointer, key and focus handlers, and the
// handlers that notice the pointer leaving the grid.
#include "frmOrmlet.h"

#include "failsafe.h"

#include <grid/characters.h>
#include <grid/geometry.h>
#include <grid/magnifier.h>
#include <grid/navigation.h>

#include <plat/ui/input.h>
#include <plat/ui/label.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/shape.h>
#include <plat/ui/statusbar.h>

using namespace plat::ui;
using failsafe::run;

namespace {
// The selection frame's border while the grid has focus; without focus it takes the system
// grey-text colour.
constexpr OleColor kSelectionFocused = 0xFF;
const OleColor kSelectionUnfocused = syscolor::ole(syscolor::GrayText);

// The code of the cell at the frame's top-left corner, read in grid units for the row mode.
int frameCodeOf(const Shape* frame, uint8_t sevenRows) {
    return grid::frameCode(frame->bounds().left(), frame->bounds().top(), sevenRows);
}

void placeFrame(Shape* frame, grid::Cell cell) { frame->setPos(cell.column, cell.row); }
} // namespace

// The selected character is kept in three fields, and its keystroke text goes to panel 4. It is
// printed centred in the preview, copied to the rich text box and kept as the preview's tag, which
// picPV_MouseMove names later.
void frmOrmlet::ShowSelectedChar() {
    if (!mDrawReady) return;
    run([&] { picPV->cls(); });
    const int code = frameCodeOf(shp1, mSevenRows);
    run([&] {
        const QString ch = CodeToChar(int16_t(code));
        mShownChar = ch;
        mSelChar = ch;
        mPreviewChar = ch;
    });
    run([&] {
        mSelKeystroke = grid::keystrokeText(code, mUnicode != 0);
        stbOrms->panel(4)->setText(mSelKeystroke);
    });
    run([&] {
        const QSizeF text(picPV->textWidth(mPreviewChar), picPV->textHeight(mPreviewChar));
        // The place is worked out from the text's measured size before printing, since print
        // starts at CurrentX and CurrentY.
        const QPointF at = grid::previewPlace({picPV->scaleWidth(), picPV->scaleHeight()}, text);
        picPV->setCurrentX(at.x());
        picPV->setCurrentY(at.y());
    });
    run([&] { rtbOrm.setText(mPreviewChar); });
    run([&] { picPV->setTag(mPreviewChar); });
    run([&] { picPV->print(mPreviewChar); });
}

// mHoverCode is what the magnifier draws; MagnifierOpen calls this before drawing.
void frmOrmlet::ShowHoverChar() {
    const int code = frameCodeOf(shp2, mSevenRows);
    run([&] {
        mHoverCode = code;
        mShownChar = CodeToChar(int16_t(code));
    });
    run([&] { stbOrms->panel(3)->setText(grid::keystrokeText(code, mUnicode != 0)); });
    // The label's change handler names the character.
    run([&] { lblSP->setCaption(mShownChar); });
}

// Shows the name of the first character of text in panel 2, with the picture of the given panel: 3
// for the hover, 4 for the selection. Empty text clears both the text and the picture.
void frmOrmlet::ShowCharName(const QString& text, int16_t panel) {
    StatusPanel* names = stbOrms->panel(2);
    if (text.isEmpty()) {
        run([&] {
            names->setText(QString());
            names->setPicture(QPixmap());
        });
        return;
    }
    QString name;
    run([&] {
        const int n = grid::nameCodePoint(text.at(0).unicode(), mUnicode != 0);
        // mCharNames is null if creating it failed while loading. The name then stays empty, and
        // only the panel's text is cleared, leaving its picture.
        if (mCharNames) name = mCharNames->FC(n);
    });
    if (name.isEmpty()) {
        run([&] { names->setText(QString()); });
        return;
    }
    run([&] {
        names->setText(name);
        if (StatusPanel* from = stbOrms->panel(panel)) names->setPicture(from->picture());
    });
}

// The new cell comes from the frame's current place and the key code; the preview then follows.
void frmOrmlet::MoveSelectionByKey(int16_t keyCode) {
    run([&] {
        const grid::Cell from{int(shp1->bounds().left()), int(shp1->bounds().top())};
        placeFrame(shp1, grid::moveByKey(from, keyCode, mSevenRows));
    });
    run([&] { ShowSelectedChar(); });
}

// The right button opens the magnifier and leaves the selection where it is.
void frmOrmlet::picMap_MouseDown(int button, int /*shift*/, double x, double y) {
    if (button == button::Right) {
        MagnifierOpen();
        return;
    }
    // A click in the right-hand margin, or a remembered cell of the other row mode, lands on a
    // cell of the grid, so the frame always stands on the character shown.
    run([&] { placeFrame(shp1, grid::selectCell(x, y, mSevenRows)); });
    run([&] { ShowSelectedChar(); });
}

// Each move shows the hover frame and label on the cell under the pointer. While the right button
// is held the magnifier follows; while the left is held the hover frame hides and the character is
// dragged.
void frmOrmlet::picMap_MouseMove(int button, int /*shift*/, double x, double y) {
    run([&] { RescaleOnWindowState(); });
    run([&] {
        lblSP->show();
        shp2->show();
    });
    run([&] { placeFrame(shp2, grid::hoverCell(x, y, mSevenRows)); });
    run([&] { ShowHoverChar(); });
    if (button == button::Right) {
        run([&] { MagnifierFollow(); });
    } else if (button == button::Left) {
        run([&] { shp2->hide(); });
        run([&] { DragSelectedChar(); });
    }
}

// Releasing any button parks and clears the magnifier.
void frmOrmlet::picMap_MouseUp(int, int, double, double) { MagnifierPark(); }

void frmOrmlet::picMap_KeyDown(int keyCode, int /*shift*/) { MoveSelectionByKey(int16_t(keyCode)); }

void frmOrmlet::picMap_GotFocus() { shp1->setBorderColor(kSelectionFocused); }

void frmOrmlet::picMap_LostFocus() { shp1->setBorderColor(kSelectionUnfocused); }

void frmOrmlet::Form_LostFocus() { shp1->setBorderColor(kSelectionUnfocused); }

// Focus passes on to the grid, so arrow keys reach picMap_KeyDown and the frame shows its focused
// colour.
void frmOrmlet::picPV_GotFocus() { picMap->setFocus(Qt::OtherFocusReason); }

// Fired by the caption that ShowHoverChar sets, so the hover name shows with panel 3's picture.
void frmOrmlet::lblSP_Change() { ShowCharName(lblSP->caption(), 3); }

void frmOrmlet::LeaveGrid() {
    run([&] { RescaleOnWindowState(); });
    run([&] {
        shp2->hide();
        lblSP->hide();
    });
    run([&] { stbOrms->panel(3)->setText(QString()); });
}

// The pointer is over the window outside the grid, so the hover frame, label and name are cleared.
void frmOrmlet::Form_MouseMove(int, int, double, double) {
    LeaveGrid();
    ShowCharName(QString(), 3);
}

void frmOrmlet::stbOrms_MouseMove(int, int, double, double) {
    LeaveGrid();
    ShowCharName(QString(), 3);
}

void frmOrmlet::tbOrmlets_MouseMove(int, int, int, double, double) {
    LeaveGrid();
    ShowCharName(QString(), 3);
}

// Over the preview, the name shown is that of the selected character, kept in the tag, with panel
// 4's picture.
void frmOrmlet::picPV_MouseMove(int, int, double, double) {
    LeaveGrid();
    ShowCharName(picPV->tag(), 4);
}
