#pragma once
// Pellora's splash screen: the caller fills the display properties, hands over its own window in
// gm_Me_Passer, calls ShowSplashScreen and reports its loading through DisplayProgressThis. The
// window closes itself after SplashMilliseconds or when clicked. Callers include only this header.
#include <plat/base/text.h>
#include <plat/base/variant.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

namespace Pellora {

inline constexpr char kSplashProgId[] = "Pellora.clsSplash";
inline constexpr plat::com::Guid CLSID_clsSplash{"{7FC0C12F-80D9-4756-A6E5-6F64373E3E64}"};
inline constexpr plat::com::Guid IID__clsSplash{"{A6152D07-90F2-4482-BC15-7EFEB2208D57}"};
inline constexpr plat::com::Guid DIID___clsSplash{"{52187397-BAE6-4461-8BAC-A028D3C1A055}"};

// Members in slot order. Colours are OLE colours (a system colour when the top bit is set).
// Property writes store the value alone, except Status, which an open window also shows.
class _clsSplash {
public:
    virtual ~_clsSplash() = default;

    virtual int32_t TitleNameTriShadowColor() = 0;
    virtual void setTitleNameTriShadowColor(int32_t value) = 0;
    virtual int32_t TitleNameShadowColor() = 0;
    virtual void setTitleNameShadowColor(int32_t value) = 0;
    virtual int32_t TitleNameForeColor() = 0;
    virtual void setTitleNameForeColor(int32_t value) = 0;
    virtual int32_t AliasShadowColor() = 0;
    virtual void setAliasShadowColor(int32_t value) = 0;
    virtual int32_t AliasForeColor() = 0;
    virtual void setAliasForeColor(int32_t value) = 0;
    virtual int32_t VersionalShadowColor() = 0;
    virtual void setVersionalShadowColor(int32_t value) = 0;
    virtual int32_t VersionalForeColor() = 0;
    virtual void setVersionalForeColor(int32_t value) = 0;
    virtual int32_t SplashBackColor() = 0;
    virtual void setSplashBackColor(int32_t value) = 0;
    // Milliseconds from the window's loading to its closing; 0 or less becomes 2000 at the show.
    virtual int16_t SplashMilliseconds() = 0;
    virtual void setSplashMilliseconds(int16_t value) = 0;
    virtual QString Versional() = 0;
    virtual void setVersional(const QString& value) = 0;
    virtual QString Alias() = 0;
    virtual void setAlias(const QString& value) = 0;
    virtual QString TitleName() = 0;
    virtual void setTitleName(const QString& value) = 0;

    // Shows a new window (Modality 0 modeless, 1 modal) owned by the window in gm_Me_Passer,
    // with theIconPicture as the program icon when it holds a picture. Always False; reports
    // no error.
    virtual plat::VBool ShowSplashScreen(int32_t& Modality, plat::Variant& theIconPicture) = 0;

    virtual int32_t StatusShadowColor() = 0;
    virtual void setStatusShadowColor(int32_t value) = 0;
    virtual int32_t StatusForeColor() = 0;
    virtual void setStatusForeColor(int32_t value) = 0;
    virtual QString Status() = 0;
    virtual void setStatus(const QString& value) = 0;
    // The owner of the window: a window object (plat::ui::windowObject); anything else, no owner.
    virtual plat::Variant gm_Me_Passer() = 0;
    virtual void setGm_Me_Passer(const plat::Variant& value) = 0;
    virtual int32_t LineEtchedShadowColor() = 0;
    virtual void setLineEtchedShadowColor(int32_t value) = 0;
    virtual int32_t LineEtchedForeColor() = 0;
    virtual void setLineEtchedForeColor(int32_t value) = 0;
    virtual QString MidiFileName() = 0;
    virtual void setMidiFileName(const QString& value) = 0;
    virtual QString WaveFileName() = 0;
    virtual void setWaveFileName(const QString& value) = 0;
    virtual plat::VBool SoundsOnOff() = 0;
    virtual void setSoundsOnOff(plat::VBool value) = 0;

    // The strip shows wTotalNow of wHighBound with sOptDisplay centred (empty: wTotalNow / 10
    // as "#0 Sec."). A high bound of 0 on an open window raises 380; without an open window
    // nothing happens.
    virtual void DisplayProgressThis(int32_t wTotalNow, int32_t wHighBound, const QString& sOptDisplay) = 0;
    // The library's help file, one for all its classes.
    virtual void SetHelpFile(const QString& strHelpFile) = 0;
};

// Event, raised synchronously with no arguments: 1 F1keypressed() (F1 released in the window).

} // namespace Pellora
