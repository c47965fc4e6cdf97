// The grid: its coordinates, the character of a code, drawing all 224 cells, re-scaling after a
// change of the window state, and the layout when the window changes size.
#include "frmOrmlet.h"

#include "failsafe.h"
#include "globals.h"
#include "modSect.h"

#include <commands/buttons.h>
#include <commands/settings.h>
#include <grid/characters.h>
#include <grid/geometry.h>
#include <grid/layout.h>

#include <plat/base/variant.h>
#include <plat/fonts/fonts.h>
#include <plat/ui/label.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/shape.h>
#include <plat/ui/statusbar.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/window.h>

using namespace plat::ui;
using failsafe::run;
namespace key = commands::key;

// The font check is cached: it runs again only when picMap's font name differs from the last one
// checked, or on the first call while symbolCheckedFor_ is still null.
bool frmOrmlet::GridIsSymbolFont() {
    const QString name = picMap->fontName();
    if (name != symbolCheckedFor_ || symbolCheckedFor_.isNull()) {
        // A null name is stored as an empty string, which Qt compares equal to null, so a nameless
        // font is not checked again on every call.
        symbolCheckedFor_ = name.isNull() ? QStringLiteral("") : name;
        gridIsSymbol_ = plat::fonts::isSymbolFont(name);
    }
    return gridIsSymbol_;
}

// result starts as a null QString and is returned as that unless the conversion inside run assigns
// it.
QString frmOrmlet::CodeToChar(int16_t code) {
    QString result;
    run([&] { result = grid::codeToChar(code, mUnicode != 0, GridIsSymbolFont()); });
    return result;
}

// Maps picMap's drawing units so that the grid's extent for the row mode in mSevenRows spans from
// 0,0. Form_Resize and RescaleOnWindowState call this before DrawCharGrid.
void frmOrmlet::SetGridScale() {
    const QSizeF extent = grid::extentOf(mSevenRows);
    picMap->setScale(0, 0, extent.width(), extent.height());
}

// Nothing is drawn while mDrawReady is false, which Form_Load keeps while it applies the font
// sets.
void frmOrmlet::DrawCharGrid() {
    if (!mDrawReady) return;
    run([&] { picMap->cls(); });
    run([&] { picMap->setFontSize(8); });
    run([&] {
        const double width = twipsRect(picMap).width;
        // The point size follows the box's width in twips and the large-size button of the first
        // toolbar.
        picMap->setFontSize(grid::gridFontPoints(width, isPressed(0, key::lrgsize)));
    });
    run([&] {
        shp1->setSize(grid::kFrameWidth, grid::kFrameHeight);
        shp2->setSize(grid::kFrameWidth, grid::kFrameHeight);
    });
    // Each code from kFirstCode to kLastCode inclusive is printed in its own run, so a cell that
    // fails leaves the others drawn.
    for (int code = grid::kFirstCode; code <= grid::kLastCode; ++code) {
        run([&] {
            const QPointF at = grid::glyphPlace(grid::cellOfCode(code, mSevenRows));
            picMap->setCurrentX(at.x());
            picMap->setCurrentY(at.y());
            picMap->print(CodeToChar(int16_t(code)));
        });
    }
    run([&] {
        picPV->setFontBold(isPressed(1, key::bold));
        picPV->setFontItalic(isPressed(1, key::italic));
        picPV->setFontUnderline(isPressed(1, key::underl));
        picPV->setFontStrikethru(isPressed(1, key::strike));
    });
    run([&] {
        QFont f = lblSP->font();
        f.setBold(picPV->fontBold());
        f.setItalic(picPV->fontItalic());
        f.setUnderline(picPV->fontUnderline());
        f.setStrikeOut(picPV->fontStrikethru());
        lblSP->setFont(f);
    });
}

// Rescales and redraws only when the window state differs from the one kept in mLastWindowState,
// so frequent callers such as each mouse move over the grid cost little otherwise.
void frmOrmlet::RescaleOnWindowState() {
    const int32_t state = int32_t(plat::ui::windowState(this));
    if (state == mLastWindowState) return;
    mLastWindowState = state;
    SetGridScale();
    DrawCharGrid();
}

// Redraw of picMap is held off while the hover frame is hidden, the selection's place is saved,
// the grid is scaled, laid out and redrawn, and the saved place is clicked again; only then is
// redraw turned back on.
void frmOrmlet::Form_Resize() {
    run([&] { setRedraw(picMap, false); });
    run([&] { shp2->hide(); });
    const auto [leftKey, topKey] = commands::cellKeys(mSevenRows != 0);
    // The selected cell is remembered under the keys of the row mode in force.
    run([&] { commands::writeMain(leftKey, commands::wholeNumberText(shp1->bounds().left())); });
    run([&] { commands::writeMain(topKey, commands::wholeNumberText(shp1->bounds().top())); });
    run([&] { SetGridScale(); });
    run([&] {
        const TwipsRect bar = twipsRect(tbOrmlets[1]);
        grid::LayoutInput in;
        in.clientWidth = clientWidth(client_);
        in.clientHeight = clientHeight(client_);
        in.toolbarTop = bar.top;
        in.toolbarHeight = bar.height;
        in.statusHeight = twipsRect(stbOrms).height;
        in.previewWidth = twipsRect(picPV).width;
        // A width or height that the layout leaves empty keeps picMap's current value; the top is
        // always set.
        const grid::Layout out = grid::resizeLayout(in);
        TwipsRect map = twipsRect(picMap);
        map.top = out.gridTop;
        if (out.gridHeight) map.height = *out.gridHeight;
        if (out.gridWidth) map.width = *out.gridWidth;
        setTwipsRect(picMap, map);
        TwipsRect pv = twipsRect(picPV);
        pv.top = out.previewTop;
        // The preview takes the grid's height as just set, so both boxes stay the same height.
        pv.height = twipsRect(picMap).height;
        setTwipsRect(picPV, pv);
    });
    run([&] { DrawCharGrid(); });
    run([&] { mBlockLeft = float(ReadIni(gAppName, leftKey, QStringLiteral("0"), gIniPath).toLong()); });
    run([&] { mBlockTop = float(ReadIni(gAppName, topKey, QStringLiteral("0"), gIniPath).toLong()); });
    // Replaying a mouse-down at the remembered place sets the selection frame on a cell of the new
    // grid and redraws the preview.
    run([&] { picMap_MouseDown(1, 0, mBlockLeft, mBlockTop); });
    run([&] {
        setRedraw(picMap, true);
        picMap->refresh();
    });
    // Last, so that a window-state change during the resize is still applied.
    run([&] { RescaleOnWindowState(); });
}
