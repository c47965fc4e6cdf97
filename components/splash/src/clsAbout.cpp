/*
 * Implements the about box's settings object. Its dispatch table exposes properties, methods and
 * events by name to late-bound callers. The constructor loads the flag and one randomly chosen
 * service picture from the library's resources, then sets the defaults that differ from empty or
 * zero. ShowSplashScreen has showNewWindow build a fresh window, links that window back through a
 * weak reference, copies the whole value set and four pictures into it, and then reads the icon
 * click count back. Of the setters here, only those for company name, warning caption and font
 * name also reach a window that is already open.
 */
#include "clsAbout.h"

#include "frmAbout.h"
#include "help_file.h"
#include "show_window.h"
#include <plat/base/skip_on_failure.h>

#include <updateinfo/update_server.h>

#include <plat/base/random.h>
#include <plat/ui/colors.h>
#include <plat/ui/picture.h>

#include <QUrl>
#include <cmath>

namespace Pellora {

namespace {

// Name of the library whose resources supply the flag and service pictures.
const char Library[] = "Pellora";

// The maker's pages on its web host: the host of the update server, reached by plain http.
QString makerPage(const char* path) {
    // Only the update server's host is kept, so its scheme, port and path are dropped and the
    // page's path is appended after plain http. A server string with no host yields an address
    // with an empty host.
    return QStringLiteral("http://") + QUrl(QString::fromLatin1(updateinfo::DefaultUpdateServer)).host() +
           QString::fromLatin1(path);
}

} // namespace

const plat::com::DispatchTable<clsAbout>& clsAbout::dispatchTable() {
    using namespace plat::com;
    using C = clsAbout;
    // Built on the first call and reused, since a function-local static is initialised once. Each
    // asBool() follows an entry whose value is a VBool. A caller may omit theIconPicture, which
    // then arrives as nothing. The picture entries go through pictureByName and setPictureByName,
    // which convert between a Variant and the stored PictureRef. ProgramIconClick declares both
    // arguments by reference, matching RaiseProgramIconClick.
    static const auto table =
        DispatchTable<C>()
            .property("gm_Me_Passer", &C::gm_Me_Passer, &C::setGm_Me_Passer)
            .set("gm_Me_Passer", &C::setGm_Me_Passer)
            .property("IconClicks", &C::IconClicks, &C::setIconClicks)
            .property("OnLoad", &C::OnLoad, &C::setOnLoad)
            .asBool()
            .property("ProgramCopyWriteShadowColor", &C::ProgramCopyWriteShadowColor,
                      &C::setProgramCopyWriteShadowColor)
            .property("ProgramCopyWriteForeColor", &C::ProgramCopyWriteForeColor, &C::setProgramCopyWriteForeColor)
            .property("MailToAddressForeColor", &C::MailToAddressForeColor, &C::setMailToAddressForeColor)
            .property("WebAddressForeColor", &C::WebAddressForeColor, &C::setWebAddressForeColor)
            .property("WebAddressShadowColor", &C::WebAddressShadowColor, &C::setWebAddressShadowColor)
            .property("YourCompanyNameShadowColor", &C::YourCompanyNameShadowColor, &C::setYourCompanyNameShadowColor)
            .property("YourCompanyNameForeColor", &C::YourCompanyNameForeColor, &C::setYourCompanyNameForeColor)
            .property("TitleNameTriShadowColor", &C::TitleNameTriShadowColor, &C::setTitleNameTriShadowColor)
            .property("TitleNameShadowColor", &C::TitleNameShadowColor, &C::setTitleNameShadowColor)
            .property("TitleNameForeColor", &C::TitleNameForeColor, &C::setTitleNameForeColor)
            .property("VersionalShadowColor", &C::VersionalShadowColor, &C::setVersionalShadowColor)
            .property("VersionalForeColor", &C::VersionalForeColor, &C::setVersionalForeColor)
            .property("SplashBackColor", &C::SplashBackColor, &C::setSplashBackColor)
            .property("LineEtchedShadowColor", &C::LineEtchedShadowColor, &C::setLineEtchedShadowColor)
            .property("LineEtchedForeColor", &C::LineEtchedForeColor, &C::setLineEtchedForeColor)
            .property("MailToSubject", &C::MailToSubject, &C::setMailToSubject)
            .property("MailToAddress", &C::MailToAddress, &C::setMailToAddress)
            .property("WebAddress", &C::WebAddress, &C::setWebAddress)
            .property("ProgramCopyWrite", &C::ProgramCopyWrite, &C::setProgramCopyWrite)
            .property("YourCompanyName", &C::YourCompanyName, &C::setYourCompanyName)
            .property("Versional", &C::Versional, &C::setVersional)
            .property("TitleName", &C::TitleName, &C::setTitleName)
            .method("ShowSplashScreen", &C::ShowSplashScreen,
                    {"Modality", opt("theIconPicture", plat::Variant::nothing())})
            .asBool()
            .get("theBGPicture", &C::pictureByName<&C::theBGPicture_>)
            .set("theBGPicture", &C::setPictureByName<&C::theBGPicture_>, {"value"})
            .property("BGPTop", &C::BGPTop, &C::setBGPTop)
            .property("BGPLeft", &C::BGPLeft, &C::setBGPLeft)
            .property("WarnCaption", &C::WarnCaption, &C::setWarnCaption)
            .property("AuthorCaption", &C::AuthorCaption, &C::setAuthorCaption)
            .property("MidiFileName", &C::MidiFileName, &C::setMidiFileName)
            .property("WaveFileName", &C::WaveFileName, &C::setWaveFileName)
            .property("SoundsOnOff", &C::SoundsOnOff, &C::setSoundsOnOff)
            .asBool()
            .property("MailToBody", &C::MailToBody, &C::setMailToBody)
            .property("WarnForeColor", &C::WarnForeColor, &C::setWarnForeColor)
            .property("SimilarProgramToolTip", &C::SimilarProgramToolTip, &C::setSimilarProgramToolTip)
            .property("ServiceToolTip", &C::ServiceToolTip, &C::setServiceToolTip)
            .property("FlagCountryToolTip", &C::FlagCountryToolTip, &C::setFlagCountryToolTip)
            .get("theFlagIcon", &C::pictureByName<&C::theFlagIcon_>)
            .set("theFlagIcon", &C::setPictureByName<&C::theFlagIcon_>, {"value"})
            .get("theServiceIcon", &C::pictureByName<&C::theServiceIcon_>)
            .set("theServiceIcon", &C::setPictureByName<&C::theServiceIcon_>, {"value"})
            .get("theSimilarProgramIcon", &C::pictureByName<&C::theSimilarProgramIcon_>)
            .set("theSimilarProgramIcon", &C::setPictureByName<&C::theSimilarProgramIcon_>, {"value"})
            .property("SimilarProgramWebAddress", &C::SimilarProgramWebAddress, &C::setSimilarProgramWebAddress)
            .property("ServiceWebAddress", &C::ServiceWebAddress, &C::setServiceWebAddress)
            .property("WarnFontBold", &C::WarnFontBold, &C::setWarnFontBold)
            .asBool()
            .property("CountryFlagWebAddress", &C::CountryFlagWebAddress, &C::setCountryFlagWebAddress)
            .property("SupportToAddress", &C::SupportToAddress, &C::setSupportToAddress)
            .property("SupportCaption", &C::SupportCaption, &C::setSupportCaption)
            .property("SupportToAddressForeColor", &C::SupportToAddressForeColor, &C::setSupportToAddressForeColor)
            .property("ProgramIconWebAddress", &C::ProgramIconWebAddress, &C::setProgramIconWebAddress)
            .property("LogoWebAddress", &C::LogoWebAddress, &C::setLogoWebAddress)
            .property("FontNameChange", &C::FontNameChange, &C::setFontNameChange)
            .property("CustomCaption", &C::CustomCaption, &C::setCustomCaption)
            .property("CustomVisible", &C::CustomVisible, &C::setCustomVisible)
            .asBool()
            .method("SetHelpFile", &C::SetHelpFile, {"strHelpFile"})
            .event("ProgramIconClick", {ref("Button"), ref("cntClicks")})
            .event("CustomClick")
            .event("F1keypressed");
    return table;
}

// An r of 0.3 gives floor(1.2) + 101 = 102, and 0.99 gives 104. An r of exactly 1 would give 105,
// so r must stay below 1.
int serviceBitmapFor(double r) { return int(std::floor(r * 4)) + clsAbout::FirstServiceBitmap; }

clsAbout::clsAbout() {
    using namespace plat::ui;
    // Each picture load runs in its own skipOnFailure call, so a missing flag icon does not stop
    // the service picture from being tried. A failed load skips the assignment and leaves that
    // field as it was constructed.
    plat::skipOnFailure(
        [&] { theFlagIcon_ = loadResPicture(QString::fromLatin1(Library), FlagIcon, ResourceKind::Icon); });
    plat::skipOnFailure([&] {
        // The random number goes straight to serviceBitmapFor, so the pick lands on 101 to 104
        // only while the number lies in [0, 1).
        theServiceIcon_ = loadResPicture(QString::fromLatin1(Library), serviceBitmapFor(plat::randomSource().next()),
                                         ResourceKind::Bitmap);
    });
    // These defaults are OLE colours naming system colours rather than fixed RGB values. Fields
    // not set here keep the 0, empty or False that AboutValues declares.
    values_.ProgramCopyWriteShadowColor = syscolor::ole(syscolor::ButtonHighlight);
    values_.ProgramCopyWriteForeColor = syscolor::ole(syscolor::ButtonText);
    values_.MailToAddressForeColor = syscolor::ole(syscolor::Highlight);
    values_.WebAddressForeColor = syscolor::ole(syscolor::Highlight);
    values_.WebAddressShadowColor = syscolor::ole(syscolor::HighlightText);
    values_.YourCompanyNameShadowColor = syscolor::ole(syscolor::ButtonHighlight);
    values_.YourCompanyNameForeColor = syscolor::ole(syscolor::ButtonText);
    values_.WarnCaption = QStringLiteral(
        "Warning: this program is protected by copyright law. Copying or distributing it, or any part of it, "
        "without the author's permission is not allowed.");
    values_.AuthorCaption = QStringLiteral("Author:");
    values_.WarnForeColor = syscolor::ole(syscolor::GrayText);
    values_.ServiceToolTip = QStringLiteral("This program is free to all active US military service personal");
    values_.FlagCountryToolTip = QStringLiteral("Proudly Made in the U.S.A.");
    // All four maker pages share makerPage's host, so changing the update server moves every one
    // of them.
    values_.ServiceWebAddress = makerPage("/thankyou/service/thankyouusmilitary.htm");
    values_.CountryFlagWebAddress = makerPage("/thankyou/service/countryflag.htm");
    values_.SupportCaption = QStringLiteral("Support:");
    values_.SupportToAddressForeColor = syscolor::ole(syscolor::Highlight);
    values_.ProgramIconWebAddress = makerPage("/programs/programs.htm");
    values_.LogoWebAddress = makerPage("/");
    values_.FontNameChange = QStringLiteral("Tahoma");
}

// window_ is null once the window has been destroyed, so only a live window is released from this
// object.
clsAbout::~clsAbout() {
    // An open window stays open on its own.
    if (window_) window_->releaseFromObject();
    gmMePasser_ = plat::Variant();
}

frmAbout* clsAbout::window() const { return window_; }

void clsAbout::setYourCompanyName(const QString& value) {
    // The stored value serves later shows. An open window also gets the new text at once, unlike
    // the setters that only store.
    values_.YourCompanyName = value;
    if (window_) window_->YourCompanyName = value;
}

void clsAbout::setWarnCaption(const QString& value) {
    values_.WarnCaption = value;
    if (window_) window_->WarnCaption = value;
}

void clsAbout::setFontNameChange(const QString& value) {
    values_.FontNameChange = value;
    if (window_) window_->FontNameChange = value;
}

plat::VBool clsAbout::ShowSplashScreen(int32_t& Modality, plat::Variant& theIconPicture) {
    // The about window takes its pictures as they are, an empty background too.
    showNewWindow(
        window_,
        [&](frmAbout& window) {
            // The window holds only a weak reference, so it does not keep this object alive. If
            // this object was not created by a shared_ptr, the reference is empty.
            window.mc_State = weak_from_this();
            // The sliced assignment copies every AboutValues field, InfoValues ones included, in
            // one step. A field added to AboutValues is therefore carried over without a change
            // here.
            static_cast<AboutValues&>(window) = values_;
            window.BGPicture = theBGPicture_;
            window.FlagIcon = theFlagIcon_;
            window.ServiceIcon = theServiceIcon_;
            window.SimilarProgramIcon = theSimilarProgramIcon_;
        },
        Modality, theIconPicture, gmMePasser_);
    // The click count is read back only while window_ still points at a live window; otherwise
    // values_ keeps its earlier count.
    if (window_) values_.IconClicks = window_->IconClicks;
    return plat::kFalse;
}

// Hands the path to the help file setting shared by the library's classes.
void clsAbout::SetHelpFile(const QString& strHelpFile) { setHelpFile(strHelpFile); }

void clsAbout::RaiseProgramIconClick(int16_t& Button, int16_t& cntClicks) {
    // Both arguments go by reference, so a handler's changes to Button or cntClicks reach the
    // caller's variables.
    raiseEvent(QStringLiteral("ProgramIconClick"), plat::com::byRef(Button), plat::com::byRef(cntClicks));
}

void clsAbout::RaiseCustomClick() { raiseEvent(QStringLiteral("CustomClick")); }

void clsAbout::RaiseF1keypressed() { raiseEvent(QStringLiteral("F1keypressed")); }

} // namespace Pellora
