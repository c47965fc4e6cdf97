#pragma once
// Pellora's history viewer: a program's version history (a text file between a text before and a
// text after it) in a read-only box under the program's title and version line. The caller fills
// the display properties, hands over its own window in gm_Me_Passer and calls ShowHistoryScreen.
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

inline constexpr char kHistoryProgId[] = "Pellora.clsHistory";
inline constexpr plat::com::Guid CLSID_clsHistory{"{17CA3F07-C53E-4BB7-A525-822092C26DE6}"};
inline constexpr plat::com::Guid IID__clsHistory{"{2448224F-87EA-4F35-8DF8-8EC539B70055}"};
inline constexpr plat::com::Guid DIID___clsHistory{"{D72497C3-E019-4B72-B16F-FF321F87E7D9}"};

// Members in slot order. Colours are OLE colours. By name, HistoryFont and theBGPicture are
// objects (get, and set by reference).
class _clsHistory {
public:
    virtual ~_clsHistory() = default;

    virtual plat::Variant gm_Me_Passer() = 0;
    virtual void setGm_Me_Passer(const plat::Variant& value) = 0;
    virtual int32_t HistoryBackColor() = 0;
    virtual void setHistoryBackColor(int32_t value) = 0;
    // The text box's font; null keeps its design font.
    virtual std::shared_ptr<plat::ui::FontObject> HistoryFont() = 0;
    virtual void setHistoryFont(const std::shared_ptr<plat::ui::FontObject>& value) = 0;
    virtual QString HistoryAfterFileText() = 0;
    virtual void setHistoryAfterFileText(const QString& value) = 0;
    virtual QString HistoryBeforeFileText() = 0;
    virtual void setHistoryBeforeFileText(const QString& value) = 0;
    // The history file: UTF-8 when it is valid UTF-8, else Windows-1252.
    virtual QString HistoryFile() = 0;
    virtual void setHistoryFile(const QString& value) = 0;
    virtual int32_t HistoryForeColor() = 0;
    virtual void setHistoryForeColor(int32_t value) = 0;
    virtual plat::ui::PictureRef theBGPicture() = 0;
    virtual void settheBGPicture(const plat::ui::PictureRef& value) = 0;
    // Place of the background picture, in pixels of the window's inner area.
    virtual int32_t BGPTop() = 0;
    virtual void setBGPTop(int32_t value) = 0;
    virtual int32_t BGPLeft() = 0;
    virtual void setBGPLeft(int32_t value) = 0;
    // Mouse-button releases over the program icon, counted on by each window.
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
    virtual plat::VBool ShowHistoryScreen(int32_t& Modality, plat::Variant& theIconPicture) = 0;

    virtual QString MidiFileName() = 0;
    virtual void setMidiFileName(const QString& value) = 0;
    virtual QString WaveFileName() = 0;
    virtual void setWaveFileName(const QString& value) = 0;
    virtual plat::VBool SoundsOnOff() = 0;
    virtual void setSoundsOnOff(plat::VBool value) = 0;
    virtual void SetHelpFile(const QString& strHelpFile) = 0;
};

// Events, raised synchronously:
//   1 ProgramIconClick(int16_t& Button, int16_t& cntClicks)   a button released over the icon
//   2 F1keypressed()                                          F1 released in the window

} // namespace Pellora
