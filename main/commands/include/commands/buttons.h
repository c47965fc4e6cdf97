#pragma once
// The buttons of the main window's toolbars 0 and 1, by key, and their short captions for the
// buttons-with-text mode. Toolbar 2 holds no buttons.
#include <plat/ui/toolbar.h>

#include <QAction>
#include <QLatin1String>
#include <QString>
#include <vector>

namespace commands {

// Button keys. Toolbar 0: options, favourites and the holding box; toolbar 1: the font set in
// view, font size and attributes, and the commands that hand a character on.
namespace key {
inline constexpr QLatin1String oallf{"oallf"}, osyms{"osyms"}, ofavs{"ofavs"}, clscopy{"clscopy"}, clsinsrt{"clsinsrt"},
    dummy1{"dummy1"}, clsdrag{"clsdrag"}, lrgsize{"lrgsize"}, enlarge{"enlarge"}, addfav{"addfav"}, rmvfav{"rmvfav"},
    cophp{"cophp"}, unicode{"unicode"}, OnTop{"OnTop"}, cvawfa{"cvawfa"}, about{"about"};
inline constexpr QLatin1String allfnts{"allfnts"}, symsfnts{"symsfnts"}, favsfnts{"favsfnts"}, lrgrfnt{"lrgrfnt"},
    smlrfnt{"smlrfnt"}, bold{"bold"}, italic{"italic"}, underl{"underl"}, strike{"strike"}, colors{"colors"},
    rotfnts{"rotfnts"}, copy{"copy"}, insertit{"insertit"}, dummy2{"dummy2"}, addmenu{"addmenu"}, cancel{"cancel"};
// Items of the "about" button's drop-down menu.
inline constexpr QLatin1String menuUpdate{"Update"}, menuAbout{"About"};
} // namespace key

// The controls that lie on the toolbars' slots: their design widths and the gap the layout
// leaves left of each, in twips. A slot is as wide as its controls and their gaps, so that the
// controls placed against the button after it stay inside the slot.
namespace design {
inline constexpr double Gap = 15;
inline constexpr double HoldingBoxWidth = 4035;
inline constexpr double SizeListWidth = 795;
inline constexpr double FontListWidth = 3240;
} // namespace design

struct ButtonSpec {
    QLatin1String key; // empty for separators and placeholders
    plat::ui::ButtonStyle style;
    const char* toolTip = nullptr;
    bool pressed = false;        // pressed at design
    bool spacer = false;         // hidden and disabled at design; shown when standalone
    double placeholderWidth = 0; // twips, placeholders only
};

// The buttons of toolbar 0 or 1 in order; empty for any other toolbar.
const std::vector<ButtonSpec>& toolbarButtons(int toolbar);

// Adds the buttons of toolbar `toolbar` (0 or 1) to `bar` as designed, the "about" button with
// its two drop-down items. Returns the placeholders in order (toolbar 0: the holding box's slot
// and an empty one; toolbar 1: the slot of the size and font lists).
std::vector<plat::ui::ToolButton*> addToolbarButtons(plat::ui::Toolbar& bar, int toolbar);

// The item of a drop-down button's menu with this key; nullptr when there is none.
QAction* menuItem(const plat::ui::ToolButton* button, QLatin1String key);

// The captions of the buttons-with-text mode, in the order they are given.
struct ButtonCaption {
    int toolbar;
    QLatin1String key;
    const char* caption;
};
const std::vector<ButtonCaption>& buttonCaptions();

} // namespace commands
