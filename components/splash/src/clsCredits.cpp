/*
 * Publishes the credits settings to script callers through a table of named properties, methods
 * and events, and fills in the credits-specific defaults before any show. Every accessor in the
 * table reads or writes the inherited screen_ record. A value set before ShowCreditsScreen is
 * therefore the one the base class's showScreen works with. ShowCreditsScreen adds nothing of its
 * own and forwards to it.
 */
#include "clsCredits.h"

#include "frmCredits.h"

namespace Pellora {

const plat::com::DispatchTable<clsCredits>& clsCredits::dispatchTable() {
    using namespace plat::com;
    using C = clsCredits;
    // The table is built on the first call only and returned by reference after that; a
    // function-local static is initialised once, even when several threads call at once.
    // gm_Me_Passer gets a further set entry after its property, while theBGPicture and
    // ScrollerFont get separate get and set entries. ShowCreditsScreen's theIconPicture is
    // optional and defaults to Variant::nothing().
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
    // These defaults hold only until a setter changes them: alignment 2, fade 50 percent, speed
    // 10. Values not set here start as CreditsValues leaves them.
    screen_.AlignText = 2;
    screen_.FadePercent = 50;
    screen_.ScrollerSpeed = 10;
    // Stored as the OLE form of the system button-text colour rather than as a fixed RGB value.
    screen_.ScrollerForeColor = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonText);
}

clsCredits::~clsCredits() = default;

// Both arguments pass by reference straight to the base class's showScreen, whose result comes
// back unchanged.
plat::VBool clsCredits::ShowCreditsScreen(int32_t& Modality, plat::Variant& theIconPicture) {
    return showScreen(Modality, theIconPicture);
}

} // namespace Pellora
