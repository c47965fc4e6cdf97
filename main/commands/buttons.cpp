/*
 * Describes both toolbars' buttons as data tables and builds them. toolbarButtons picks a table by
 * number, and addToolbarButtons adds each spec to a Toolbar in table order and returns the
 * placeholder buttons so that other controls can later be placed over them. The About button gets
 * a two-item menu, which menuItem finds again by the item's data key. buttonCaptions gives the
 * short captions shown beneath the buttons.
 */
#include <commands/buttons.h>

#include <QMenu>

namespace commands {

using S = plat::ui::ButtonStyle;

namespace {
// An empty key, used for separators and placeholders; several entries share it.
constexpr QLatin1String none{""};

// Entries give the key, style and tool tip, then optionally whether the button starts pressed,
// whether it is a spacer, and a placeholder width. "oallf" starts pressed, so one of its group is
// on.
const std::vector<ButtonSpec> kToolbar0 = {
    {key::oallf, S::ButtonGroup, "Open with all fonts", true},
    {key::osyms, S::ButtonGroup, "Open with symbol fonts"},
    {key::ofavs, S::ButtonGroup, "Open with favorites"},
    {key::clscopy, S::Check, "Close on copy"},
    {key::clsinsrt, S::Check, "Close on insert"},
    {key::dummy1, S::Check, nullptr, false, true},
    {key::clsdrag, S::Check, "Close on drag-drop"},
    {key::lrgsize, S::Check, "Larger display font"},
    {key::enlarge, S::Check, "No.# of rows 7,14"},
    {none, S::Separator},
    {key::addfav, S::Default, "Add to favorite fonts"},
    {key::rmvfav, S::Default, "Remove from favorite fonts"},
    {none, S::Separator},
    {none, S::Placeholder, nullptr, false, false, design::HoldingBoxWidth + design::Gap}, // the holding box
    {key::cophp, S::Default, "Copy Holdings"},
    {none, S::Separator},
    {key::unicode, S::Check, "Unicode Support"},
    {key::OnTop, S::Check, "Keep on Top"},
    {key::cvawfa, S::Check, "Change viewer attributes with font attributes"},
    {none, S::Placeholder, nullptr, false, false, 0},
    {key::about, S::DropDown, "About"},
    {none, S::Separator},
};

// The placeholder reserves room for the size list and the font lists, including the gaps between
// them.
const std::vector<ButtonSpec> kToolbar1 = {
    {key::allfnts, S::ButtonGroup, "All fonts"},
    {key::symsfnts, S::ButtonGroup, "Symbol fonts"},
    {key::favsfnts, S::ButtonGroup, "Favorite fonts"},
    {key::lrgrfnt, S::Default, "Increase font size"},
    {key::smlrfnt, S::Default, "Decrease font size"},
    {key::bold, S::Check, "Bold"},
    {key::italic, S::Check, "Italic"},
    {key::underl, S::Check, "Underline"},
    {key::strike, S::Check, "Strikethru"},
    {key::colors, S::Default, "Change color"},
    {none, S::Separator},
    // The size list and the two font lists (one shown at a time).
    {none, S::Placeholder, nullptr, false, false,
     design::SizeListWidth + design::Gap + design::FontListWidth + design::Gap},
    {key::rotfnts, S::Default, "Rotate fonts"},
    {none, S::Separator},
    {key::copy, S::Default, "Copy Character (Ctrl+C)"},
    {key::dummy1, S::Default, nullptr, false, true},
    {key::insertit, S::Default, "Insert Character (Ctrl+I)"},
    {key::dummy2, S::Default, nullptr, false, true},
    {key::addmenu, S::Default, "Add Character+code to favorites menu"},
    {none, S::Separator},
    {key::cancel, S::Default, "Close"},
};

// Returned for any toolbar number other than 0 or 1, so callers loop over nothing.
const std::vector<ButtonSpec> kNoButtons;

// Captions by toolbar index and key; separators, placeholders and spacers have none.
const std::vector<ButtonCaption> kCaptions = {
    {0, key::oallf, "O-All"},      {0, key::osyms, "O-Symbol"},    {0, key::ofavs, "O-Favs"},
    {0, key::clscopy, "C-Copy"},   {0, key::clsinsrt, "C-Insert"}, {0, key::clsdrag, "C-D-D"},
    {0, key::lrgsize, "Large"},    {0, key::enlarge, "Row 7-14"},  {0, key::addfav, "Add Fav"},
    {0, key::rmvfav, "Rmv Fav"},   {0, key::cophp, "Copy Hold"},   {0, key::unicode, "Unicode"},
    {0, key::OnTop, "OnTop"},      {0, key::cvawfa, "Attribs"},    {0, key::about, "About"},
    {1, key::allfnts, "All"},      {1, key::symsfnts, "Symbol"},   {1, key::favsfnts, "Favs"},
    {1, key::lrgrfnt, "Increase"}, {1, key::smlrfnt, "Decrease"},  {1, key::bold, "Bold"},
    {1, key::italic, "Italic"},    {1, key::underl, "Underline"},  {1, key::strike, "Strike"},
    {1, key::colors, "Colors"},    {1, key::rotfnts, "Rotate"},    {1, key::copy, "Copy Chr"},
    {1, key::insertit, "Insert"},  {1, key::addmenu, "Add Favs"},  {1, key::cancel, "Close"},
};
} // namespace

const std::vector<ButtonSpec>& toolbarButtons(int toolbar) {
    return toolbar == 0 ? kToolbar0 : toolbar == 1 ? kToolbar1 : kNoButtons;
}

std::vector<plat::ui::ToolButton*> addToolbarButtons(plat::ui::Toolbar& bar, int toolbar) {
    std::vector<plat::ui::ToolButton*> placeholders;
    for (const ButtonSpec& spec : toolbarButtons(toolbar)) {
        // A spec with no tool tip gives a null QString.
        const QString tip = spec.toolTip ? QString::fromLatin1(spec.toolTip) : QString();
        plat::ui::ToolButton* b = bar.addButton(QString(spec.key), spec.style, tip);
        // A value of 1 shows the button as pressed.
        if (spec.pressed) b->setValue(1);
        // Spacers keep their slot in the bar but are hidden and cannot be clicked.
        if (spec.spacer) {
            b->setVisible(false);
            b->setEnabled(false);
        }
        // Each placeholder gets its reserved width and is returned in table order.
        if (spec.style == S::Placeholder) {
            b->setPlaceholderWidth(spec.placeholderWidth);
            placeholders.push_back(b);
        }
        // The About drop-down gets two items whose data keys menuItem later matches.
        if (spec.key == key::about) {
            b->addMenuItem(QString(key::menuUpdate), QStringLiteral("Check for &updates..."));
            b->addMenuItem(QString(key::menuAbout), QStringLiteral("About..."));
        }
    }
    return placeholders;
}

QAction* menuItem(const plat::ui::ToolButton* button, QLatin1String key) {
    // A null button or a button without a menu gives nullptr.
    if (!button || !button->menu()) return nullptr;
    for (QAction* a : button->menu()->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

const std::vector<ButtonCaption>& buttonCaptions() { return kCaptions; }

} // namespace commands
