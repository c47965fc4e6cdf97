/*
 * Finds the theme event for a system sound alias by a case-insensitive search of AliasEvents; a
 * null text when none matches.
 */
#include <plat/sound/aliases.h>

namespace plat::sound {

QString themeEventOf(const QString& alias) {
    for (const AliasEvent& entry : AliasEvents)
        if (alias.compare(QLatin1String(entry.alias), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.themeEvent);
    return {};
}

} // namespace plat::sound
