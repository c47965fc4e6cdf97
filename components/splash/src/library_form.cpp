#include "library_form.h"

#include <plat/com/component.h>
#include <plat/ui/units.h>

#include <cmath>

namespace Pellora {

namespace {
// The frame of a fixed dialog without a title bar, in pixels.
constexpr int DialogFrame = 3;
} // namespace

int designPixels(double twips) { return int(std::lround(plat::ui::twipsToPixels(twips))); }

LibraryForm::LibraryForm() {
    // The library cannot be unloaded while one of its windows exists.
    plat::com::detail::liveObjects()++;
    setFrame(plat::ui::FormFrame::NoTitle);
    setLineWidth(DialogFrame);
    setScaleMode(plat::ui::ScaleMode::Pixels);
    setKeyPreview(true);
}

LibraryForm::~LibraryForm() { plat::com::detail::liveObjects()--; }

QPoint LibraryForm::clientPos(const QWidget* control) const { return control->pos() - contentsRect().topLeft(); }

void LibraryForm::place(QWidget* control, int x, int y) { control->move(contentsRect().topLeft() + QPoint(x, y)); }

void LibraryForm::placeLeft(QWidget* control, int x) { place(control, x, clientPos(control).y()); }

void LibraryForm::finishUnload() {
    unloaded_ = true;
    if (!held_) deleteLater();
}

void LibraryForm::releaseFromObject() {
    held_ = false;
    if (unloaded_ || !isVisible()) deleteLater();
}

} // namespace Pellora
