#pragma once
// Installed font families as the Windows font enumeration reports them, and the character that a
// code of the system code page shows in a font.
#include <QChar>
#include <QString>
#include <cstdint>
#include <plat/fonts/export.h>
#include <vector>

namespace plat::fonts {

// Font types of the enumeration: a bitmap face or an outline (TrueType or OpenType) face.
enum class FontType : int { Raster = 1, TrueType = 4 };

inline constexpr uint8_t kAnsiCharset = 0;
inline constexpr uint8_t kSymbolCharset = 2;

struct PLAT_FONTS_EXPORT FontFamily {
    QString name;    // the face name, without a foundry suffix
    FontType type;   // TrueType when any face of the family is an outline face
    uint8_t charset; // kSymbolCharset for a symbol font (see isSymbolFont), else kAnsiCharset
};

// The installed families that can be drawn, one entry per name, sorted by name without regard
// to case. Needs a QGuiApplication.
PLAT_FONTS_EXPORT std::vector<FontFamily> families();
// Lists the installed faces and their character sets on another thread, so that the first
// families() of a start finds that work done (it waits for it). Needs no application object.
PLAT_FONTS_EXPORT void prefetchFamilies();

// Whether a family is a symbol-charset font: one of its faces has a symbol cmap or the symbol
// bit of the OS/2 code-page range. False for a family that is not installed.
PLAT_FONTS_EXPORT bool isSymbolFont(const QString& family);
PLAT_FONTS_EXPORT uint8_t charsetOf(const QString& family);

// Where the character sets of faces are kept between starts (see charset_cache.h); empty for the
// user's own cache file. What the process knew of them is read again from there.
PLAT_FONTS_EXPORT void setCharsetCacheFile(const QString& path);

// The family under its installed name when it is installed; otherwise the first installed family
// that fontconfig's configuration offers as its metric-compatible equivalent (a family bound as
// strongly as the name itself, as the metric aliases bind Liberation Serif to Times New Roman);
// empty when there is neither.
PLAT_FONTS_EXPORT QString installedOrEquivalent(const QString& family);

// The families the windows were designed in that Linux seldom has, each with the installed
// faces nearest to it in width, best first. Every QFont of the process asks for them (they are
// Qt's font substitutions from the start of the application on): the first one installed draws
// a design family that is not installed itself.
struct DesignFamily {
    const char* design;
    std::vector<const char*> standIns;
};
PLAT_FONTS_EXPORT const std::vector<DesignFamily>& designFamilies();

// The family Qt draws for a name: the name when Qt has it, else its first installed stand-in
// (designFamilies), else the family fontconfig matches it to, which is Qt's own first fallback.
// Qt searches for that fallback again at every size and style it is asked for (milliseconds
// each with many fonts installed); this finds it once per name. Needs a QGuiApplication.
PLAT_FONTS_EXPORT QString drawableFamily(const QString& family);

// The character that the code of the system code page (Windows-1252) shows: its Windows-1252
// character, or for a symbol font the code point U+F000 plus the code, where symbol fonts keep
// their glyphs.
PLAT_FONTS_EXPORT QChar charOfCode(uint8_t code, bool symbolFont);

} // namespace plat::fonts
