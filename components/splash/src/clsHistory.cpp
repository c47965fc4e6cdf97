#include "clsHistory.h"

#include "frmHistory.h"
#include "help_file.h"
#include "show_window.h"

namespace Pellora {

const plat::com::DispatchTable<clsHistory>& clsHistory::dispatchTable() {
    using namespace plat::com;
    using C = clsHistory;
    static const auto table =
        DispatchTable<C>()
            .property("gm_Me_Passer", &C::gm_Me_Passer, &C::setGm_Me_Passer)
            .set("gm_Me_Passer", &C::setGm_Me_Passer)
            .property("HistoryBackColor", &C::HistoryBackColor, &C::setHistoryBackColor)
            .get("HistoryFont", &C::HistoryFont)
            .set("HistoryFont", &C::setHistoryFont)
            .property("HistoryAfterFileText", &C::HistoryAfterFileText, &C::setHistoryAfterFileText)
            .property("HistoryBeforeFileText", &C::HistoryBeforeFileText, &C::setHistoryBeforeFileText)
            .property("HistoryFile", &C::HistoryFile, &C::setHistoryFile)
            .property("HistoryForeColor", &C::HistoryForeColor, &C::setHistoryForeColor)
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
            .method("ShowHistoryScreen", &C::ShowHistoryScreen,
                    {"Modality", opt("theIconPicture", plat::Variant::nothing())})
            .asBool()
            .property("MidiFileName", &C::MidiFileName, &C::setMidiFileName)
            .property("WaveFileName", &C::WaveFileName, &C::setWaveFileName)
            .property("SoundsOnOff", &C::SoundsOnOff, &C::setSoundsOnOff)
            .asBool()
            .method("SetHelpFile", &C::SetHelpFile, {"strHelpFile"})
            .event("ProgramIconClick", {ref("Button"), ref("cntClicks")})
            .event("F1keypressed");
    return table;
}

clsHistory::clsHistory() {
    history_.HistoryBackColor = plat::ui::syscolor::ole(plat::ui::syscolor::Window);
    history_.HistoryForeColor = plat::ui::syscolor::ole(plat::ui::syscolor::WindowText);
}

clsHistory::~clsHistory() {
    // An open window stays until it is closed.
    if (form_) form_->releaseFromObject();
    gmMePasser_ = plat::Variant();
}

frmHistory* clsHistory::mForm() const { return form_; }

plat::VBool clsHistory::ShowHistoryScreen(int32_t& Modality, plat::Variant& theIconPicture) {
    showNewWindow(
        form_,
        [&](frmHistory& form) {
            form.mc_State = weak_from_this();
            static_cast<InfoValues&>(form) = values_;
            static_cast<HistoryValues&>(form) = history_;
        },
        Modality, theIconPicture, gmMePasser_, theBGPicture_);
    if (form_) values_.IconClicks = form_->IconClicks;
    return plat::kFalse;
}

void clsHistory::SetHelpFile(const QString& strHelpFile) { setHelpFile(strHelpFile); }

void clsHistory::RaiseProgramIconClick(int16_t button, int16_t clicks) {
    raiseEvent(QStringLiteral("ProgramIconClick"), plat::com::byRef(button), plat::com::byRef(clicks));
}

void clsHistory::RaiseF1keypressed() { raiseEvent(QStringLiteral("F1keypressed")); }

} // namespace Pellora
