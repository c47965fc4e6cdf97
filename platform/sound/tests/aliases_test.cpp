#include <plat/sound/aliases.h>

#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace plat::sound;

TEST(Aliases, MapToThemeEvents) {
    const struct {
        const char* alias;
        const char* event; // nullptr: no sound
    } cases[] = {
        {".Default", "bell"},
        {"SystemAsterisk", "dialog-information"},
        {"SystemExclamation", "dialog-warning"},
        {"SystemHand", "dialog-error"},
        {"SystemQuestion", "window-question"},
        {"systemhand", "dialog-error"}, // the system's names ignore letter case
        {"SystemStart", nullptr},
        {"Default", nullptr},
        {"", nullptr},
        {"dialog-error", nullptr}, // a theme event is not an alias
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alias);
        const QString event = themeEventOf(QString::fromLatin1(c.alias));
        if (c.event)
            EXPECT_EQ(event, QLatin1String(c.event));
        else
            EXPECT_TRUE(event.isNull());
    }
    EXPECT_TRUE(themeEventOf(QString()).isNull());
}

// Every alias's event has a sound in the installed freedesktop theme, so none plays silence.
TEST(Aliases, EveryEventHasAFileInTheInstalledTheme) {
    for (const AliasEvent& entry : AliasEvents) {
        SCOPED_TRACE(entry.alias);
        bool found = false;
        for (const char* ext : {".oga", ".ogg", ".wav"}) {
            const QString name =
                QStringLiteral("sounds/freedesktop/stereo/") + QLatin1String(entry.themeEvent) + QLatin1String(ext);
            found = found || !QStandardPaths::locate(QStandardPaths::GenericDataLocation, name).isEmpty();
        }
        EXPECT_TRUE(found) << entry.themeEvent;
    }
}
