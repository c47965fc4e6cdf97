// Dragging the selected character out of the grid into any program that takes text or rich
// text, with the character's own glyph as the pointer while a target would take a copy. Inside
// the window only the grid and the holding box take a drag.
#include "frmOrmlet.h"

#include "failsafe.h"

#include <commands/buttons.h>
#include <commands/menus.h>
#include <plat/ui/combobox.h>
#include <plat/ui/cursors.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/resources.h>

#include <QPainter>

using namespace plat::ui;
using failsafe::run;
namespace key = commands::key;

namespace {

// The pointer shown while a target would move the character.
constexpr int kMoveCursor = 101;
// The glyph cursor: 32 x 32 pixels, its hot spot 7 pixels right of and below the top-left corner.
constexpr QSize kCursorSize(32, 32);
constexpr QPoint kCursorHotSpot(7, 7);

// The top-left 32 x 32 pixels of a mask surface as monochrome bits (light pixels 1, black 0);
// a surface smaller than that counts as light beyond its edge. Empty when there is no image.
QByteArray maskBits(const PictureBox& surface) {
    const QImage& image = surface.image();
    if (image.isNull()) return {};
    QImage square(kCursorSize, QImage::Format_RGB32);
    square.fill(Qt::white);
    QPainter(&square).drawImage(0, 0, image);
    return monochromeBits(square);
}

} // namespace

void frmOrmlet::ConnectDragHandlers() {
    rtbOrmDrag = new DragSource(this);
    connect(rtbOrmDrag, &DragSource::started, this,
            [this](DragData& data, int& allowed) { run([&] { rtbOrm_OLEStartDrag(data, allowed); }); });
    connect(rtbOrmDrag, &DragSource::feedback, this,
            [this](int effect, bool& defaultCursors) { run([&] { rtbOrm_OLEGiveFeedback(effect, defaultCursors); }); });
    connect(rtbOrmDrag, &DragSource::completed, this, failsafe::guard(this, &frmOrmlet::rtbOrm_OLECompleteDrag));

    DropTarget* grid = DropTarget::of(picMap);
    if (!grid || grid->widget() != picMap) grid = new DropTarget(picMap);
    connect(grid, &DropTarget::dragOver, this,
            [this](DragData& data, int& effect, int button, int shift, QPointF pos, DragState state) {
                run([&] { picMap_OLEDragOver(data, effect, button, shift, pos, state); });
            });
    connect(grid, &DropTarget::dragDrop, this, [this](DragData& data, int& effect, int button, int shift, QPointF pos) {
        run([&] { picMap_OLEDragDrop(data, effect, button, shift, pos); });
    });

    for (int i = 0; i < int(cboOrmFonts.size()); ++i)
        connect(new DropTarget(cboOrmFonts[size_t(i)]), &DropTarget::dragOver, this,
                [this, i](DragData&, int& effect, int, int, QPointF, DragState) {
                    run([&] { cboOrmFonts_OLEDragOver(i, effect); });
                });
    connect(new DropTarget(cboSz), &DropTarget::dragOver, this,
            [this](DragData&, int& effect, int, int, QPointF, DragState) { run([&] { cboSz_OLEDragOver(effect); }); });
}

void frmOrmlet::DragSelectedChar() { rtbOrmDrag->drag(picMap); }

void frmOrmlet::rtbOrm_OLEStartDrag(DragData& data, int& allowedEffects) {
    mDropInside = 0;
    allowedEffects = effect::Copy;
    run([&] { data.setText(rtbOrm.text()); });
    run([&] { data.setRtf(rtbOrm.rtf()); });
}

void frmOrmlet::rtbOrm_OLEGiveFeedback(int effect, bool& defaultCursors) {
    defaultCursors = false;
    if (effect == effect::Move) {
        run([&] { rtbOrmDrag->setEffectCursor(effect::Move, resourceCursor(QStringLiteral("Ormlet"), kMoveCursor)); });
    } else if (effect == effect::Copy) {
        // Built once per drag, from the character shown when the first target takes a copy.
        if (mDragCursorBuilt == 0) BuildDragCursor();
    } else {
        defaultCursors = true;
    }
}

void frmOrmlet::BuildDragCursor() {
    mDragCursorBuilt = 1;
    for (PictureBox* mask : {picAnd, picXor}) {
        run([&] { mask->setFontName(picMap->fontName()); });
        run([&] { mask->cls(); });
        run([&] {
            mask->setCurrentX(0);
            mask->setCurrentY(0);
            mask->print(mShownChar);
        });
    }
    QByteArray a, x;
    run([&] {
        a = maskBits(*picAnd);
        x = maskBits(*picXor);
    });
    if (a.isEmpty() || x.isEmpty()) return;
    // The two surfaces differ only inside the arrow mark: there the cursor is white; the glyph
    // and the mark's outline are black in both, the ground light in both.
    for (qsizetype i = 0; i < a.size(); ++i) a[i] = char(a[i] ^ x[i]);
    run([&] { rtbOrmDrag->setEffectCursor(effect::Copy, cursorFromMasks(x, a, kCursorSize, kCursorHotSpot)); });
}

void frmOrmlet::rtbOrm_OLECompleteDrag(int effect) {
    if (effect == effect::None) mDropInside = 1;
    run([&] { rtbOrmDrag->clearEffectCursors(); });
    mDragCursorBuilt = 0;
    run([&] { GetItToTheFront(); });
    // Only a drop that a target outside the grid and the holding box took closes the window.
    if (mDropInside == 0 && isPressed(0, key::clsdrag)) run([&] { close(); });
    mDropInside = 0;
}

void frmOrmlet::picMap_OLEDragOver(DragData&, int&, int, int, QPointF, DragState state) {
    if (state == DragState::Enter)
        mDropInside = 1;
    else if (state == DragState::Leave)
        mDropInside = 0;
}

void frmOrmlet::picMap_OLEDragDrop(DragData&, int&, int, int, QPointF) { mDropInside = 1; }

void frmOrmlet::cboOrmFonts_OLEDragOver(int, int& effect) { effect = effect::None; }

void frmOrmlet::cboSz_OLEDragOver(int& effect) { effect = effect::None; }
