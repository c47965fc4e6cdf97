#pragma once
// The user's favourite fonts: up to 100 face names kept in the favourites list of the main
// window and in the favourites section of the settings file (gAppName + "_Font_Favorites",
// keys "FFS001" to "FFS100" in list order without gaps, in gIniPath).
#include <QString>
#include <cstdint>

class QWidget;

namespace plat::ui {
class ComboBox;
}

inline constexpr int kMaxFavoriteFonts = 100;

// The title and text of the message the add command shows when the list is full.
extern const QString kFavoritesFullTitle;
extern const QString kFavoritesFullText;

// Every blank-separated word with a capital first letter and small letters after it.
QString ProperCase(const QString& text);

// The favourites section of the settings file.
QString FavoritesSection();

// Mode 1 adds the stored favourites to `favorites` in proper case (without emptying it first;
// missing and empty keys are skipped); mode 0 stores the first 100 entries, deletes the keys
// after the last one and empties the list. Any other mode does nothing.
void LoadSaveFavoriteFonts(plat::ui::ComboBox& favorites, uint8_t mode);

// Adds the selected entry of `fontSet` to `favorites` as it is written, unless it is empty or
// already there in any capitals. A full list refuses with a message owned by `owner` instead.
// The list is not stored.
void AddFavoriteFont(const plat::ui::ComboBox& fontSet, plat::ui::ComboBox& favorites, QWidget* owner);

// Removes the selected favourite, stores the list and loads it again, then selects the entry
// that took the removed one's place (the new last one when the last was removed).
void RemoveFavoriteFont(plat::ui::ComboBox& favorites);
