#pragma once
// The main section of the settings file as the window's loading, closing, grid and commands use
// it: the buttons whose state is a setting, the keys of the remembered cell, and the one way
// numbers are written there.
#include <QLatin1String>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace plat::ui {
class MenuArray;
}

namespace commands {

// How loading brings a button's setting back.
enum class Restore {
    State,       // the button takes the value read as a number, nothing runs
    StateAndRun, // as State, and the button's command runs when it is pressed
    ExactOne,    // pressed and run only for the exact text "1"
};

// A toolbar button whose pressed state is kept under a key of the main section, "1" for pressed
// and "0" for released.
struct ButtonSetting {
    QLatin1String key;
    int toolbar;
    QLatin1String button;
    Restore restore;
};

// Every such button, in the order closing writes them.
const std::vector<ButtonSetting>& buttonSettings();
// The setting of a button; raises subscript out of range for a button without one.
const ButtonSetting& buttonSetting(QLatin1String button);

// The three font sets: 1 all fonts, 2 symbol fonts, 3 favourites (the number the settings keep).
struct FontSet {
    int16_t number;
    QLatin1String openButton; // toolbar 0: the set to open with
    QLatin1String viewButton; // toolbar 1: the set in view
    QLatin1String nameKey;    // the font last chosen in the set
    int list;                 // the font list that shows it: 0 the set's list, 1 the favourites
    int16_t fileItem;         // its "Open with" item of the File menu
    int16_t viewItem;         // its item of the View menu
};
const std::vector<FontSet>& fontSets();
// The set of a number, or of a button of toolbar 0 or 1; nullptr for none.
const FontSet* fontSet(int number);
const FontSet* fontSetOfButton(const QString& button);
// Checks the item of `set` in the File menu (fileMenu) or the View menu, and unchecks the others.
void checkFontSet(plat::ui::MenuArray* menu, const FontSet& set, bool fileMenu);

// The keys (left, top) under which the selected cell of a row mode is kept.
std::pair<QLatin1String, QLatin1String> cellKeys(bool sevenRows);

// A number as the settings keep whole numbers: rounded half to even, in digits alone. Raises
// overflow beyond the 32-bit range.
QString wholeNumberText(double v);
// A number read from the settings: digits with an optional sign, a "." fraction and an
// exponent, the same in every locale. Raises type mismatch for anything else.
double numberFromSettings(const QString& text);
// A single-precision number as the settings keep it, the same in every locale.
QString singleText(float v);

// The main section (gAppName of gIniPath): a value as text, or `defaultValue` when it is not there.
QString readMain(QLatin1String key, const QString& defaultValue = QString());
void writeMain(QLatin1String key, const QString& value);
// A whole number of the main section within [low, high]; raises type mismatch for a value that
// is not a number and invalid property value for one outside the range.
int32_t readMainInteger(QLatin1String key, int32_t defaultValue, int32_t low, int32_t high);

} // namespace commands
