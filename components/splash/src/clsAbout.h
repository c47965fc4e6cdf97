/*
 * Declares clsAbout over four bases. InfoProperties over AboutValues carries the shared
 * properties, Dispatch gives access by name through dispatchTable, EventSource carries the events,
 * and enable_shared_from_this lets a shown window hold a weak link back. Most accessors read or
 * write values_ inline, while the setters declared without bodies here also update an open window.
 * The pictures sit in their own PictureRef fields and the window in a QPointer. The object is
 * created, given its values and then shown, and each show builds a new window.
 */
#pragma once
// The about box's settings object: keeps its own copy of every display property, with the
// library's defaults, and hands them to a new window at each show; the window raises the
// object's events through it. The title, background and sound properties are the credits and
// history objects' own (InfoProperties).
#include "about_values.h"
#include "window_properties.h"

#include <Pellora/clsAbout.h>

#include <plat/com/dispatch_table.h>
#include <plat/com/events.h>
#include <plat/ui/picture.h>

#include <QPointer>
#include <memory>

namespace Pellora {

// A declaration is enough, since this header holds only a pointer to the window.
class frmAbout;

// The object must be owned by a shared_ptr for a shown window to get a non-empty weak link from
// weak_from_this.
class clsAbout final : public InfoProperties<_clsAbout, AboutValues>,
                       public plat::com::Dispatch<clsAbout>,
                       public plat::com::EventSource,
                       public std::enable_shared_from_this<clsAbout> {
public:
    // Bitmap resources of the service pictures, and the flag's icon resource.
    static constexpr int FirstServiceBitmap = 101, LastServiceBitmap = 104;
    // FlagIcon lies outside 101 to 104, so the random service pick never lands on it. The service
    // bitmaps must stay consecutive, because serviceBitmapFor adds floor(r * 4) to
    // FirstServiceBitmap.
    static constexpr int FlagIcon = 107;

    // A single table for all instances, mapping the names that late-bound callers use to these
    // members.
    static const plat::com::DispatchTable<clsAbout>& dispatchTable();

    // The flag picture, one service picture drawn at random, and the defaults.
    clsAbout();
    ~clsAbout() override;

    // These inline setters only store. A window already shown keeps the value it was given, and
    // the change appears at the next ShowSplashScreen.
    int32_t ProgramCopyWriteShadowColor() override { return values_.ProgramCopyWriteShadowColor; }
    void setProgramCopyWriteShadowColor(int32_t value) override { values_.ProgramCopyWriteShadowColor = value; }
    int32_t ProgramCopyWriteForeColor() override { return values_.ProgramCopyWriteForeColor; }
    void setProgramCopyWriteForeColor(int32_t value) override { values_.ProgramCopyWriteForeColor = value; }
    int32_t MailToAddressForeColor() override { return values_.MailToAddressForeColor; }
    void setMailToAddressForeColor(int32_t value) override { values_.MailToAddressForeColor = value; }
    int32_t WebAddressForeColor() override { return values_.WebAddressForeColor; }
    void setWebAddressForeColor(int32_t value) override { values_.WebAddressForeColor = value; }
    int32_t WebAddressShadowColor() override { return values_.WebAddressShadowColor; }
    void setWebAddressShadowColor(int32_t value) override { values_.WebAddressShadowColor = value; }
    int32_t YourCompanyNameShadowColor() override { return values_.YourCompanyNameShadowColor; }
    void setYourCompanyNameShadowColor(int32_t value) override { values_.YourCompanyNameShadowColor = value; }
    int32_t YourCompanyNameForeColor() override { return values_.YourCompanyNameForeColor; }
    void setYourCompanyNameForeColor(int32_t value) override { values_.YourCompanyNameForeColor = value; }
    QString MailToSubject() override { return values_.MailToSubject; }
    void setMailToSubject(const QString& value) override { values_.MailToSubject = value; }
    QString MailToAddress() override { return values_.MailToAddress; }
    void setMailToAddress(const QString& value) override { values_.MailToAddress = value; }
    QString WebAddress() override { return values_.WebAddress; }
    void setWebAddress(const QString& value) override { values_.WebAddress = value; }
    QString ProgramCopyWrite() override { return values_.ProgramCopyWrite; }
    void setProgramCopyWrite(const QString& value) override { values_.ProgramCopyWrite = value; }
    QString YourCompanyName() override { return values_.YourCompanyName; }
    // Defined out of line because it also updates an open window.
    void setYourCompanyName(const QString& value) override;

    plat::VBool ShowSplashScreen(int32_t& Modality, plat::Variant& theIconPicture) override;

    // theBGPicture_ is an inherited field. The dispatch table reaches it by name through
    // pictureByName and setPictureByName.
    void setTheBGPicture(const plat::ui::PictureRef& value) override { theBGPicture_ = value; }
    QString WarnCaption() override { return values_.WarnCaption; }
    void setWarnCaption(const QString& value) override;
    QString AuthorCaption() override { return values_.AuthorCaption; }
    void setAuthorCaption(const QString& value) override { values_.AuthorCaption = value; }
    QString MailToBody() override { return values_.MailToBody; }
    void setMailToBody(const QString& value) override { values_.MailToBody = value; }
    int32_t WarnForeColor() override { return values_.WarnForeColor; }
    void setWarnForeColor(int32_t value) override { values_.WarnForeColor = value; }
    QString SimilarProgramToolTip() override { return values_.SimilarProgramToolTip; }
    void setSimilarProgramToolTip(const QString& value) override { values_.SimilarProgramToolTip = value; }
    QString ServiceToolTip() override { return values_.ServiceToolTip; }
    void setServiceToolTip(const QString& value) override { values_.ServiceToolTip = value; }
    QString FlagCountryToolTip() override { return values_.FlagCountryToolTip; }
    void setFlagCountryToolTip(const QString& value) override { values_.FlagCountryToolTip = value; }
    // Direct access to the stored pictures. The same fields are also reached by name through the
    // templates below, which convert to and from a Variant.
    plat::ui::PictureRef theFlagIcon() override { return theFlagIcon_; }
    void setTheFlagIcon(const plat::ui::PictureRef& value) override { theFlagIcon_ = value; }
    plat::ui::PictureRef theServiceIcon() override { return theServiceIcon_; }
    void setTheServiceIcon(const plat::ui::PictureRef& value) override { theServiceIcon_ = value; }
    plat::ui::PictureRef theSimilarProgramIcon() override { return theSimilarProgramIcon_; }
    void setTheSimilarProgramIcon(const plat::ui::PictureRef& value) override { theSimilarProgramIcon_ = value; }
    QString SimilarProgramWebAddress() override { return values_.SimilarProgramWebAddress; }
    void setSimilarProgramWebAddress(const QString& value) override { values_.SimilarProgramWebAddress = value; }
    QString ServiceWebAddress() override { return values_.ServiceWebAddress; }
    void setServiceWebAddress(const QString& value) override { values_.ServiceWebAddress = value; }
    plat::VBool WarnFontBold() override { return values_.WarnFontBold; }
    void setWarnFontBold(plat::VBool value) override { values_.WarnFontBold = value; }
    QString CountryFlagWebAddress() override { return values_.CountryFlagWebAddress; }
    void setCountryFlagWebAddress(const QString& value) override { values_.CountryFlagWebAddress = value; }
    QString SupportToAddress() override { return values_.SupportToAddress; }
    void setSupportToAddress(const QString& value) override { values_.SupportToAddress = value; }
    QString SupportCaption() override { return values_.SupportCaption; }
    void setSupportCaption(const QString& value) override { values_.SupportCaption = value; }
    int32_t SupportToAddressForeColor() override { return values_.SupportToAddressForeColor; }
    void setSupportToAddressForeColor(int32_t value) override { values_.SupportToAddressForeColor = value; }
    QString ProgramIconWebAddress() override { return values_.ProgramIconWebAddress; }
    void setProgramIconWebAddress(const QString& value) override { values_.ProgramIconWebAddress = value; }
    QString LogoWebAddress() override { return values_.LogoWebAddress; }
    void setLogoWebAddress(const QString& value) override { values_.LogoWebAddress = value; }
    QString FontNameChange() override { return values_.FontNameChange; }
    // Also applied at once to an open window, as setYourCompanyName and setWarnCaption are.
    void setFontNameChange(const QString& value) override;
    QString CustomCaption() override { return values_.CustomCaption; }
    void setCustomCaption(const QString& value) override { values_.CustomCaption = value; }
    plat::VBool CustomVisible() override { return values_.CustomVisible; }
    void setCustomVisible(plat::VBool value) override { values_.CustomVisible = value; }
    void SetHelpFile(const QString& strHelpFile) override;

    // For the library's windows: raise the events, with the arguments by reference.
    void RaiseProgramIconClick(int16_t& Button, int16_t& cntClicks);
    void RaiseCustomClick();
    void RaiseF1keypressed();

    // The current window; null before the first show, and once it has gone.
    frmAbout* window() const;

private:
    // Field is a pointer to a PictureRef member, so one template serves every picture property by
    // name.
    template <auto Field>
    plat::Variant pictureByName() {
        return plat::ui::toVariant(this->*Field);
    }
    // The stored picture is whatever plat::ui::pictureFrom makes of the Variant; nothing else is
    // checked here.
    template <auto Field>
    void setPictureByName(const plat::Variant& value) {
        this->*Field = plat::ui::pictureFrom(value);
    }

    // Loaded by the constructor from the library's resources; either one stays as constructed if
    // its load fails.
    plat::ui::PictureRef theFlagIcon_;
    plat::ui::PictureRef theServiceIcon_;
    // Not loaded by the constructor; only a caller sets it.
    plat::ui::PictureRef theSimilarProgramIcon_;
    // A QPointer becomes null when the frmAbout it points to is destroyed, so window() and the
    // setters never act on a deleted window.
    QPointer<frmAbout> window_;
};

// The service bitmap that a number r (0 <= r < 1) picks: 101 to 104, a quarter each.
int serviceBitmapFor(double r);

} // namespace Pellora
