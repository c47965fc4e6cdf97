#pragma once
// The about box's display values, one field per property of the same name: clsAbout keeps one set
// with its defaults, and each show copies it whole into the new window, which starts with every
// value empty, 0 or False. Pictures and the owner travel apart.
#include <plat/base/text.h>

#include <QString>
#include <cstdint>

namespace Pellora {

struct AboutValues {
    int16_t IconClicks = 0;
    plat::VBool OnLoad = plat::kFalse;
    int32_t ProgramCopyWriteShadowColor = 0;
    int32_t ProgramCopyWriteForeColor = 0;
    int32_t MailToAddressForeColor = 0;
    int32_t WebAddressForeColor = 0;
    int32_t WebAddressShadowColor = 0;
    int32_t YourCompanyNameShadowColor = 0;
    int32_t YourCompanyNameForeColor = 0;
    int32_t TitleNameTriShadowColor = 0;
    int32_t TitleNameShadowColor = 0;
    int32_t TitleNameForeColor = 0;
    int32_t VersionalShadowColor = 0;
    int32_t VersionalForeColor = 0;
    int32_t SplashBackColor = 0;
    int32_t LineEtchedShadowColor = 0;
    int32_t LineEtchedForeColor = 0;
    QString MailToSubject;
    QString MailToAddress;
    QString WebAddress;
    QString ProgramCopyWrite;
    QString YourCompanyName;
    QString Versional;
    QString TitleName;
    int32_t BGPTop = 0;
    int32_t BGPLeft = 0;
    QString WarnCaption;
    QString AuthorCaption;
    QString MidiFileName;
    QString WaveFileName;
    plat::VBool SoundsOnOff = plat::kFalse;
    QString MailToBody;
    int32_t WarnForeColor = 0;
    QString SimilarProgramToolTip;
    QString ServiceToolTip;
    QString FlagCountryToolTip;
    QString SimilarProgramWebAddress;
    QString ServiceWebAddress;
    plat::VBool WarnFontBold = plat::kFalse;
    QString CountryFlagWebAddress;
    QString SupportToAddress;
    QString SupportCaption;
    int32_t SupportToAddressForeColor = 0;
    QString ProgramIconWebAddress;
    QString LogoWebAddress;
    QString FontNameChange;
    QString CustomCaption;
    plat::VBool CustomVisible = plat::kFalse;
};

} // namespace Pellora
