#pragma once
// The history viewer's settings object: keeps its own copy of every display property and hands
// them to a new window at each show.
#include <Pellora/clsHistory.h>

#include <plat/com/dispatch_table.h>
#include <plat/com/events.h>
#include <plat/ui/colors.h>
#include <plat/ui/font_object.h>
#include <plat/ui/picture.h>

#include <QPointer>
#include <memory>

namespace Pellora {

class frmHistory;

class clsHistory final : public _clsHistory,
                         public plat::com::Dispatch<clsHistory>,
                         public plat::com::EventSource,
                         public std::enable_shared_from_this<clsHistory> {
public:
    static const plat::com::DispatchTable<clsHistory>& dispatchTable();

    clsHistory();
    ~clsHistory() override;

    plat::Variant gm_Me_Passer() override { return gmMePasser_; }
    void setGm_Me_Passer(const plat::Variant& value) override { gmMePasser_ = value; }
    int32_t HistoryBackColor() override { return historyBackColor_; }
    void setHistoryBackColor(int32_t value) override { historyBackColor_ = value; }
    std::shared_ptr<plat::ui::FontObject> HistoryFont() override { return historyFont_; }
    void setHistoryFont(const std::shared_ptr<plat::ui::FontObject>& value) override { historyFont_ = value; }
    QString HistoryAfterFileText() override { return historyAfterFileText_; }
    void setHistoryAfterFileText(const QString& value) override { historyAfterFileText_ = value; }
    QString HistoryBeforeFileText() override { return historyBeforeFileText_; }
    void setHistoryBeforeFileText(const QString& value) override { historyBeforeFileText_ = value; }
    QString HistoryFile() override { return historyFile_; }
    void setHistoryFile(const QString& value) override { historyFile_ = value; }
    int32_t HistoryForeColor() override { return historyForeColor_; }
    void setHistoryForeColor(int32_t value) override { historyForeColor_ = value; }
    plat::ui::PictureRef theBGPicture() override { return theBGPicture_; }
    void settheBGPicture(const plat::ui::PictureRef& value) override { theBGPicture_ = value; }
    int32_t BGPTop() override { return bgpTop_; }
    void setBGPTop(int32_t value) override { bgpTop_ = value; }
    int32_t BGPLeft() override { return bgpLeft_; }
    void setBGPLeft(int32_t value) override { bgpLeft_ = value; }
    int16_t IconClicks() override { return iconClicks_; }
    void setIconClicks(int16_t value) override { iconClicks_ = value; }
    plat::VBool OnLoad() override { return onLoad_; }
    void setOnLoad(plat::VBool value) override { onLoad_ = value; }
    int32_t TitleNameTriShadowColor() override { return titleNameTriShadowColor_; }
    void setTitleNameTriShadowColor(int32_t value) override { titleNameTriShadowColor_ = value; }
    int32_t TitleNameShadowColor() override { return titleNameShadowColor_; }
    void setTitleNameShadowColor(int32_t value) override { titleNameShadowColor_ = value; }
    int32_t TitleNameForeColor() override { return titleNameForeColor_; }
    void setTitleNameForeColor(int32_t value) override { titleNameForeColor_ = value; }
    int32_t VersionalShadowColor() override { return versionalShadowColor_; }
    void setVersionalShadowColor(int32_t value) override { versionalShadowColor_ = value; }
    int32_t VersionalForeColor() override { return versionalForeColor_; }
    void setVersionalForeColor(int32_t value) override { versionalForeColor_ = value; }
    int32_t SplashBackColor() override { return splashBackColor_; }
    void setSplashBackColor(int32_t value) override { splashBackColor_ = value; }
    int32_t LineEtchedShadowColor() override { return lineEtchedShadowColor_; }
    void setLineEtchedShadowColor(int32_t value) override { lineEtchedShadowColor_ = value; }
    int32_t LineEtchedForeColor() override { return lineEtchedForeColor_; }
    void setLineEtchedForeColor(int32_t value) override { lineEtchedForeColor_ = value; }
    QString Versional() override { return versional_; }
    void setVersional(const QString& value) override { versional_ = value; }
    QString TitleName() override { return titleName_; }
    void setTitleName(const QString& value) override { titleName_ = value; }

    plat::VBool ShowHistoryScreen(int32_t& Modality, plat::Variant& theIconPicture) override;

    QString MidiFileName() override { return midiFileName_; }
    void setMidiFileName(const QString& value) override { midiFileName_ = value; }
    QString WaveFileName() override { return waveFileName_; }
    void setWaveFileName(const QString& value) override { waveFileName_ = value; }
    plat::VBool SoundsOnOff() override { return soundsOnOff_; }
    void setSoundsOnOff(plat::VBool value) override { soundsOnOff_ = value; }
    void SetHelpFile(const QString& strHelpFile) override;

    // For the library's windows: the events.
    void RaiseProgramIconClick(int16_t button, int16_t clicks);
    void RaiseF1keypressed();

    // The window of the last show; null before it, and once it has gone.
    frmHistory* mForm() const;

private:
    plat::Variant gmMePasser_;
    int32_t historyBackColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::Window);
    std::shared_ptr<plat::ui::FontObject> historyFont_;
    QString historyAfterFileText_;
    QString historyBeforeFileText_;
    QString historyFile_;
    int32_t historyForeColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::WindowText);
    plat::ui::PictureRef theBGPicture_;
    int32_t bgpTop_ = 0;
    int32_t bgpLeft_ = 0;
    int16_t iconClicks_ = 0;
    plat::VBool onLoad_ = plat::kFalse;
    int32_t titleNameTriShadowColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonShadow);
    int32_t titleNameShadowColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonHighlight);
    int32_t titleNameForeColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonText);
    int32_t versionalShadowColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonHighlight);
    int32_t versionalForeColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonText);
    int32_t splashBackColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonFace);
    int32_t lineEtchedShadowColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonHighlight);
    int32_t lineEtchedForeColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonShadow);
    QString versional_;
    QString titleName_;
    QString midiFileName_;
    QString waveFileName_;
    plat::VBool soundsOnOff_ = plat::kFalse;

    QPointer<frmHistory> form_;
};

} // namespace Pellora
