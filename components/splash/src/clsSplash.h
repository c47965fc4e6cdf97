#pragma once
// The splash screen's settings object: keeps its own copy of every display property and hands
// them to a new window at each show.
#include <Pellora/clsSplash.h>

#include <plat/com/dispatch_table.h>
#include <plat/com/events.h>
#include <plat/ui/colors.h>

#include <QPointer>
#include <memory>

namespace Pellora {

class frmSplash;

class clsSplash final : public _clsSplash,
                        public plat::com::Dispatch<clsSplash>,
                        public plat::com::EventSource,
                        public std::enable_shared_from_this<clsSplash> {
public:
    // The display time of a window when none above 0 was set.
    static constexpr int16_t DefaultMilliseconds = 2000;

    static const plat::com::DispatchTable<clsSplash>& dispatchTable();

    clsSplash();
    ~clsSplash() override;

    int32_t TitleNameTriShadowColor() override { return titleNameTriShadowColor_; }
    void setTitleNameTriShadowColor(int32_t value) override { titleNameTriShadowColor_ = value; }
    int32_t TitleNameShadowColor() override { return titleNameShadowColor_; }
    void setTitleNameShadowColor(int32_t value) override { titleNameShadowColor_ = value; }
    int32_t TitleNameForeColor() override { return titleNameForeColor_; }
    void setTitleNameForeColor(int32_t value) override { titleNameForeColor_ = value; }
    int32_t AliasShadowColor() override { return aliasShadowColor_; }
    void setAliasShadowColor(int32_t value) override { aliasShadowColor_ = value; }
    int32_t AliasForeColor() override { return aliasForeColor_; }
    void setAliasForeColor(int32_t value) override { aliasForeColor_ = value; }
    int32_t VersionalShadowColor() override { return versionalShadowColor_; }
    void setVersionalShadowColor(int32_t value) override { versionalShadowColor_ = value; }
    int32_t VersionalForeColor() override { return versionalForeColor_; }
    void setVersionalForeColor(int32_t value) override { versionalForeColor_ = value; }
    int32_t SplashBackColor() override { return splashBackColor_; }
    void setSplashBackColor(int32_t value) override { splashBackColor_ = value; }
    int16_t SplashMilliseconds() override { return splashMilliseconds_; }
    void setSplashMilliseconds(int16_t value) override { splashMilliseconds_ = value; }
    QString Versional() override { return versional_; }
    void setVersional(const QString& value) override { versional_ = value; }
    QString Alias() override { return alias_; }
    void setAlias(const QString& value) override { alias_ = value; }
    QString TitleName() override { return titleName_; }
    void setTitleName(const QString& value) override { titleName_ = value; }

    plat::VBool ShowSplashScreen(int32_t& Modality, plat::Variant& theIconPicture) override;

    int32_t StatusShadowColor() override { return statusShadowColor_; }
    void setStatusShadowColor(int32_t value) override { statusShadowColor_ = value; }
    int32_t StatusForeColor() override { return statusForeColor_; }
    void setStatusForeColor(int32_t value) override { statusForeColor_ = value; }
    QString Status() override { return status_; }
    void setStatus(const QString& value) override;
    plat::Variant gm_Me_Passer() override { return gmMePasser_; }
    void setGm_Me_Passer(const plat::Variant& value) override { gmMePasser_ = value; }
    int32_t LineEtchedShadowColor() override { return lineEtchedShadowColor_; }
    void setLineEtchedShadowColor(int32_t value) override { lineEtchedShadowColor_ = value; }
    int32_t LineEtchedForeColor() override { return lineEtchedForeColor_; }
    void setLineEtchedForeColor(int32_t value) override { lineEtchedForeColor_ = value; }
    QString MidiFileName() override { return midiFileName_; }
    void setMidiFileName(const QString& value) override { midiFileName_ = value; }
    QString WaveFileName() override { return waveFileName_; }
    void setWaveFileName(const QString& value) override { waveFileName_ = value; }
    plat::VBool SoundsOnOff() override { return soundsOnOff_; }
    void setSoundsOnOff(plat::VBool value) override { soundsOnOff_ = value; }

    void DisplayProgressThis(int32_t wTotalNow, int32_t wHighBound, const QString& sOptDisplay) override;
    void SetHelpFile(const QString& strHelpFile) override;

    // For the library's windows: raises F1keypressed.
    void RaiseF1keypressed();

    // The current window; null before the first show, and once it has gone.
    frmSplash* window() const;

private:
    void releaseWindow();

    int32_t titleNameTriShadowColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonShadow);
    int32_t titleNameShadowColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonHighlight);
    int32_t titleNameForeColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonText);
    int32_t aliasShadowColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonHighlight);
    int32_t aliasForeColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonText);
    int32_t versionalShadowColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonHighlight);
    int32_t versionalForeColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonText);
    int32_t splashBackColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonFace);
    int16_t splashMilliseconds_ = DefaultMilliseconds;
    QString versional_;
    QString alias_;
    QString titleName_;
    int32_t statusShadowColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonHighlight);
    int32_t statusForeColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonText);
    QString status_;
    plat::Variant gmMePasser_;
    int32_t lineEtchedShadowColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonShadow);
    int32_t lineEtchedForeColor_ = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonHighlight);
    QString midiFileName_;
    QString waveFileName_;
    plat::VBool soundsOnOff_ = plat::kFalse;

    QPointer<frmSplash> window_;
};

} // namespace Pellora
