// The toolbars' events besides the dispatcher, the wiring of all events, and the watch on
// Ctrl+C and Ctrl+I.
#include <commands/buttons.h>
#include <commands/commands.h>
#include <commands/settings.h>

#include "failsafe.h"

#include <plat/base/text.h>
#include <plat/ui/dragdrop.h>
#include <plat/ui/toolbar.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

using plat::ui::ToolButton;

namespace commands {

using failsafe::run;

// Only stores the window, toolbars and menus. No handler runs until connectEvents wires them.
OrmletCommands::OrmletCommands(CommandWindow& window, const std::array<plat::ui::Toolbar*, 3>& toolbars,
                               const OrmletMenus& menus, QObject* parent)
    : QObject(parent), w_(window), tb_(toolbars), m_(menus) {}

// Connects every signal to its handler inside failsafe::run, so an exception ends that one handler
// only. A null toolbar or menu is skipped. Each toolbar's position, captured as int16_t, is passed
// as the index to its handlers.
void OrmletCommands::connectEvents(QWidget* window) {
    using plat::ui::DropTarget;
    using plat::ui::Toolbar;
    for (int i = 0; i < 3; ++i) {
        Toolbar* bar = tb_[size_t(i)];
        if (!bar) continue;
        const auto index = int16_t(i);
        connect(bar, &Toolbar::buttonClick, this,
                [this, index](ToolButton* b) { run([&] { tbOrmlets_ButtonClick(index, b); }); });
        connect(bar, &Toolbar::click, this, [this, index] { run([&] { tbOrmlets_Click(index); }); });
        connect(bar, &Toolbar::buttonDropDown, this,
                [this, index](ToolButton* b) { run([&] { tbOrmlets_ButtonDropDown(index, b); }); });
        connect(bar, &Toolbar::buttonMenuClick, this, [this, index](ToolButton* b, const QString& menuKey) {
            run([&] { tbOrmlets_ButtonMenuClick(index, b, menuKey); });
        });
        auto* target = new DropTarget(bar);
        // The drop target refuses all drops, and dragOver also reports no effect.
        target->setRefuseAll(true);
        connect(target, &DropTarget::dragOver, this,
                [this](plat::ui::DragData&, int& effect, int, int, QPointF, plat::ui::DragState) {
                    run([&] { tbOrmlets_OLEDragOver(effect); });
                });
        connect(target, &DropTarget::dragDrop, this,
                [this](plat::ui::DragData&, int&, int, int, QPointF) { run([&] { tbOrmlets_OLEDragDrop(); }); });
    }

    // Binds a menu array's clicked(int) to one member handler, narrowing the index to int16_t.
    auto onClick = [this](plat::ui::MenuArray* menu, void (OrmletCommands::*handler)(int16_t)) {
        if (!menu) return;
        connect(menu, &plat::ui::MenuArray::clicked, this,
                [this, handler](int index) { run([&] { (this->*handler)(int16_t(index)); }); });
    };
    onClick(m_.mnuFiles, &OrmletCommands::mnuFiles_Click);
    onClick(m_.mnuEdits, &OrmletCommands::mnuEdits_Click);
    onClick(m_.mnuOptions, &OrmletCommands::mnuOptions_Click);
    onClick(m_.mnuViews, &OrmletCommands::mnuViews_Click);
    onClick(m_.mnuAbouts, &OrmletCommands::mnuAbouts_Click);
    // The CBOt menu goes straight to the window's own handler rather than to a member here.
    if (m_.mnuCBOt)
        connect(m_.mnuCBOt, &plat::ui::MenuArray::clicked, this,
                [this](int index) { run([&] { w_.mnuCBOt_Click(int16_t(index)); }); });

    window_ = window;
    // The application-wide filter is installed only when a window is given. eventFilter compares
    // each widget's top window with window_ to ignore keys pressed in other windows.
    if (window_) qApp->installEventFilter(this);
}

// The font in view is the last font of its set, kept under the set's key.
void OrmletCommands::tbOrmlets_Click(int16_t) {
    // Only the first set whose view button on toolbar 1 is pressed is stored, and with none
    // pressed nothing is written. Blank or whitespace-only list text is written as a single space,
    // so "  " becomes " ".
    for (const FontSet& s : fontSets()) {
        if (!isPressed(1, s.viewButton)) continue;
        const QString text = w_.fontListText(s.list);
        writeMain(s.nameKey, plat::trim(text).isEmpty() ? QStringLiteral(" ") : text);
        return;
    }
}

void OrmletCommands::tbOrmlets_OLEDragOver(int& effect) { effect = plat::ui::effect::None; }

void OrmletCommands::tbOrmlets_OLEDragDrop() { w_.restoreHoldingBoxColors(); }

// A press of Ctrl+C or Ctrl+I begins when the key goes down: the shortcut is tried first (as a
// shortcut override), and the key press follows when no shortcut took it.
bool OrmletCommands::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if ((t == QEvent::ShortcutOverride || t == QEvent::KeyPress) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if ((k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_C || k->key() == Qt::Key_I))
            ranByShortcut_.remove(k->key());
    }
    return false;
}

// Returns true when no shortcut run is recorded for the key. The record is removed either way, so
// a later key-up for the same key runs the command.
bool OrmletCommands::keyUpRuns(int key) { return !ranByShortcut_.remove(key); }

} // namespace commands
