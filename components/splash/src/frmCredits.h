#pragma once
// The credits window: the credits scroll up through a box under the title and version line; a
// left click in the box pauses and resumes them, a right click stops the sounds, clicks on the
// logo change the speed.
#include "credits_scroller.h"
#include "info_form.h"

#include <plat/ui/font_object.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/timer.h>

#include <memory>

namespace Pellora {

class clsCredits;

class frmCredits final : public InfoForm, public CreditsValues {
    Q_OBJECT
public:
    frmCredits();
    ~frmCredits() override;

    std::weak_ptr<clsCredits> mc_State;

    plat::ui::PictureBox* picCredits = nullptr;
    plat::ui::Timer* tmrCred = nullptr;
    bool paused() const { return mPaused; }
    const CreditsScroller& scroller() const { return *scroller_; }

protected:
    void applyContentLook() override;
    void fillContent() override;
    void startSoundsAtLoad() override;
    void logoReleased(int button) override;
    void aboutToClose() override;
    void unloadContent() override;
    void raiseProgramIconClick(int16_t button, int16_t clicks) override;
    void raiseF1keypressed() override;

private:
    void tmrCred_Timer();
    void picCredits_MouseDown(int button);

    std::unique_ptr<CreditsScroller> scroller_;
    bool mPaused = false;
};

} // namespace Pellora
