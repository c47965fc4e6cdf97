/*
 * Publishes the splash screen's settings by name and opens its window. Unlike the credits and
 * history objects, it keeps its values in values_, its status text in status_ and its window in
 * window_ itself. Each show copies values_ and status_ into a fresh frmSplash. Later status or
 * progress calls reach that window only while it still exists. The window holds only a weak
 * reference back, and this object's destructor detaches the window rather than closing it.
 */
#include "clsSplash.h"

#include "frmSplash.h"
#include "help_file.h"
#include "show_window.h"

namespace Pellora {

const plat::com::DispatchTable<clsSplash>& clsSplash::dispatchTable() {
    using namespace plat::com;
    using C = clsSplash;
    // Created once, on the first call. ShowSplashScreen's theIconPicture is optional and defaults
    // to Variant::nothing().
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

clsSplash::clsSplash() {
    using namespace plat::ui::syscolor;
    // The splash draws its etched lines in the highlight, with the shadow above.
    values_.LineEtchedShadowColor = ole(ButtonShadow);
    values_.LineEtchedForeColor = ole(ButtonHighlight);
    values_.AliasShadowColor = ole(ButtonHighlight);
    values_.AliasForeColor = ole(ButtonText);
    values_.StatusShadowColor = ole(ButtonHighlight);
    values_.StatusForeColor = ole(ButtonText);
    // DefaultMilliseconds is 2000, and ShowSplashScreen also falls back to it for any value not
    // above 0.
    values_.SplashMilliseconds = DefaultMilliseconds;
}

// QPointer reads null once the window object has been destroyed, so callers must check the result.
frmSplash* clsSplash::window() const { return window_; }

clsSplash::~clsSplash() {
    // An open window stays until its timer or a click closes it.
    if (window_) window_->releaseFromObject();
    // Clears the held Variant so that whatever it referred to is released along with this object.
    gmMePasser_ = plat::Variant();
}

plat::VBool clsSplash::ShowSplashScreen(int32_t& Modality, plat::Variant& theIconPicture) {
    // A stored value of 0 or below is replaced, and it stays replaced: after
    // setSplashMilliseconds(-5), a show makes SplashMilliseconds() read 2000.
    if (values_.SplashMilliseconds <= 0) values_.SplashMilliseconds = DefaultMilliseconds;
    showNewWindow(
        window_,
        [&](frmSplash& window) {
            // A weak reference lets the window outlive this object without keeping it alive.
            // weak_from_this is empty unless this object is owned by a shared_ptr.
            window.mc_State = weak_from_this();
            // Assigns only the SplashValues part of the window, so the window's other members are
            // left untouched.
            static_cast<SplashValues&>(window) = values_;
            // The status lives outside values_, so it is applied separately, after the copy.
            window.setStatus(status_);
        },
        Modality, theIconPicture, gmMePasser_);
    // The result is kFalse whatever happened during the show.
    return plat::kFalse;
}

void clsSplash::setStatus(const QString& value) {
    status_ = value;
    // Without a live window the text is only stored, and the next show applies it.
    if (window_) window_->setStatus(value);
}

void clsSplash::DisplayProgressThis(int32_t wTotalNow, int32_t wHighBound, const QString& sOptDisplay) {
    // Progress has no stored copy, so it is dropped when there is no window.
    if (window_) window_->ProgressDisplayThis(wTotalNow, wHighBound, sOptDisplay);
}

void clsSplash::SetHelpFile(const QString& strHelpFile) { setHelpFile(strHelpFile); }

// Raised by event name, which must match the F1keypressed entry in the dispatch table.
void clsSplash::RaiseF1keypressed() { raiseEvent(QStringLiteral("F1keypressed")); }

} // namespace Pellora
