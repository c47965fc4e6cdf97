/*
 * Holds the fixed tables behind the toolbar commands and the helpers that read and write the
 * application's settings file. kButtonSettings lists the buttons whose state is kept in settings.
 * kFontSets ties each font set to its two toolbar buttons, its settings key and its File and View
 * menu entries, and lookups scan these tables in order. Numbers are written with "." as the
 * decimal point. They are read back with the C locale first, and only after that through
 * plat::Variant. readMainInteger rounds the value and then checks it against the int32 range and
 * the caller's range.
 */
#include <commands/buttons.h>
#include <commands/menus.h>
#include <commands/settings.h>

#include "globals.h"
#include "modSect.h"

#include <plat/base/error.h>
#include <plat/base/locale.h>
#include <plat/base/variant.h>

#include <QLocale>
#include <cmath>
#include <limits>

namespace commands {

namespace {
// Only the four font-attribute rows carry 1 in the second column. The close-on rows are the State
// ones, and the dispatcher runs no routine when those are clicked.
const std::vector<ButtonSetting> kButtonSettings = {
    {kKeyLargerSize, 0, key::lrgsize, Restore::StateAndRun},
    {kKeyCloseOnCopy, 0, key::clscopy, Restore::State},
    {kKeyCloseOnInsert, 0, key::clsinsrt, Restore::State},
    {kKeyCloseOnDragDrop, 0, key::clsdrag, Restore::State},
    {kKeyLargeView, 0, key::enlarge, Restore::StateAndRun},
    {kKeyUnicodeSupport, 0, key::unicode, Restore::StateAndRun},
    {kKeyKeepFormOnTop, 0, key::OnTop, Restore::StateAndRun},
    {kKeyBoldFontOnOff, 1, key::bold, Restore::ExactOne},
    {kKeyItalicFontOnOff, 1, key::italic, Restore::ExactOne},
    {kKeyUnderLineFontOnOff, 1, key::underl, Restore::ExactOne},
    {kKeyStrikeThruFontOnOff, 1, key::strike, Restore::ExactOne},
    {kKeyMapMatchesFontAttributes, 0, key::cvawfa, Restore::ExactOne},
};

// The fifth column is the font list the set shows. It is 1 only for the favourites, matching
// cboOrmFonts_Click(1) for that set.
const std::vector<FontSet> kFontSets = {
    {1, key::oallf, key::allfnts, kKeyFontNameIndex1, 0, fileItem::OpenWithAll, viewItem::AllFonts},
    {2, key::osyms, key::symsfnts, kKeyFontNameIndex2, 0, fileItem::OpenWithSymbols, viewItem::SymbolFonts},
    {3, key::ofavs, key::favsfnts, kKeyFontNameIndex3, 1, fileItem::OpenWithFavorites, viewItem::Favorites},
};
} // namespace

const std::vector<FontSet>& fontSets() { return kFontSets; }

// Linear search by set number. An unknown number gives nullptr.
const FontSet* fontSet(int number) {
    for (const FontSet& s : kFontSets)
        if (s.number == number) return &s;
    return nullptr;
}

// Matches either the File-side open button or the View-side view button of a set. A key belonging
// to neither gives nullptr.
const FontSet* fontSetOfButton(const QString& button) {
    for (const FontSet& s : kFontSets)
        if (s.openButton == button || s.viewButton == button) return &s;
    return nullptr;
}

// Checks the chosen set's item and unchecks the other two, so exactly one stays checked. fileMenu
// selects the File column or the View column. A null menu is ignored.
void checkFontSet(plat::ui::MenuArray* menu, const FontSet& set, bool fileMenu) {
    if (!menu) return;
    for (const FontSet& s : kFontSets) menu->setChecked(fileMenu ? s.fileItem : s.viewItem, s.number == set.number);
}

const std::vector<ButtonSetting>& buttonSettings() { return kButtonSettings; }

// Reaching the end of the loop raises SubscriptOutOfRange instead of returning a reference.
const ButtonSetting& buttonSetting(QLatin1String button) {
    for (const ButtonSetting& s : kButtonSettings)
        if (s.button == button) return s;
    plat::raise(plat::err::SubscriptOutOfRange);
}

// The "Small" keys hold the cell for 7-row mode and the "Large" keys the cell for 14 rows.
std::pair<QLatin1String, QLatin1String> cellKeys(bool sevenRows) {
    if (sevenRows) return {kKeyLeftBlockSmall, kKeyTopBlockSmall};
    return {kKeyLeftBlockLarge, kKeyTopBlockLarge};
}

// Converts through plat::Variant, which rounds halves to even: 3.5 is stored as "4", 2.5 as "2"
// and 6.6 as "7".
QString wholeNumberText(double v) { return QString::number(plat::Variant(v).toLong()); }

// The C locale rejects group separators, so "1,000" fails the first parse and falls through to the
// Variant conversion. Leading and trailing blanks are trimmed first.
double numberFromSettings(const QString& text) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    if (ok) return v;
    // Files written before numbers were kept the same in every locale, and the automation forms
    // (hexadecimal, currency), still read.
    return plat::Variant(text).toDouble();
}

// Swaps the current locale's decimal separator for "." so that numberFromSettings reads the text
// back with the C locale. For example, "1,5" becomes "1.5".
QString singleText(float v) {
    QString text = plat::singleText(v);
    const QString& point = plat::Locale::current().decimalSeparator;
    if (point != QLatin1String(".")) text.replace(point, QLatin1String("."));
    return text;
}

// Reads from the gAppName section of the file at gIniPath.
QString readMain(QLatin1String key, const QString& defaultValue) {
    return ReadIni(gAppName, key, defaultValue, gIniPath).toString();
}

void writeMain(QLatin1String key, const QString& value) { WriteIni(gAppName, key, value, gIniPath); }

// The default is formatted as text and run through the same parse as a stored value. After
// half-even rounding, anything outside int32 raises Overflow. This includes NaN, because every
// comparison with it is false. A value inside int32 but outside low..high raises
// InvalidPropertyValue.
int32_t readMainInteger(QLatin1String key, int32_t defaultValue, int32_t low, int32_t high) {
    const double v = plat::roundHalfEven(numberFromSettings(readMain(key, QString::number(defaultValue))));
    if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()))
        plat::raise(plat::err::Overflow);
    if (v < low || v > high) plat::raise(plat::err::InvalidPropertyValue);
    return int32_t(v);
}

} // namespace commands
