// The magnifier: while the right mouse button is held over the grid it covers the grid and shows
// the character under the pointer very large, its neighbours in the code order faint at the edges.
#include "frmOrmlet.h"

#include "failsafe.h"

#include <grid/magnifier.h>

#include <plat/ui/picturebox.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>

using namespace plat::ui;
using failsafe::run;

namespace {
constexpr double kParkedLeft = -20000;
constexpr OleColor kCharColor = 0x000000;
constexpr OleColor kNeighbourColor = 0xE0E0E0;
constexpr OleColor kFrameColor = 0xFF00FF;
} // namespace

void frmOrmlet::MagnifierFont() {
    FontSpec f = picMap->fontSpec();
    f.size = grid::magnifierPoints(mSevenRows);
    picLrg->setFontSpec(f);
}

void frmOrmlet::DrawMagnified(int code, bool withFrame) {
    const QSizeF area(picLrg->scaleWidth(), picLrg->scaleHeight());
    for (const grid::MagnifierStep& step : grid::magnifierSteps(code, withFrame)) {
        run([&] {
            const QString t = CodeToChar(int16_t(step.code));
            const QSizeF text(picLrg->textWidth(t), picLrg->textHeight(t));
            if (step.part == grid::MagnifierPart::Frame) {
                const QRectF r = grid::magnifierFrame(area, text.width());
                picLrg->setDrawStyle(DrawStyle::Dot);
                picLrg->box(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), kFrameColor);
                picLrg->setDrawStyle(DrawStyle::Solid);
                return;
            }
            const QPointF at = grid::magnifierTextPlace(step.part, area, text);
            picLrg->setForeColor(step.part == grid::MagnifierPart::Character ? kCharColor : kNeighbourColor);
            picLrg->setCurrentX(at.x());
            picLrg->setCurrentY(at.y());
            picLrg->print(t);
        });
    }
}

void frmOrmlet::MagnifierOpen() {
    run([&] { ShowHoverChar(); });
    run([&] { setTwipsRect(picLrg, twipsRect(picMap)); });
    run([&] {
        picLrg->cls();
        picLrg->setAutoRedraw(true);
    });
    run([&] { MagnifierFont(); });
    run([&] { DrawMagnified(mHoverCode, true); });
}

// The mouse-move handler has just shown the hover for the cell under the pointer.
void frmOrmlet::MagnifierFollow() {
    run([&] {
        const TwipsRect map = twipsRect(picMap);
        moveTwips(picLrg, map.left, twipsRect(picLrg).top);
    });
    run([&] {
        picLrg->cls();
        picLrg->setAutoRedraw(true);
        MagnifierFont();
    });
    run([&] { DrawMagnified(mHoverCode, false); });
}

void frmOrmlet::MagnifierPark() {
    run([&] { moveTwips(picLrg, kParkedLeft, twipsRect(picLrg).top); });
    run([&] { picLrg->cls(); });
}

void frmOrmlet::picLrg_MouseUp(int, int, double, double) { MagnifierPark(); }
