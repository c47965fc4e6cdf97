// "Display buttons with text": short captions under the button images, larger list text, and
// the controls on the toolbars and below them laid out for the new button size.
#include <commands/buttons.h>
#include <commands/commands.h>

#include "failsafe.h"

#include <grid/layout.h>
#include <plat/ui/toolbar.h>

#include <functional>

using plat::ui::TwipsRect;

namespace commands {

using failsafe::run;

namespace {
constexpr double kListPointsWithText = 12, kListPointsPlain = 8;
// The holding box is this much lower than its button, in twips.
constexpr double kHoldingBoxInset = 30;
} // namespace

void OrmletCommands::buttonsWithText() {
    if (!m_.mnuOptions) return;
    const bool on = !m_.mnuOptions->isChecked(optionItem::ButtonText);
    m_.mnuOptions->setChecked(optionItem::ButtonText, on);
    for (const ButtonCaption& c : buttonCaptions())
        if (plat::ui::ToolButton* b = button(c.toolbar, c.key))
            b->setCaption(on ? QString::fromLatin1(c.caption) : QString());
    const double points = on ? kListPointsWithText : kListPointsPlain;
    for (Control list : {Control::FontList0, Control::FontList1, Control::SizeList})
        run([&] { w_.setListFontSize(list, points); });
    run([&] { w_.alignBars(); });
    layOutForButtonText();
    // The grid's font size follows its width: it is drawn again for its new size.
    run([&] { w_.DrawCharGrid(); });
}

// Sets one side of a control from its rectangle as it is now; a step that fails is skipped.
void OrmletCommands::change(Control c, const std::function<void(TwipsRect&)>& edit) {
    run([&] {
        TwipsRect r = w_.controlRect(c);
        edit(r);
        if (r.width >= 0 && r.height >= 0) w_.setControlRect(c, r);
    });
}

void OrmletCommands::placeToolbarControls() {
    const plat::ui::ToolButton* hold = button(0, key::cophp);
    const plat::ui::ToolButton* rotate = button(1, key::rotfnts);

    // The holding box sits left of "cophp", centred on that button's row: on a toolbar that
    // wraps, the button need not be on the first row.
    if (hold) {
        const double left = hold->left(), top = hold->top(), height = hold->height();
        change(Control::HoldingBox, [&](TwipsRect& r) { r.left = left - (r.width + design::Gap); });
        change(Control::HoldingBox, [&](TwipsRect& r) {
            if (height - kHoldingBoxInset >= 0) r.height = height - kHoldingBoxInset;
        });
        change(Control::HoldingBox, [&](TwipsRect& r) { r.top = top + height / 2 - r.height / 2; });
    }
    // The font lists end at "rotfnts", centred on its row; the size list left of them.
    if (rotate) {
        const double left = rotate->left(), top = rotate->top(), height = rotate->height();
        for (Control list : {Control::FontList0, Control::FontList1})
            change(list, [&](TwipsRect& r) { r.top = top + height / 2 - r.height / 2; });
        change(Control::SizeList, [&](TwipsRect& r) { r.top = w_.controlRect(Control::FontList0).top; });
        for (Control list : {Control::FontList0, Control::FontList1})
            change(list, [&](TwipsRect& r) { r.left = left - r.width; });
        change(Control::SizeList,
               [&](TwipsRect& r) { r.left = w_.controlRect(Control::FontList0).left - (r.width + design::Gap); });
    }
}

void OrmletCommands::layOutForButtonText() {
    placeToolbarControls();

    // The grid between toolbar 1 and the status bar, the preview beside it as tall as it.
    run([&] {
        const TwipsRect bar = w_.controlRect(Control::Toolbar1);
        grid::LayoutInput in;
        in.clientWidth = w_.clientWidth();
        in.clientHeight = w_.clientHeight();
        in.toolbarTop = bar.top;
        in.toolbarHeight = bar.height;
        in.statusHeight = w_.controlRect(Control::StatusBar).height;
        in.previewWidth = w_.controlRect(Control::Preview).width;
        const grid::Layout out = grid::resizeLayout(in);
        change(Control::Grid, [&](TwipsRect& r) { r.top = out.gridTop; });
        if (out.gridHeight) change(Control::Grid, [&](TwipsRect& r) { r.height = *out.gridHeight; });
        if (out.gridWidth) change(Control::Grid, [&](TwipsRect& r) { r.width = *out.gridWidth; });
        const TwipsRect gridNow = w_.controlRect(Control::Grid);
        change(Control::Preview, [&](TwipsRect& r) {
            r.top = gridNow.top;
            r.height = gridNow.height;
        });
        change(Control::RichText, [&](TwipsRect& r) { r.top = gridNow.top; });
    });
}

} // namespace commands
