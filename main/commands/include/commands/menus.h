#pragma once
// The main window's menus: File, Edit, Options (two item arrays), View and Help, each a run of
// items addressed by index.
#include <plat/ui/menuarray.h>

class QMenu;
class QMenuBar;

namespace commands {

struct OrmletMenus {
    QMenu* mnuFile = nullptr;                  // "&File"
    QMenu* mnuEdit = nullptr;                  // "&Edit"
    QMenu* mnuOption = nullptr;                // "&Options"
    QMenu* mnuView = nullptr;                  // "&View"
    QMenu* mnuAbout = nullptr;                 // "&Help"
    plat::ui::MenuArray* mnuFiles = nullptr;   // 0-7
    plat::ui::MenuArray* mnuEdits = nullptr;   // 0-15
    plat::ui::MenuArray* mnuOptions = nullptr; // 0-11
    plat::ui::MenuArray* mnuCBOt = nullptr;    // 0-3, after mnuOptions in the Options menu
    plat::ui::MenuArray* mnuViews = nullptr;   // 0-2
    plat::ui::MenuArray* mnuAbouts = nullptr;  // 0-3
};

// Adds the five menus to `bar` with their items, shortcuts and check marks as designed (File
// item 0 and View item 0 checked). The item arrays belong to `owner`.
OrmletMenus addOrmletMenus(QMenuBar& bar, QObject* owner);

} // namespace commands
