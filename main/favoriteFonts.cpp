/*
 * Keeps a list of favourite font names in a combo box and in the ini section FavoritesSection(),
 * one name per key from FavoriteKey(1) to FavoriteKey(kFavoriteKeyCount). Loading appends each
 * non-empty stored name in proper case. Saving writes the box's first kMaxFavoriteFonts entries,
 * blanks the remaining keys and empties the box, so a save must be followed by a load to refill
 * it, as RemoveFavoriteFont does. Adding a font changes only the box, and it is refused with a
 * message once kMaxFavoriteFonts entries are present.
 */
#include "favoriteFonts.h"

#include "globals.h"
#include "modSect.h"

#include <plat/base/text.h>
#include <plat/ui/combobox.h>
#include <plat/ui/messagebox.h>

const QString kFavoritesFullTitle = QStringLiteral("Maximum favorite fonts reached.....100");
const QString kFavoritesFullText = QStringLiteral("Maximum favorite fonts reached.....100\n"
                                                  "\n"
                                                  "Please remove a favorite to add another.\n"
                                                  "\n"
                                                  "Instructions:\n"
                                                  "    Procedure_1:   Select view favorite fonts from the toolbar.\n"
                                                  "    \n"
                                                  "    Procedure_2:   Select a font from the dropdown list.\n"
                                                  "    \n"
                                                  "    Procedure_3:   Click remove favorite font from the toolbar.\n");

// Lowercases the text, then capitalises the first character and each character after a space. Only
// spaces split words, so "times NEW roman" becomes "Times New Roman" but "arial-black" becomes
// "Arial-black".
QString ProperCase(const QString& text) {
    QString result = plat::lcase(text);
    bool wordStart = true;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (wordStart && c != QLatin1Char(' ')) result.replace(i, 1, plat::ucase(QStringView(result).mid(i, 1)));
        wordStart = c == QLatin1Char(' ');
    }
    return result;
}

QString FavoritesSection() { return gAppName + kSectionFavoritesSuffix; }

namespace {

// Appends to whatever the box already holds. Empty keys are skipped, so gaps between stored keys
// close up in the box.
void loadFavorites(plat::ui::ComboBox& favorites) {
    const QString section = FavoritesSection();
    for (int i = 1; i <= kFavoriteKeyCount; ++i) {
        const QString name = TrimNul(ReadIni(section, FavoriteKey(i), QString(), gIniPath).toString());
        if (!name.isEmpty()) favorites.addEntry(ProperCase(name));
    }
}

// Writes at most kMaxFavoriteFonts entries, then blanks every later key so that load no longer
// finds older names there, then empties the box. With 3 entries, keys 1 to 3 get them and keys 4
// to kFavoriteKeyCount get empty strings.
void saveFavorites(plat::ui::ComboBox& favorites) {
    const QString section = FavoritesSection();
    const int n = std::min(favorites.entryCount(), kMaxFavoriteFonts);
    for (int k = 1; k <= n; ++k) WriteIni(section, FavoriteKey(k), favorites.entry(k - 1), gIniPath);
    for (int k = n + 1; k <= kFavoriteKeyCount; ++k) WriteIni(section, FavoriteKey(k), QString(), gIniPath);
    favorites.clear();
}

} // namespace

// Mode 1 loads, mode 0 saves and clears the box, and any other mode does nothing.
void LoadSaveFavoriteFonts(plat::ui::ComboBox& favorites, uint8_t mode) {
    if (mode == 1)
        loadFavorites(favorites);
    else if (mode == 0)
        saveFavorites(favorites);
}

void AddFavoriteFont(const plat::ui::ComboBox& fontSet, plat::ui::ComboBox& favorites, QWidget* owner) {
    // The full check comes first, so the message shows even when nothing is selected.
    if (favorites.entryCount() >= kMaxFavoriteFonts) {
        plat::ui::msgBox(kFavoritesFullText, plat::ui::mb::Exclamation | plat::ui::mb::OkOnly, kFavoritesFullTitle,
                         owner);
        return;
    }
    const int selected = fontSet.listIndex();
    // No selection gives an empty name, which is ignored. Exact matches are not added twice. Only
    // the box changes, and nothing reaches the ini until a save.
    const QString name = selected >= 0 ? fontSet.entry(selected) : QString();
    if (name.isEmpty()) return;
    if (favorites.findExact(name) >= 0) return;
    favorites.addEntry(name);
}

void RemoveFavoriteFont(plat::ui::ComboBox& favorites) {
    const int k = favorites.listIndex();
    favorites.removeEntry(k);
    // Saving and reloading compacts the stored keys and proper-cases the list, so the selection is
    // set again afterwards.
    saveFavorites(favorites);
    loadFavorites(favorites);
    if (k < 0) return;
    // Keeps the selection on the removed slot's neighbour. With 5 entries, removing index 2
    // selects the former index 3, now at 2. Removing index 4 gives n == k == 4, so the new last
    // entry, 3, is selected. A list emptied from index 0 gets no selection.
    const int n = favorites.entryCount();
    if (k == 0) {
        if (n > 0) favorites.setListIndex(0);
    } else {
        favorites.setListIndex(k == n ? k - 1 : k);
    }
}
