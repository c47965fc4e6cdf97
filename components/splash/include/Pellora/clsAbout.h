#pragma once
// Pellora's about box: the caller fills the display properties, hands over its own window in
// gm_Me_Passer and calls ShowSplashScreen; the box shows the texts, links and pictures, plays its
// sounds and reports the program icon, its custom button and F1 as events. Callers include only
// this header.
#include <plat/base/text.h>
#include <plat/base/variant.h>
#include <plat/com/guid.h>
#include <plat/ui/picture_ref.h>

#include <QString>
#include <cstdint>

namespace Pellora {

inline constexpr char kAboutProgId[] = "Pellora.clsAbout";
inline constexpr plat::com::Guid CLSID_clsAbout{"{2E0B6C55-4A1F-4C8B-9D3A-7E51F06B2C91}"};
inline constexpr plat::com::Guid IID__clsAbout{"{9B8F2D14-61C3-4E7A-B05D-3A4C8E1F7D26}"};
inline constexpr plat::com::Guid DIID___clsAbout{"{C47A3E90-2D5B-4F16-8A0C-E6B91D4F3A58}"};

// Members in slot order. Colours are OLE colours (a system colour when the top bit is set).
// Property writes store the value alone, except FontNameChange, WarnCaption and YourCompanyName,
// which are also handed to the current window; an open window keeps what it shows.
class _clsAbout {
public:
    virtual ~_clsAbout() = default;

    // The owner of the window: a window object (plat::ui::windowObject); anything else, no owner.
    virtual plat::Variant gm_Me_Passer() = 0;
    virtual void setGm_Me_Passer(const plat::Variant& value) = 0;
    // Releases of a mouse button over the program icon, carried from show to show.
    virtual int16_t IconClicks() = 0;
    virtual void setIconClicks(int16_t value) = 0;
    // True when the box is shown as the program starts: it then closes itself after a second.
    virtual plat::VBool OnLoad() = 0;
    virtual void setOnLoad(plat::VBool value) = 0;
    virtual int32_t ProgramCopyWriteShadowColor() = 0;
    virtual void setProgramCopyWriteShadowColor(int32_t value) = 0;
    virtual int32_t ProgramCopyWriteForeColor() = 0;
    virtual void setProgramCopyWriteForeColor(int32_t value) = 0;
    virtual int32_t MailToAddressForeColor() = 0;
    virtual void setMailToAddressForeColor(int32_t value) = 0;
    virtual int32_t WebAddressForeColor() = 0;
    virtual void setWebAddressForeColor(int32_t value) = 0;
    virtual int32_t WebAddressShadowColor() = 0;
    virtual void setWebAddressShadowColor(int32_t value) = 0;
    virtual int32_t YourCompanyNameShadowColor() = 0;
    virtual void setYourCompanyNameShadowColor(int32_t value) = 0;
    virtual int32_t YourCompanyNameForeColor() = 0;
    virtual void setYourCompanyNameForeColor(int32_t value) = 0;
    virtual int32_t TitleNameTriShadowColor() = 0;
    virtual void setTitleNameTriShadowColor(int32_t value) = 0;
    virtual int32_t TitleNameShadowColor() = 0;
    virtual void setTitleNameShadowColor(int32_t value) = 0;
    virtual int32_t TitleNameForeColor() = 0;
    virtual void setTitleNameForeColor(int32_t value) = 0;
    virtual int32_t VersionalShadowColor() = 0;
    virtual void setVersionalShadowColor(int32_t value) = 0;
    virtual int32_t VersionalForeColor() = 0;
    virtual void setVersionalForeColor(int32_t value) = 0;
    virtual int32_t SplashBackColor() = 0;
    virtual void setSplashBackColor(int32_t value) = 0;
    virtual int32_t LineEtchedShadowColor() = 0;
    virtual void setLineEtchedShadowColor(int32_t value) = 0;
    virtual int32_t LineEtchedForeColor() = 0;
    virtual void setLineEtchedForeColor(int32_t value) = 0;
    virtual QString MailToSubject() = 0;
    virtual void setMailToSubject(const QString& value) = 0;
    virtual QString MailToAddress() = 0;
    virtual void setMailToAddress(const QString& value) = 0;
    virtual QString WebAddress() = 0;
    virtual void setWebAddress(const QString& value) = 0;
    virtual QString ProgramCopyWrite() = 0;
    virtual void setProgramCopyWrite(const QString& value) = 0;
    virtual QString YourCompanyName() = 0;
    virtual void setYourCompanyName(const QString& value) = 0;
    virtual QString Versional() = 0;
    virtual void setVersional(const QString& value) = 0;
    virtual QString TitleName() = 0;
    virtual void setTitleName(const QString& value) = 0;

    // Shows a new window (Modality 0 modeless, 1 modal) owned by the window in gm_Me_Passer,
    // with theIconPicture as the program icon when it holds a picture, then reads IconClicks back
    // from it. Always False; reports no error.
    virtual plat::VBool ShowSplashScreen(int32_t& Modality, plat::Variant& theIconPicture) = 0;

    // Pictures are shared, not copied; null is none.
    virtual plat::ui::PictureRef theBGPicture() = 0;
    virtual void setTheBGPicture(const plat::ui::PictureRef& value) = 0;
    // The background picture's place in the window, in pixels.
    virtual int32_t BGPTop() = 0;
    virtual void setBGPTop(int32_t value) = 0;
    virtual int32_t BGPLeft() = 0;
    virtual void setBGPLeft(int32_t value) = 0;
    virtual QString WarnCaption() = 0;
    virtual void setWarnCaption(const QString& value) = 0;
    virtual QString AuthorCaption() = 0;
    virtual void setAuthorCaption(const QString& value) = 0;
    virtual QString MidiFileName() = 0;
    virtual void setMidiFileName(const QString& value) = 0;
    virtual QString WaveFileName() = 0;
    virtual void setWaveFileName(const QString& value) = 0;
    virtual plat::VBool SoundsOnOff() = 0;
    virtual void setSoundsOnOff(plat::VBool value) = 0;
    virtual QString MailToBody() = 0;
    virtual void setMailToBody(const QString& value) = 0;
    virtual int32_t WarnForeColor() = 0;
    virtual void setWarnForeColor(int32_t value) = 0;
    virtual QString SimilarProgramToolTip() = 0;
    virtual void setSimilarProgramToolTip(const QString& value) = 0;
    virtual QString ServiceToolTip() = 0;
    virtual void setServiceToolTip(const QString& value) = 0;
    virtual QString FlagCountryToolTip() = 0;
    virtual void setFlagCountryToolTip(const QString& value) = 0;
    virtual plat::ui::PictureRef theFlagIcon() = 0;
    virtual void setTheFlagIcon(const plat::ui::PictureRef& value) = 0;
    virtual plat::ui::PictureRef theServiceIcon() = 0;
    virtual void setTheServiceIcon(const plat::ui::PictureRef& value) = 0;
    virtual plat::ui::PictureRef theSimilarProgramIcon() = 0;
    virtual void setTheSimilarProgramIcon(const plat::ui::PictureRef& value) = 0;
    virtual QString SimilarProgramWebAddress() = 0;
    virtual void setSimilarProgramWebAddress(const QString& value) = 0;
    virtual QString ServiceWebAddress() = 0;
    virtual void setServiceWebAddress(const QString& value) = 0;
    virtual plat::VBool WarnFontBold() = 0;
    virtual void setWarnFontBold(plat::VBool value) = 0;
    virtual QString CountryFlagWebAddress() = 0;
    virtual void setCountryFlagWebAddress(const QString& value) = 0;
    virtual QString SupportToAddress() = 0;
    virtual void setSupportToAddress(const QString& value) = 0;
    virtual QString SupportCaption() = 0;
    virtual void setSupportCaption(const QString& value) = 0;
    virtual int32_t SupportToAddressForeColor() = 0;
    virtual void setSupportToAddressForeColor(int32_t value) = 0;
    virtual QString ProgramIconWebAddress() = 0;
    virtual void setProgramIconWebAddress(const QString& value) = 0;
    virtual QString LogoWebAddress() = 0;
    virtual void setLogoWebAddress(const QString& value) = 0;
    // The face of the title, version, copyright, company and warning lines.
    virtual QString FontNameChange() = 0;
    virtual void setFontNameChange(const QString& value) = 0;
    // Stored and handed to the window; the button keeps its caption "&System Info".
    virtual QString CustomCaption() = 0;
    virtual void setCustomCaption(const QString& value) = 0;
    // Shows and enables the window's "&System Info" button.
    virtual plat::VBool CustomVisible() = 0;
    virtual void setCustomVisible(plat::VBool value) = 0;
    // The library's help file, one for all its classes.
    virtual void SetHelpFile(const QString& strHelpFile) = 0;
};

// Events, raised synchronously, every argument by reference:
//   1 ProgramIconClick(Button: Integer, cntClicks: Integer): a mouse button (1 left, 2 right,
//     4 middle) released over the program icon; cntClicks is IconClicks after counting it.
//   2 CustomClick(): the "&System Info" button was clicked.
//   3 F1keypressed(): F1 released in the window, whatever the shift keys.

} // namespace Pellora
