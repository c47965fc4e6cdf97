#include "clsSplash.h"

#include "frmSplash.h"
#include "help_file.h"
#include "skip_step.h"

#include <plat/ui/picture.h>
#include <plat/ui/window_object.h>

namespace Pellora {

const plat::com::DispatchTable<clsSplash>& clsSplash::dispatchTable() {
    using namespace plat::com;
    using C = clsSplash;
    static const auto table =
        DispatchTable<C>()
            .property("TitleNameTriShadowColor", &C::TitleNameTriShadowColor, &C::setTitleNameTriShadowColor)
            .property("TitleNameShadowColor", &C::TitleNameShadowColor, &C::setTitleNameShadowColor)
            .property("TitleNameForeColor", &C::TitleNameForeColor, &C::setTitleNameForeColor)
            .property("AliasShadowColor", &C::AliasShadowColor, &C::setAliasShadowColor)
            .property("AliasForeColor", &C::AliasForeColor, &C::setAliasForeColor)
            .property("VersionalShadowColor", &C::VersionalShadowColor, &C::setVersionalShadowColor)
            .property("VersionalForeColor", &C::VersionalForeColor, &C::setVersionalForeColor)
            .property("SplashBackColor", &C::SplashBackColor, &C::setSplashBackColor)
            .property("SplashMilliseconds", &C::SplashMilliseconds, &C::setSplashMilliseconds)
            .property("Versional", &C::Versional, &C::setVersional)
            .property("Alias", &C::Alias, &C::setAlias)
            .property("TitleName", &C::TitleName, &C::setTitleName)
            .method("ShowSplashScreen", &C::ShowSplashScreen,
                    {"Modality", opt("theIconPicture", plat::Variant::nothing())})
            .asBool()
            .property("StatusShadowColor", &C::StatusShadowColor, &C::setStatusShadowColor)
            .property("StatusForeColor", &C::StatusForeColor, &C::setStatusForeColor)
            .property("Status", &C::Status, &C::setStatus)
            .property("gm_Me_Passer", &C::gm_Me_Passer, &C::setGm_Me_Passer)
            .set("gm_Me_Passer", &C::setGm_Me_Passer)
            .property("LineEtchedShadowColor", &C::LineEtchedShadowColor, &C::setLineEtchedShadowColor)
            .property("LineEtchedForeColor", &C::LineEtchedForeColor, &C::setLineEtchedForeColor)
            .property("MidiFileName", &C::MidiFileName, &C::setMidiFileName)
            .property("WaveFileName", &C::WaveFileName, &C::setWaveFileName)
            .property("SoundsOnOff", &C::SoundsOnOff, &C::setSoundsOnOff)
            .asBool()
            .method("DisplayProgressThis", &C::DisplayProgressThis, {"wTotalNow", "wHighBound", "sOptDisplay"})
            .method("SetHelpFile", &C::SetHelpFile, {"strHelpFile"})
            .event("F1keypressed");
    return table;
}

clsSplash::clsSplash() = default;

frmSplash* clsSplash::window() const { return window_; }

clsSplash::~clsSplash() {
    // An open window stays until its timer or a click closes it.
    releaseWindow();
    gmMePasser_ = plat::Variant();
}

void clsSplash::releaseWindow() {
    if (window_) window_->releaseFromObject();
    window_.clear();
}

plat::VBool clsSplash::ShowSplashScreen(int32_t& Modality, plat::Variant& theIconPicture) {
    if (splashMilliseconds_ <= 0) splashMilliseconds_ = DefaultMilliseconds;
    releaseWindow();
    skipOnFailure([&] {
        auto* window = new frmSplash;
        window_ = window;
        window->mc_State = weak_from_this();
        window->SoundsOnOff = soundsOnOff_;
        window->MidiFileName = midiFileName_;
        window->WaveFileName = waveFileName_;
        window->TitleName = titleName_;
        window->Alias = alias_;
        window->Versional = versional_;
        window->setStatus(status_);
        window->SplashMilliseconds = splashMilliseconds_;
        window->SplashBackColor = splashBackColor_;
        window->TitleNameForeColor = titleNameForeColor_;
        window->TitleNameShadowColor = titleNameShadowColor_;
        window->TitleNameTriShadowColor = titleNameTriShadowColor_;
        window->AliasForeColor = aliasForeColor_;
        window->AliasShadowColor = aliasShadowColor_;
        window->VersionalForeColor = versionalForeColor_;
        window->VersionalShadowColor = versionalShadowColor_;
        window->StatusForeColor = statusForeColor_;
        window->StatusShadowColor = statusShadowColor_;
        window->LineEtchedForeColor = lineEtchedForeColor_;
        window->LineEtchedShadowColor = lineEtchedShadowColor_;
    });
    skipOnFailure([&] {
        if (window_ && plat::ui::holdsPicture(theIconPicture))
            window_->setSplashIcon(plat::ui::pictureFrom(theIconPicture));
    });
    skipOnFailure([&] {
        // Only 0 and 1 are modalities; any other leaves the window unshown.
        if (!window_ || (Modality != 0 && Modality != 1)) return;
        window_->showSplash(plat::ui::Modality(Modality), plat::ui::ownerWindow(gmMePasser_));
    });
    return plat::kFalse;
}

void clsSplash::setStatus(const QString& value) {
    status_ = value;
    if (window_) window_->setStatus(value);
}

void clsSplash::DisplayProgressThis(int32_t wTotalNow, int32_t wHighBound, const QString& sOptDisplay) {
    if (window_) window_->ProgressDisplayThis(wTotalNow, wHighBound, sOptDisplay);
}

void clsSplash::SetHelpFile(const QString& strHelpFile) { setHelpFile(strHelpFile); }

void clsSplash::RaiseF1keypressed() { raiseEvent(QStringLiteral("F1keypressed")); }

} // namespace Pellora
