/*
 * Publishes the history viewer's settings to script callers by name and sets its default colours.
 * The table's accessors read and write the inherited screen_ record. ShowHistoryScreen forwards to
 * the base class's showScreen, which receives whatever those setters stored. Unlike the credits
 * table, this one has no scroller, alignment or roll-over entries; instead it adds the history
 * file, its before and after texts, its font and its colours.
 */
#include "clsHistory.h"

#include "frmHistory.h"

namespace Pellora {

const plat::com::DispatchTable<clsHistory>& clsHistory::dispatchTable() {
    using namespace plat::com;
    using C = clsHistory;
    // Created once, on the first call, and returned by reference thereafter. HistoryFont and
    // theBGPicture are registered as separate get and set entries, and gm_Me_Passer as a property
    // plus a further set entry. ShowHistoryScreen takes an optional theIconPicture that defaults
    // to Variant::nothing().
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
    // Both defaults are OLE system-colour values, window background and window text, rather than
    // fixed RGB values; they hold until a caller sets its own.
    screen_.HistoryBackColor = plat::ui::syscolor::ole(plat::ui::syscolor::Window);
    screen_.HistoryForeColor = plat::ui::syscolor::ole(plat::ui::syscolor::WindowText);
}

clsHistory::~clsHistory() = default;

plat::VBool clsHistory::ShowHistoryScreen(int32_t& Modality, plat::Variant& theIconPicture) {
    // Passes both by-reference arguments to showScreen and returns its result untouched.
    return showScreen(Modality, theIconPicture);
}

} // namespace Pellora
