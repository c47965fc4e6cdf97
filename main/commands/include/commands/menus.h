#pragma once
// The main window's menus: File, Edit, Options (two item arrays), View and Help, each a run of
// items addressed by index.
#include <plat/ui/menuarray.h>

#include <cstdint>

class QMenu;
class QMenuBar;

namespace commands {

// The items of each menu by number; the missing numbers are separators.
namespace fileItem {
enum : int16_t { OpenWithAll = 0, OpenWithSymbols = 1, OpenWithFavorites = 2, Print = 4, PrinterSetup = 5, Exit = 7 };
} // namespace fileItem
namespace editItem {
enum : int16_t {
    CopyHoldings = 0,
    LargerFont = 2,
    SmallerFont = 3,
    Bold = 5, // the attributes in the order Bold, Italic, Underline, Strikethru
    Italic = 6,
    Underline = 7,
    Strikethru = 8,
    ChangeColor = 10,
    RotateFonts = 11,
    CopyCharacter = 13,
    InsertCharacter = 14,
    AddToHostMenu = 15,
};
} // namespace editItem
namespace optionItem {
enum : int16_t {
    CloseOnCopy = 0,
    CloseOnInsert = 1,
    CloseOnDragDrop = 2,
    LargerDisplayFont = 4,
    Rows = 5,
    Unicode = 6,
    KeepOnTop = 7,
    Attributes = 8,
    ButtonText = 10,
};
} // namespace optionItem
// mnuCBOt, the second run of Options items.
namespace favoriteItem {
enum : int16_t { Add = 0, Remove = 1, ShowSplash = 3 };
} // namespace favoriteItem
namespace viewItem {
enum : int16_t { AllFonts = 0, SymbolFonts = 1, Favorites = 2 };
} // namespace viewItem
namespace helpItem {
enum : int16_t { Contents = 0, CheckForUpdates = 2, About = 3 };
} // namespace helpItem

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
