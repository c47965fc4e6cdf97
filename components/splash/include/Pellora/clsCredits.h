#pragma once
// Pellora's credits window: a program's credits scrolling up through a box, fading in at its
// bottom edge and out at its top, under the program's title and version line. The caller fills
// the display properties, hands over its own window in gm_Me_Passer and calls ShowCreditsScreen.
#include <plat/base/text.h>
#include <plat/base/variant.h>
#include <plat/com/guid.h>
#include <plat/ui/picture_ref.h>

#include <QString>
#include <cstdint>
#include <memory>

namespace plat::ui {
class FontObject;
}

namespace Pellora {

inline constexpr char kCreditsProgId[] = "Pellora.clsCredits";
inline constexpr plat::com::Guid CLSID_clsCredits{"{4BB68AAC-D936-4A72-B076-4807DFE54DE0}"};
inline constexpr plat::com::Guid IID__clsCredits{"{32B9A041-550C-4802-9EC5-CF74A7EEC342}"};
inline constexpr plat::com::Guid DIID___clsCredits{"{8BA005D8-1A2D-4692-B6AC-AA0E33A6AACA}"};

// Members in slot order. Colours are OLE colours. By name, theBGPicture and ScrollerFont are
// objects (get, and set by reference).
class _clsCredits {
public:
    virtual ~_clsCredits() = default;

    virtual plat::Variant gm_Me_Passer() = 0;
    virtual void setGm_Me_Passer(const plat::Variant& value) = 0;
    virtual plat::ui::PictureRef theBGPicture() = 0;
    virtual void settheBGPicture(const plat::ui::PictureRef& value) = 0;
    virtual int32_t BGPTop() = 0;
    virtual void setBGPTop(int32_t value) = 0;
    virtual int32_t BGPLeft() = 0;
    virtual void setBGPLeft(int32_t value) = 0;
    virtual int16_t IconClicks() = 0;
    virtual void setIconClicks(int16_t value) = 0;
    virtual plat::VBool OnLoad() = 0;
    virtual void setOnLoad(plat::VBool value) = 0;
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
    virtual QString Versional() = 0;
    virtual void setVersional(const QString& value) = 0;
    virtual QString TitleName() = 0;
    virtual void setTitleName(const QString& value) = 0;

    // Shows a new window (Modality 0 modeless, 1 modal) owned by the window in gm_Me_Passer;
    // then takes the window's IconClicks back. Always False; reports no error.
    virtual plat::VBool ShowCreditsScreen(int32_t& Modality, plat::Variant& theIconPicture) = 0;

    // 0 left, 1 right, 2 centred.
    virtual int32_t AlignText() = 0;
    virtual void setAlignText(int32_t value) = 0;
    virtual QString ScrollerAfterFileText() = 0;
    virtual void setScrollerAfterFileText(const QString& value) = 0;
    virtual QString ScrollerBeforeFileText() = 0;
    virtual void setScrollerBeforeFileText(const QString& value) = 0;
    // The credits file: one paragraph a line, with at most one "[DateDiff,...]" macro a line.
    virtual QString ScrollerCreditFile() = 0;
    virtual void setScrollerCreditFile(const QString& value) = 0;
    // The fading zones, in per cent of the box's height; 0 fades nothing.
    virtual int32_t FadePercent() = 0;
    virtual void setFadePercent(int32_t value) = 0;
    // Twips the text moves up on each tick (every 10 ms).
    virtual int32_t ScrollerSpeed() = 0;
    virtual void setScrollerSpeed(int32_t value) = 0;
    virtual int32_t ScrollerForeColor() = 0;
    virtual void setScrollerForeColor(int32_t value) = 0;
    virtual std::shared_ptr<plat::ui::FontObject> ScrollerFont() = 0;
    virtual void setScrollerFont(const std::shared_ptr<plat::ui::FontObject>& value) = 0;
    virtual QString MidiFileName() = 0;
    virtual void setMidiFileName(const QString& value) = 0;
    virtual QString WaveFileName() = 0;
    virtual void setWaveFileName(const QString& value) = 0;
    virtual plat::VBool SoundsOnOff() = 0;
    virtual void setSoundsOnOff(plat::VBool value) = 0;
    // True: the sounds start each time the credits begin again, not when the window opens.
    virtual plat::VBool ReStartSoundOnRollOver() = 0;
    virtual void setReStartSoundOnRollOver(plat::VBool value) = 0;
    virtual void SetHelpFile(const QString& strHelpFile) = 0;
};

// Events, raised synchronously:
//   1 ProgramIconClick(int16_t& Button, int16_t& cntClicks)   a button released over the icon
//   2 F1keypressed()                                          F1 released in the window

} // namespace Pellora
