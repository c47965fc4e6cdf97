// The File, Edit, Options, View and Help menus.
#include <commands/buttons.h>
#include <commands/commands.h>

#include "failsafe.h"

#include <plat/ui/pointer.h>
#include <plat/ui/toolbar.h>

using plat::ui::ToolButton;

namespace commands {

using failsafe::run;

// Flips a button, lets the dispatcher do the work, then checks the item from the button.
void OrmletCommands::toggle(int toolbar, QLatin1String k, plat::ui::MenuArray* menu, int item) {
    // Without the button, the dispatcher does not run and the menu item is not checked.
    ToolButton* b = button(toolbar, k);
    if (!b) return;
    // The dispatcher acts on the value it finds, so the flip must come first. For example, a
    // released Bold button (0) becomes 1, and the dispatcher then applies bold.
    b->setValue(b->value() == 0 ? 1 : 0);
    tbOrmlets_ButtonClick(int16_t(toolbar), b);
    // The check mark is read back after the dispatcher has run, so it follows whatever value the
    // button ends with.
    if (menu) menu->setChecked(item, b->value() != 0);
}

void OrmletCommands::mnuFiles_Click(int16_t index) {
    switch (index) {
    case fileItem::OpenWithAll:
    case fileItem::OpenWithSymbols:
    case fileItem::OpenWithFavorites:
        // The set that opens at the next start; nothing changes in view now.
        for (const FontSet& set : fontSets()) {
            if (set.fileItem != index) continue;
            checkFontSet(m_.mnuFiles, set, true);
            for (const FontSet& other : fontSets())
                if (ToolButton* b = button(0, other.openButton)) b->setValue(other.number == set.number ? 1 : 0);
        }
        break;
    case fileItem::Print:
        // The hourglass shows while printing and is set back to the default pointer once run
        // returns.
        plat::ui::setScreenPointer(plat::ui::ScreenPointer::Hourglass);
        run([&] { w_.PrintChrMap(w_.gridFontName()); });
        plat::ui::setScreenPointer(plat::ui::ScreenPointer::Default);
        break;
    case fileItem::PrinterSetup: run([&] { w_.ShowPrinterSetup(); }); break;
    // The window closes only after this handler has returned. Until then, unloading() reports the
    // close.
    case fileItem::Exit: run([&] { w_.Unload(); }); break;
    default: break;
    }
}

void OrmletCommands::mnuEdits_Click(int16_t index) {
    switch (index) {
    // Items that match a button go through the dispatcher, so the menu and the button do the same
    // work.
    case editItem::CopyHoldings: dispatch(0, key::cophp); break;
    case editItem::LargerFont: dispatch(1, key::lrgrfnt); break;
    case editItem::SmallerFont: dispatch(1, key::smlrfnt); break;
    case editItem::Bold: toggle(1, key::bold, m_.mnuEdits, index); break;
    case editItem::Italic: toggle(1, key::italic, m_.mnuEdits, index); break;
    case editItem::Underline: toggle(1, key::underl, m_.mnuEdits, index); break;
    case editItem::Strikethru: toggle(1, key::strike, m_.mnuEdits, index); break;
    case editItem::ChangeColor: run([&] { w_.ChangePreviewColor(); }); break;
    case editItem::RotateFonts: run([&] { w_.RotateFonts(); }); break;
    case editItem::CopyCharacter:
        // The key is recorded before the command runs. keyUpRuns can then tell the window's key-up
        // handler that this press was already handled.
        ranByShortcut_.insert(Qt::Key_C);
        run([&] { w_.CopyCharacter(); });
        break;
    case editItem::InsertCharacter:
        ranByShortcut_.insert(Qt::Key_I);
        run([&] { w_.InsertCharacter(); });
        break;
    case editItem::AddToHostMenu: run([&] { w_.AddCharToHostMenu(); }); break;
    default: break;
    }
}

void OrmletCommands::mnuOptions_Click(int16_t index) {
    switch (index) {
    case optionItem::CloseOnCopy: toggle(0, key::clscopy, m_.mnuOptions, index); break;
    case optionItem::CloseOnInsert: toggle(0, key::clsinsrt, m_.mnuOptions, index); break;
    case optionItem::CloseOnDragDrop: toggle(0, key::clsdrag, m_.mnuOptions, index); break;
    case optionItem::LargerDisplayFont: toggle(0, key::lrgsize, m_.mnuOptions, index); break;
    case optionItem::Rows: toggle(0, key::enlarge, m_.mnuOptions, index); break;
    case optionItem::Unicode: toggle(0, key::unicode, m_.mnuOptions, index); break;
    case optionItem::KeepOnTop: toggle(0, key::OnTop, m_.mnuOptions, index); break;
    case optionItem::Attributes: toggle(0, key::cvawfa, m_.mnuOptions, index); break;
    // This item has no button, so it calls its routine directly instead of toggling.
    case optionItem::ButtonText: buttonsWithText(); break;
    default: break;
    }
}

// The set in view: the item checked, the set shown, then its button pressed.
void OrmletCommands::mnuViews_Click(int16_t index) {
    // An index that matches no set's viewItem changes nothing.
    for (const FontSet& set : fontSets()) {
        if (set.viewItem != index) continue;
        checkFontSet(m_.mnuViews, set, false);
        // The dispatcher runs before the view buttons are set below, so it sees their values as
        // they were before this click.
        dispatch(1, set.viewButton);
        for (const FontSet& other : fontSets())
            if (ToolButton* b = button(1, other.viewButton)) b->setValue(other.number == set.number ? 1 : 0);
    }
}

} // namespace commands
