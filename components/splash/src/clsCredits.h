#pragma once
// The credits window's settings object: keeps its own copy of every display property and hands
// them to a new window at each show.
#include "window_properties.h"

#include <Pellora/clsCredits.h>

#include <plat/com/dispatch_table.h>
#include <plat/com/events.h>
#include <plat/ui/font_object.h>

#include <QPointer>
#include <memory>

namespace Pellora {

class frmCredits;

class clsCredits final : public InfoProperties<_clsCredits>,
                         public plat::com::Dispatch<clsCredits>,
                         public plat::com::EventSource,
                         public std::enable_shared_from_this<clsCredits> {
public:
    static const plat::com::DispatchTable<clsCredits>& dispatchTable();

    clsCredits();
    ~clsCredits() override;

    void settheBGPicture(const plat::ui::PictureRef& value) override { theBGPicture_ = value; }

    plat::VBool ShowCreditsScreen(int32_t& Modality, plat::Variant& theIconPicture) override;

    int32_t AlignText() override { return credits_.AlignText; }
    void setAlignText(int32_t value) override { credits_.AlignText = value; }
    QString ScrollerAfterFileText() override { return credits_.ScrollerAfterFileText; }
    void setScrollerAfterFileText(const QString& value) override { credits_.ScrollerAfterFileText = value; }
    QString ScrollerBeforeFileText() override { return credits_.ScrollerBeforeFileText; }
    void setScrollerBeforeFileText(const QString& value) override { credits_.ScrollerBeforeFileText = value; }
    QString ScrollerCreditFile() override { return credits_.ScrollerCreditFile; }
    void setScrollerCreditFile(const QString& value) override { credits_.ScrollerCreditFile = value; }
    int32_t FadePercent() override { return credits_.FadePercent; }
    void setFadePercent(int32_t value) override { credits_.FadePercent = value; }
    int32_t ScrollerSpeed() override { return credits_.ScrollerSpeed; }
    void setScrollerSpeed(int32_t value) override { credits_.ScrollerSpeed = value; }
    int32_t ScrollerForeColor() override { return credits_.ScrollerForeColor; }
    void setScrollerForeColor(int32_t value) override { credits_.ScrollerForeColor = value; }
    std::shared_ptr<plat::ui::FontObject> ScrollerFont() override { return credits_.ScrollerFont; }
    void setScrollerFont(const std::shared_ptr<plat::ui::FontObject>& value) override { credits_.ScrollerFont = value; }
    plat::VBool ReStartSoundOnRollOver() override { return credits_.ReStartSoundOnRollOver; }
    void setReStartSoundOnRollOver(plat::VBool value) override { credits_.ReStartSoundOnRollOver = value; }
    void SetHelpFile(const QString& strHelpFile) override;

    // For the library's windows: the events.
    void RaiseProgramIconClick(int16_t button, int16_t clicks);
    void RaiseF1keypressed();

    // The window of the last show; null before it, and once it has gone.
    frmCredits* mForm() const;

private:
    CreditsValues credits_;
    QPointer<frmCredits> form_;
};

} // namespace Pellora
