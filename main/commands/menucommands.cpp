// The File, Edit, Options, View and Help menus.
#include <commands/buttons.h>
#include <commands/commands.h>

#include "failsafe.h"

#include <plat/ui/pointer.h>
#include <plat/ui/toolbar.h>

using plat::ui::ToolButton;

namespace commands {

using failsafe::run;

namespace {
constexpr QLatin1String kOpenWithKeys[] = {key::oallf, key::osyms, key::ofavs};
constexpr QLatin1String kViewKeys[] = {key::allfnts, key::symsfnts, key::favsfnts};
} // namespace

// Flips a button, lets the dispatcher do the work, then checks the item from the button.
void OrmletCommands::toggle(int toolbar, QLatin1String k, plat::ui::MenuArray* menu, int item) {
    ToolButton* b = button(toolbar, k);
    if (!b) return;
    b->setValue(b->value() == 0 ? 1 : 0);
    tbOrmlets_ButtonClick(int16_t(toolbar), b);
    if (menu) menu->setChecked(item, b->value() != 0);
}

void OrmletCommands::mnuFiles_Click(int16_t index) {
    switch (index) {
    case 0:
    case 1:
    case 2:
        // The set that opens at the next start; nothing changes in view now.
        for (int i = 0; i < 3; ++i) {
            if (m_.mnuFiles) m_.mnuFiles->setChecked(i, i == index);
            if (ToolButton* b = button(0, kOpenWithKeys[i])) b->setValue(i == index ? 1 : 0);
        }
        break;
    case 4:
        plat::ui::setScreenPointer(plat::ui::ScreenPointer::Hourglass);
        run([&] { w_.PrintChrMap(w_.gridFontName()); });
        plat::ui::setScreenPointer(plat::ui::ScreenPointer::Default);
        break;
    case 5: run([&] { w_.ShowPrinterSetup(); }); break;
    case 7: run([&] { w_.Unload(); }); break;
    default: break;
    }
}

void OrmletCommands::mnuEdits_Click(int16_t index) {
    switch (index) {
    case 0: dispatch(0, key::cophp); break;
    case 2: dispatch(1, key::lrgrfnt); break;
    case 3: dispatch(1, key::smlrfnt); break;
    case 5: toggle(1, key::bold, m_.mnuEdits, index); break;
    case 6: toggle(1, key::italic, m_.mnuEdits, index); break;
    case 7: toggle(1, key::underl, m_.mnuEdits, index); break;
    case 8: toggle(1, key::strike, m_.mnuEdits, index); break;
    case 10: run([&] { w_.ChangePreviewColor(); }); break;
    case 11: run([&] { w_.RotateFonts(); }); break;
    case 13:
        ranByShortcut_.insert(Qt::Key_C);
        run([&] { w_.CopyCharacter(); });
        break;
    case 14:
        ranByShortcut_.insert(Qt::Key_I);
        run([&] { w_.InsertCharacter(); });
        break;
    case 15: run([&] { w_.AddCharToHostMenu(); }); break;
    default: break;
    }
}

void OrmletCommands::mnuOptions_Click(int16_t index) {
    switch (index) {
    case 0: toggle(0, key::clscopy, m_.mnuOptions, index); break;
    case 1: toggle(0, key::clsinsrt, m_.mnuOptions, index); break;
    case 2: toggle(0, key::clsdrag, m_.mnuOptions, index); break;
    case 4: toggle(0, key::lrgsize, m_.mnuOptions, index); break;
    case 5: toggle(0, key::enlarge, m_.mnuOptions, index); break;
    case 6: toggle(0, key::unicode, m_.mnuOptions, index); break;
    case 7: toggle(0, key::OnTop, m_.mnuOptions, index); break;
    case 8: toggle(0, key::cvawfa, m_.mnuOptions, index); break;
    case 10: buttonsWithText(); break;
    default: break;
    }
}

// The set in view: the item checked, the set shown, then its button pressed.
void OrmletCommands::mnuViews_Click(int16_t index) {
    if (index < 0 || index > 2) return;
    if (m_.mnuViews)
        for (int i = 0; i < 3; ++i) m_.mnuViews->setChecked(i, i == index);
    dispatch(1, kViewKeys[index]);
    for (int i = 0; i < 3; ++i)
        if (i != index)
            if (ToolButton* b = button(1, kViewKeys[i])) b->setValue(0);
    if (ToolButton* b = button(1, kViewKeys[index])) b->setValue(1);
}

// "Contents..." has no command; the update check and the About box get theirs with those
// components.
void OrmletCommands::mnuAbouts_Click(int16_t) {}

} // namespace commands
