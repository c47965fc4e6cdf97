#pragma once
// The about box's display values, one field per property of the same name: clsAbout keeps one set
// with its defaults, and each show copies it whole into the new window, which starts with every
// value empty, 0 or False. Pictures and the owner travel apart.
#include "window_values.h"

#include <plat/base/text.h>

#include <QString>
#include <cstdint>

namespace Pellora {

// The credits and history windows' values, with the copyright, company, link, warning, support and
// custom button values of the about box.
struct AboutValues : InfoValues {
    int32_t ProgramCopyWriteShadowColor = 0;
    int32_t ProgramCopyWriteForeColor = 0;
    int32_t MailToAddressForeColor = 0;
    int32_t WebAddressForeColor = 0;
    int32_t WebAddressShadowColor = 0;
    int32_t YourCompanyNameShadowColor = 0;
    int32_t YourCompanyNameForeColor = 0;
    QString MailToSubject;
    QString MailToAddress;
    QString WebAddress;
    QString ProgramCopyWrite;
    QString YourCompanyName;
    QString WarnCaption;
    QString AuthorCaption;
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
