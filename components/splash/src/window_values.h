#pragma once
// The display values that the splash, credits and history objects hand to their windows, one field
// per property of the same name: an object keeps one set with its defaults, and each show copies it
// whole into the new window, which starts with every value empty, 0 or False. Pictures, the owner
// and the splash's status line travel apart.
#include <plat/base/text.h>
#include <plat/ui/colors.h>

#include <QString>
#include <cstdint>
#include <memory>

namespace plat::ui {
class FontObject;
}

namespace Pellora {

// In all three windows: the title and version lines with their shadows, the background colour,
// the etched lines and the sounds.
struct TitleValues {
    plat::VBool SoundsOnOff = plat::kFalse;
    QString MidiFileName;
    QString WaveFileName;
    int32_t TitleNameTriShadowColor = 0;
    int32_t TitleNameShadowColor = 0;
    int32_t TitleNameForeColor = 0;
    int32_t VersionalShadowColor = 0;
    int32_t VersionalForeColor = 0;
    int32_t SplashBackColor = 0;
    int32_t LineEtchedShadowColor = 0;
    int32_t LineEtchedForeColor = 0;
    QString Versional;
    QString TitleName;
};

// The objects' colours at creation: raised 3-D text on the button face, and etched lines in the
// button shadow with a highlight below.
inline TitleValues defaultTitleValues() {
    using namespace plat::ui::syscolor;
    TitleValues values;
    values.TitleNameTriShadowColor = ole(ButtonShadow);
    values.TitleNameShadowColor = ole(ButtonHighlight);
    values.TitleNameForeColor = ole(ButtonText);
    values.VersionalShadowColor = ole(ButtonHighlight);
    values.VersionalForeColor = ole(ButtonText);
    values.SplashBackColor = ole(ButtonFace);
    values.LineEtchedShadowColor = ole(ButtonHighlight);
    values.LineEtchedForeColor = ole(ButtonShadow);
    return values;
}

// The splash window adds its alias and status lines and its display time.
struct SplashValues : TitleValues {
    int32_t AliasShadowColor = 0;
    int32_t AliasForeColor = 0;
    int32_t StatusShadowColor = 0;
    int32_t StatusForeColor = 0;
    int16_t SplashMilliseconds = 0;
    QString Alias;
};

// The credits and history windows add the background picture's place and the program icon's
// click count, which the object reads back after each show.
struct InfoValues : TitleValues {
    int32_t BGPTop = 0;
    int32_t BGPLeft = 0;
    int16_t IconClicks = 0;
    plat::VBool OnLoad = plat::kFalse;
};

// What the credits window scrolls, and how.
struct CreditsValues {
    plat::VBool ReStartSoundOnRollOver = plat::kFalse;
    std::shared_ptr<plat::ui::FontObject> ScrollerFont;
    int32_t AlignText = 0;
    QString ScrollerAfterFileText;
    QString ScrollerBeforeFileText;
    QString ScrollerCreditFile;
    int32_t FadePercent = 0;
    int32_t ScrollerSpeed = 0;
    int32_t ScrollerForeColor = 0;
};

// What the history viewer shows, and in which colours and font.
struct HistoryValues {
    int32_t HistoryBackColor = 0;
    std::shared_ptr<plat::ui::FontObject> HistoryFont;
    QString HistoryAfterFileText;
    QString HistoryBeforeFileText;
    QString HistoryFile;
    int32_t HistoryForeColor = 0;
};

} // namespace Pellora
