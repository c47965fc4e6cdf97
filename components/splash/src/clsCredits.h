/*
 * Declares the credits settings class on the ScreenObject template, which is given this class, its
 * _clsCredits interface, the frmCredits window and the CreditsValues record. The properties
 * declared here cover the scroller, alignment, fade and roll-over sound. Each getter returns, and
 * each setter overwrites, one field of the inherited screen_. The title, colour and sound
 * properties named in the dispatch table come from the base.
 */
#pragma once
// The credits window's settings object: keeps its own copy of every display property and hands
// them to a new window at each show.
#include "screen_object.h"

#include <Pellora/clsCredits.h>

#include <plat/ui/font_object.h>

namespace Pellora {

// A forward declaration is enough here, because the window type is only named as a template
// argument; the .cpp includes its full definition.
class frmCredits;

class clsCredits final : public ScreenObject<clsCredits, _clsCredits, frmCredits, CreditsValues> {
public:
    static const plat::com::DispatchTable<clsCredits>& dispatchTable();

    clsCredits();
    ~clsCredits() override;

    plat::VBool ShowCreditsScreen(int32_t& Modality, plat::Variant& theIconPicture) override;

    // No setter in this class checks its value; any int32_t or string is kept as given.
    int32_t AlignText() override { return screen_.AlignText; }
    void setAlignText(int32_t value) override { screen_.AlignText = value; }
    QString ScrollerAfterFileText() override { return screen_.ScrollerAfterFileText; }
    void setScrollerAfterFileText(const QString& value) override { screen_.ScrollerAfterFileText = value; }
    QString ScrollerBeforeFileText() override { return screen_.ScrollerBeforeFileText; }
    void setScrollerBeforeFileText(const QString& value) override { screen_.ScrollerBeforeFileText = value; }
    QString ScrollerCreditFile() override { return screen_.ScrollerCreditFile; }
    void setScrollerCreditFile(const QString& value) override { screen_.ScrollerCreditFile = value; }
    int32_t FadePercent() override { return screen_.FadePercent; }
    void setFadePercent(int32_t value) override { screen_.FadePercent = value; }
    int32_t ScrollerSpeed() override { return screen_.ScrollerSpeed; }
    void setScrollerSpeed(int32_t value) override { screen_.ScrollerSpeed = value; }
    int32_t ScrollerForeColor() override { return screen_.ScrollerForeColor; }
    void setScrollerForeColor(int32_t value) override { screen_.ScrollerForeColor = value; }
    // The getter hands out the stored shared_ptr itself, so the caller and this object share one
    // FontObject, and changes made through it show here too.
    std::shared_ptr<plat::ui::FontObject> ScrollerFont() override { return screen_.ScrollerFont; }
    void setScrollerFont(const std::shared_ptr<plat::ui::FontObject>& value) override { screen_.ScrollerFont = value; }
    plat::VBool ReStartSoundOnRollOver() override { return screen_.ReStartSoundOnRollOver; }
    void setReStartSoundOnRollOver(plat::VBool value) override { screen_.ReStartSoundOnRollOver = value; }
};

} // namespace Pellora
