#pragma once
// System sound aliases, the names programs ask for, and the freedesktop sound theme's events that
// play them.
#include <QString>
#include <array>
#include <plat/sound/export.h>

namespace plat::sound {

namespace alias {
inline constexpr const char* Default = ".Default";
inline constexpr const char* Asterisk = "SystemAsterisk";
inline constexpr const char* Exclamation = "SystemExclamation";
inline constexpr const char* Hand = "SystemHand";
inline constexpr const char* Question = "SystemQuestion";
} // namespace alias

struct PLAT_SOUND_EXPORT AliasEvent {
    const char* alias;
    const char* themeEvent;
};

inline constexpr std::array<AliasEvent, 5> AliasEvents{{
    {alias::Default, "bell"},
    {alias::Asterisk, "dialog-information"},
    {alias::Exclamation, "dialog-warning"},
    {alias::Hand, "dialog-error"},
    {alias::Question, "window-question"},
}};

// The theme event of an alias (letter case does not matter, as with the system's names); a null
// text for any other name, which plays nothing.
PLAT_SOUND_EXPORT QString themeEventOf(const QString& alias);

} // namespace plat::sound
