// Handing the selected character on: to the clipboard as plain and rich text, into the holding
// box or to the host; copying the holding box; the holding box as a drop target and drag source;
// and the window's own keys.
#include "frmOrmlet.h"

#include "failsafe.h"
#include "globals.h"

#include <commands/buttons.h>
#include <commands/commands.h>
#include <commands/menus.h>

#include <plat/base/error.h>
#include <plat/ui/beep.h>
#include <plat/ui/clipboard.h>
#include <plat/ui/colors.h>
#include <plat/ui/input.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/resources.h>
#include <plat/ui/textbox.h>

#include <QApplication>
#include <QKeyEvent>

using namespace plat::ui;
using failsafe::run;
namespace key = commands::key;

namespace {

// The pointer a target shows while it takes the holding box's text.
constexpr int kHoldingDragCursor = 101;

void holdingBoxColors(QWidget* box, int back, int fore) {
    setBackColor(box, syscolor::ole(back));
    setForeColor(box, syscolor::ole(fore));
}

// Sees the window's keys before the control that has the focus, once per key event.
class KeyPreview : public QObject {
public:
    explicit KeyPreview(frmOrmlet& w) : QObject(&w), w_(w) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
        // A key event goes first to the focus widget, then up its parents while they pass it on:
        // only the first delivery is the key.
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
        if (!widget || widget != first || widget->window() != &w_) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const int code = keyCode(k), shift = shiftCode(k->modifiers());
        if (t == QEvent::KeyPress)
            failsafe::run([&] { w_.Form_KeyDown(code, shift); });
        else if (!k->isAutoRepeat())
            failsafe::run([&] { w_.Form_KeyUp(code, shift); });
        return false;
    }

private:
    frmOrmlet& w_;
};

} // namespace

void frmOrmlet::ConnectCopyHandlers() {
    new KeyPreview(*this);
    connect(picMap, &PictureBox::dblClick, this, failsafe::guard(this, &frmOrmlet::picMap_DblClick));

    auto* target = new DropTarget(txtHpen);
    connect(target, &DropTarget::dragOver, this,
            [this](DragData& data, int& effect, int button, int shift, QPointF pos, DragState state) {
                run([&] { txtHpen_OLEDragOver(data, effect, button, shift, pos, state); });
            });
    connect(target, &DropTarget::dragDrop, this,
            [this](DragData& data, int& effect, int button, int shift, QPointF pos) {
                run([&] { txtHpen_OLEDragDrop(data, effect, button, shift, pos); });
            });

    txtHpenDrag = new DragSource(this);
    txtHpen->setDragSource(txtHpenDrag);
    connect(txtHpenDrag, &DragSource::started, this,
            [this](DragData& data, int& allowed) { run([&] { txtHpen_OLEStartDrag(data, allowed); }); });
    connect(txtHpenDrag, &DragSource::feedback, this, [this](int effect, bool& defaultCursors) {
        run([&] { txtHpen_OLEGiveFeedback(effect, defaultCursors); });
    });
    connect(txtHpenDrag, &DragSource::dataRequested, this, failsafe::guard(this, &frmOrmlet::txtHpen_OLESetData));
    connect(txtHpenDrag, &DragSource::completed, this, failsafe::guard(this, &frmOrmlet::txtHpen_OLECompleteDrag));
}

void frmOrmlet::CopyCharacter() {
    Clipboard& board = clipboard();
    run([&] { board.clear(); });
    // The character takes the grid's font, with that font's character set.
    run([&] { rtbOrm.setFontName(picMap->fontName()); });
    const QString selected = rtbOrm.text();
    if (!selected.isEmpty()) {
        run([&] { board.setText(selected); });
        run([&] { board.setRtf(rtbOrm.rtf()); });
    }
    if (isPressed(0, key::clscopy)) run([&] { close(); });
}

void frmOrmlet::CopyHoldings() {
    if (txtHpen->text().isEmpty()) return;
    run([&] { clipboard().clear(); });
    run([&] {
        txtHpen->setSelStart(0);
        txtHpen->setSelLength(int(txtHpen->text().size()));
        clipboard().setText(txtHpen->selText());
    });
    if (isPressed(0, key::clscopy)) run([&] { close(); });
}

void frmOrmlet::InsertCharacter() {
    // Each step that fails is answered with a beep.
    auto step = [](auto&& work) {
        if (!failsafe::run(work)) plat::ui::beep();
    };
    if (gHosted) {
        step([&] {
            const std::shared_ptr<OrmletsLink> host = mc_State.lock();
            if (!host) throw plat::AutoError(plat::err::ObjectNotSet);
            host->RaiseInserted(mSelChar);
        });
    } else {
        step([&] { txtHpen->setSelText(mSelChar); });
    }
    if (isPressed(0, key::clsinsrt)) step([&] { close(); });
}

void frmOrmlet::AddCharToHostMenu() {
    if (!gHosted) return;
    run([&] {
        const std::shared_ptr<OrmletsLink> host = mc_State.lock();
        if (host) host->RaiseAddingChrFavorite(mSelChar + QStringLiteral("    ") + mSelKeystroke);
    });
}

void frmOrmlet::Form_KeyDown(int, int shift) {
    // Shift alone sends the keys to the grid; text typed into the holding box (capitals and
    // selecting with Shift and the arrows among it) stays there.
    if (shift != shiftkey::Shift || txtHpen->hasFocus()) return;
    run([&] { picMap->setFocus(Qt::OtherFocusReason); });
}

void frmOrmlet::Form_KeyUp(int key, int shift) {
    if (shift != shiftkey::Ctrl) return;
    // The Edit menu's shortcut may have run the command already when the key went down.
    if (key == keyCode(Qt::Key_C) && KeyUpRuns(Qt::Key_C))
        CopyCharacter();
    else if (key == keyCode(Qt::Key_I) && KeyUpRuns(Qt::Key_I))
        InsertCharacter();
}

bool frmOrmlet::KeyUpRuns(int qtKey) { return !mCommands || mCommands->keyUpRuns(qtKey); }

void frmOrmlet::picMap_DblClick() { InsertCharacter(); }

void frmOrmlet::txtHpen_OLEDragOver(DragData&, int&, int, int, QPointF, DragState state) {
    if (state == DragState::Enter) {
        mDropInside = 1;
        run([&] { holdingBoxColors(txtHpen, syscolor::InfoBackground, syscolor::InfoText); });
    } else if (state == DragState::Leave) {
        mDropInside = 0;
        run([&] { holdingBoxColors(txtHpen, syscolor::Window, syscolor::WindowText); });
    }
}

void frmOrmlet::txtHpen_OLEDragDrop(DragData& data, int& effect, int, int, QPointF) {
    // Text dragged out of the box onto its own selection is that selection: moving it would
    // take it away.
    if (txtHpenDrag->isDragging() && effect == effect::Move) effect = effect::Copy;
    run([&] {
        if (data.hasText()) txtHpen->setSelText(data.text());
        // Rich text alone: the text it holds, not its source.
        else if (data.hasRtf())
            txtHpen->setSelText(rtfPlainText(data.rtf()));
    });
    run([&] { holdingBoxColors(txtHpen, syscolor::Window, syscolor::WindowText); });
}

void frmOrmlet::txtHpen_OLEStartDrag(DragData&, int& allowedEffects) { allowedEffects = effect::Copy | effect::Move; }

void frmOrmlet::txtHpen_OLEGiveFeedback(int effect, bool& defaultCursors) {
    defaultCursors = false;
    if (effect == effect::Copy || effect == effect::Move) {
        run([&] {
            txtHpenDrag->setEffectCursor(effect, resourceCursor(QStringLiteral("Ormlet"), kHoldingDragCursor));
        });
    } else {
        defaultCursors = true;
    }
}

void frmOrmlet::txtHpen_OLESetData() { holdingBoxColors(txtHpen, syscolor::Window, syscolor::WindowText); }

void frmOrmlet::txtHpen_OLECompleteDrag(int) {
    run([&] { txtHpenDrag->clearEffectCursors(); });
    run([&] { holdingBoxColors(txtHpen, syscolor::Window, syscolor::WindowText); });
}
