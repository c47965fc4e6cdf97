#pragma once
// The credits window's settings object: keeps its own copy of every display property and hands
// them to a new window at each show.
#include <Pellora/clsCredits.h>

#include <plat/com/dispatch_table.h>
#include <plat/com/events.h>
#include <plat/ui/colors.h>
#include <plat/ui/font_object.h>
#include <plat/ui/picture.h>

#include <QPointer>
#include <memory>

namespace Pellora {

class frmCredits;

class clsCredits final : public _clsCredits,
                         public plat::com::Dispatch<clsCredits>,
                         public plat::com::EventSource,
                         public std::enable_shared_from_this<clsCredits> {
public:
    static const plat::com::DispatchTable<clsCredits>& dispatchTable();

    clsCredits();
    ~clsCredits() override;

    plat::Variant gm_Me_Passer() override { return gmMePasser_; }
    void setGm_Me_Passer(const plat::Variant& value) override { gmMePasser_ = value; }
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

    plat::VBool ShowCreditsScreen(int32_t& Modality, plat::Variant& theIconPicture) override;

    int32_t AlignText() override { return alignText_; }
    void setAlignText(int32_t value) override { alignText_ = value; }
    QString ScrollerAfterFileText() override { return scrollerAfterFileText_; }
    void setScrollerAfterFileText(const QString& value) override { scrollerAfterFileText_ = value; }
    QString ScrollerBeforeFileText() override { return scrollerBeforeFileText_; }
    void setScrollerBeforeFileText(const QString& value) override { scrollerBeforeFileText_ = value; }
    QString ScrollerCreditFile() override { return scrollerCreditFile_; }
    void setScrollerCreditFile(const QString& value) override { scrollerCreditFile_ = value; }
    int32_t FadePercent() override { return fadePercent_; }
    void setFadePercent(int32_t value) override { fadePercent_ = value; }
    int32_t ScrollerSpeed() override { return scrollerSpeed_; }
    void setScrollerSpeed(int32_t value) override { scrollerSpeed_ = value; }
    int32_t ScrollerForeColor() override { return scrollerForeColor_; }
    void setScrollerForeColor(int32_t value) override { scrollerForeColor_ = value; }
    std::shared_ptr<plat::ui::FontObject> ScrollerFont() override { return scrollerFont_; }
    void setScrollerFont(const std::shared_ptr<plat::ui::FontObject>& value) override { scrollerFont_ = value; }

    QString MidiFileName() override { return midiFileName_; }
    void setMidiFileName(const QString& value) override { midiFileName_ = value; }
    QString WaveFileName() override { return waveFileName_; }
    void setWaveFileName(const QString& value) override { waveFileName_ = value; }
    plat::VBool SoundsOnOff() override { return soundsOnOff_; }
    void setSoundsOnOff(plat::VBool value) override { soundsOnOff_ = value; }
    plat::VBool ReStartSoundOnRollOver() override { return reStartSoundOnRollOver_; }
    void setReStartSoundOnRollOver(plat::VBool value) override { reStartSoundOnRollOver_ = value; }
    void SetHelpFile(const QString& strHelpFile) override;

    // For the library's windows: the events.
    void RaiseProgramIconClick(int16_t button, int16_t clicks);
    void RaiseF1keypressed();

    // The window of the last show; null before it, and once it has gone.
    frmCredits* mForm() const;

private:
    plat::Variant gmMePasser_;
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
    int32_t alignText_ = 2;
    QString scrollerAfterFileText_;
    QString scrollerBeforeFileText_;
    QString scrollerCreditFile_;
    int32_t fadePercent_ = 50;
    int32_t scrollerSpeed_ = 10;
    int32_t scrollerForeColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonText);
    std::shared_ptr<plat::ui::FontObject> scrollerFont_;
    plat::VBool reStartSoundOnRollOver_ = plat::kFalse;

    QPointer<frmCredits> form_;
};

} // namespace Pellora
