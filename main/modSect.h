#pragma once
// The settings file: its sections and keys, and the helpers through which the main program
// reads and writes every INI value.
#include <plat/base/variant.h>

#include <QLatin1String>
#include <QString>

// Writes one value. A null value (no text at all) deletes the key; an empty one writes the key
// with nothing after "=". Failures are silent: the file stays as it was.
void WriteIni(const QString& section, const QString& key, const QString& value, const QString& file);

// Reads one value as text: the stored value cut to 254 characters, or the default (a null
// default counts as empty) when the file, the section or the key is missing, or the read fails.
plat::Variant ReadIni(const QString& section, const QString& key, const QString& defaultValue, const QString& file);

// The part before the first NUL when the text holds one (blanks kept); otherwise the text
// without the blanks at both ends.
QString TrimNul(const QString& text);

// The settings file's name in the data folder.
inline constexpr QLatin1String kIniFileName{"Ormlet.ini"};

// Sections besides the main one (which is gAppName).
inline constexpr QLatin1String kSectionSplash{"Splash"};
// The favourites section is gAppName followed by this; its keys are "FFS" and 001 to 100.
inline constexpr QLatin1String kSectionFavoritesSuffix{"_Font_Favorites"};
inline constexpr QLatin1String kKeyFavoritePrefix{"FFS"};
inline constexpr int kFavoriteKeyCount = 100;
// The section a hosted window uses when its host names none.
inline constexpr QLatin1String kSectionHostedDefault{"Default_Ormlets"};

// Key of the splash section: 1 shows the splash screen while the window loads.
inline constexpr QLatin1String kKeyOnOff{"OnOff"};

// Keys of the main section.
inline constexpr QLatin1String kKeyButtonText{"OrmButtonText"};
inline constexpr QLatin1String kKeyOpenWithTheseFonts{"OrmOpenWithTheseFonts"};
inline constexpr QLatin1String kKeyFontNameIndex0{"OrmFontNameIndex0"};
inline constexpr QLatin1String kKeyFontNameIndex1{"OrmFontNameIndex1"};
inline constexpr QLatin1String kKeyFontNameIndex2{"OrmFontNameIndex2"};
inline constexpr QLatin1String kKeyFontNameIndex3{"OrmFontNameIndex3"};
inline constexpr QLatin1String kKeyOpenThisFontSet{"OrmOpenThisFontSet"};
inline constexpr QLatin1String kKeyLargerSize{"OrmLargerSize"};
inline constexpr QLatin1String kKeyCloseOnCopy{"OrmCloseOnCopy"};
inline constexpr QLatin1String kKeyCloseOnInsert{"OrmCloseOnInsert"};
inline constexpr QLatin1String kKeyCloseOnDragDrop{"OrmCloseOnDragDrop"};
inline constexpr QLatin1String kKeyLargeView{"OrmLargeView"};
inline constexpr QLatin1String kKeyUnicodeSupport{"OrmUnicodeSupport"};
inline constexpr QLatin1String kKeyKeepFormOnTop{"OrmKeepFormOnTop"};
inline constexpr QLatin1String kKeyBoldFontOnOff{"OrmBoldFontOnOff"};
inline constexpr QLatin1String kKeyItalicFontOnOff{"OrmItalicFontOnOff"};
inline constexpr QLatin1String kKeyUnderLineFontOnOff{"OrmUnderLineFontOnOff"};
inline constexpr QLatin1String kKeyStrikeThruFontOnOff{"OrmStrikeThruFontOnOff"};
inline constexpr QLatin1String kKeyMapMatchesFontAttributes{"OrmMapMatchesFontAttributes"};
inline constexpr QLatin1String kKeyPreviewForeColor{"OrmPreviewForeColor"};
inline constexpr QLatin1String kKeyRTBFontSize{"OrmRTBFontSize"};
inline constexpr QLatin1String kKeyFontSizeIndex{"OrmFontSizeIndex"};
inline constexpr QLatin1String kKeyFlatBarStyle{"OrmFlatBarStyle"};
inline constexpr QLatin1String kKeyLeftBlockLarge{"OrmLeftBlockLarge"};
inline constexpr QLatin1String kKeyTopBlockLarge{"OrmTopBlockLarge"};
inline constexpr QLatin1String kKeyLeftBlockSmall{"OrmLeftBlockSmall"};
inline constexpr QLatin1String kKeyTopBlockSmall{"OrmTopBlockSmall"};
inline constexpr QLatin1String kKeyFrmOrmletLT{"OrmFrmOrmlet_LT"};
inline constexpr QLatin1String kKeyFrmOrmletTT{"OrmFrmOrmlet_TT"};
inline constexpr QLatin1String kKeyFrmOrmletWT{"OrmFrmOrmlet_WT"};
inline constexpr QLatin1String kKeyFrmOrmletHT{"OrmFrmOrmlet_HT"};

// The favourites key of a position from 1 to 100: "FFS001" ... "FFS100".
QString FavoriteKey(int number);
