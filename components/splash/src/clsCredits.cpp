#include "clsCredits.h"

#include "frmCredits.h"
#include "help_file.h"
#include "show_window.h"

namespace Pellora {

const plat::com::DispatchTable<clsCredits>& clsCredits::dispatchTable() {
    using namespace plat::com;
    using C = clsCredits;
    static const auto table =
        DispatchTable<C>()
            .property("gm_Me_Passer", &C::gm_Me_Passer, &C::setGm_Me_Passer)
            .set("gm_Me_Passer", &C::setGm_Me_Passer)
            .get("theBGPicture", &C::theBGPicture)
            .set("theBGPicture", &C::settheBGPicture)
            .property("BGPTop", &C::BGPTop, &C::setBGPTop)
            .property("BGPLeft", &C::BGPLeft, &C::setBGPLeft)
            .property("IconClicks", &C::IconClicks, &C::setIconClicks)
            .property("OnLoad", &C::OnLoad, &C::setOnLoad)
            .asBool()
            .property("TitleNameTriShadowColor", &C::TitleNameTriShadowColor, &C::setTitleNameTriShadowColor)
            .property("TitleNameShadowColor", &C::TitleNameShadowColor, &C::setTitleNameShadowColor)
            .property("TitleNameForeColor", &C::TitleNameForeColor, &C::setTitleNameForeColor)
            .property("VersionalShadowColor", &C::VersionalShadowColor, &C::setVersionalShadowColor)
            .property("VersionalForeColor", &C::VersionalForeColor, &C::setVersionalForeColor)
            .property("SplashBackColor", &C::SplashBackColor, &C::setSplashBackColor)
            .property("LineEtchedShadowColor", &C::LineEtchedShadowColor, &C::setLineEtchedShadowColor)
            .property("LineEtchedForeColor", &C::LineEtchedForeColor, &C::setLineEtchedForeColor)
            .property("Versional", &C::Versional, &C::setVersional)
            .property("TitleName", &C::TitleName, &C::setTitleName)
            .method("ShowCreditsScreen", &C::ShowCreditsScreen,
                    {"Modality", opt("theIconPicture", plat::Variant::nothing())})
            .asBool()
            .property("AlignText", &C::AlignText, &C::setAlignText)
            .property("ScrollerAfterFileText", &C::ScrollerAfterFileText, &C::setScrollerAfterFileText)
            .property("ScrollerBeforeFileText", &C::ScrollerBeforeFileText, &C::setScrollerBeforeFileText)
            .property("ScrollerCreditFile", &C::ScrollerCreditFile, &C::setScrollerCreditFile)
            .property("FadePercent", &C::FadePercent, &C::setFadePercent)
            .property("ScrollerSpeed", &C::ScrollerSpeed, &C::setScrollerSpeed)
            .property("ScrollerForeColor", &C::ScrollerForeColor, &C::setScrollerForeColor)
            .get("ScrollerFont", &C::ScrollerFont)
            .set("ScrollerFont", &C::setScrollerFont)
            .property("MidiFileName", &C::MidiFileName, &C::setMidiFileName)
            .property("WaveFileName", &C::WaveFileName, &C::setWaveFileName)
            .property("SoundsOnOff", &C::SoundsOnOff, &C::setSoundsOnOff)
            .asBool()
            .property("ReStartSoundOnRollOver", &C::ReStartSoundOnRollOver, &C::setReStartSoundOnRollOver)
            .asBool()
            .method("SetHelpFile", &C::SetHelpFile, {"strHelpFile"})
            .event("ProgramIconClick", {ref("Button"), ref("cntClicks")})
            .event("F1keypressed");
    return table;
}

clsCredits::clsCredits() {
    credits_.AlignText = 2;
    credits_.FadePercent = 50;
    credits_.ScrollerSpeed = 10;
    credits_.ScrollerForeColor = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonText);
}

clsCredits::~clsCredits() {
    // An open window stays until it is closed.
    if (form_) form_->releaseFromObject();
    gmMePasser_ = plat::Variant();
}

frmCredits* clsCredits::mForm() const { return form_; }

plat::VBool clsCredits::ShowCreditsScreen(int32_t& Modality, plat::Variant& theIconPicture) {
    showNewWindow(
        form_,
        [&](frmCredits& form) {
            form.mc_State = weak_from_this();
            static_cast<InfoValues&>(form) = values_;
            static_cast<CreditsValues&>(form) = credits_;
        },
        Modality, theIconPicture, gmMePasser_, theBGPicture_);
    if (form_) values_.IconClicks = form_->IconClicks;
    return plat::kFalse;
}

void clsCredits::SetHelpFile(const QString& strHelpFile) { setHelpFile(strHelpFile); }

void clsCredits::RaiseProgramIconClick(int16_t button, int16_t clicks) {
    raiseEvent(QStringLiteral("ProgramIconClick"), plat::com::byRef(button), plat::com::byRef(clicks));
}

void clsCredits::RaiseF1keypressed() { raiseEvent(QStringLiteral("F1keypressed")); }

} // namespace Pellora
