#pragma once
// The about window of a clsAbout: title, version, copyright and company lines with their shadows,
// the web, mail and support links, the warning notice, five pictures that open their own pages,
// four etched lines, the OK and custom buttons. It stores what its object copies into it, applies
// it as it loads, and reports the program icon, the custom button and F1 through its object.
#include "about_links.h"
#include "about_values.h"
#include "clsSounds.h"
#include "library_form.h"

#include <plat/ui/command_button.h>
#include <plat/ui/image.h>
#include <plat/ui/label.h>
#include <plat/ui/picture_ref.h>
#include <plat/ui/shape.h>
#include <plat/ui/timer.h>

#include <array>
#include <memory>

namespace Pellora {

class clsAbout;

class frmAbout final : public LibraryForm, public AboutValues {
    Q_OBJECT
public:
    frmAbout();
    ~frmAbout() override;

    // The object that showed the window, to raise its events. Weak: the object may go while the
    // window stays open.
    std::weak_ptr<clsAbout> mc_State;

    // The picture properties: shared with the writer, null for none.
    plat::ui::PictureRef BGPicture;
    plat::ui::PictureRef SplashIcon;
    plat::ui::PictureRef FlagIcon;
    plat::ui::PictureRef ServiceIcon;
    plat::ui::PictureRef SimilarProgramIcon;

    void setSplashIcon(const plat::ui::PictureRef& icon) { SplashIcon = icon; }

    // Loads and shows the window (0 modeless, 1 modal), owned by `owner` when it is not null.
    void showWindow(plat::ui::Modality modality, QWidget* owner);

    // Controls: index 0 of a label array carries the text, the others are its shadows.
    std::array<plat::ui::Label*, 3> lblT{};
    std::array<plat::ui::Label*, 2> lblV{};
    std::array<plat::ui::Label*, 2> lblP{};
    std::array<plat::ui::Label*, 2> lblC{};
    plat::ui::Label* lblA = nullptr;
    plat::ui::Label* lblS = nullptr;
    plat::ui::Label* lblWarn = nullptr;
    plat::ui::Image* imgLogo = nullptr;
    plat::ui::Image* imgCountryFlag = nullptr;
    plat::ui::Image* imgService = nullptr;
    plat::ui::Image* imgSimilarProgram = nullptr;
    plat::ui::Image* imgProgramIcon = nullptr;
    plat::ui::Image* imgB = nullptr;
    plat::ui::Shape* Shape1 = nullptr;
    plat::ui::CommandButton* cmdOK = nullptr;
    plat::ui::CommandButton* cmdCustom = nullptr;
    plat::ui::Timer* Timer1 = nullptr;
    plat::ui::Timer* Timer2 = nullptr;
    // The web, mail and support links, and the hidden links the pictures open; null when the
    // link control could not be created.
    aboutLinks::Link mlnkW, mlnkM, mlnkS;
    aboutLinks::Link mlnkLogo, mlnkCountryFlag, mlnkService, mlnkSimilarProgram, mlnkProgramIcon;

    // The pixel factor, the service bitmap shown next and the hold-off count of its switch.
    double pixelFactor() const { return mPixelFactor; }
    int16_t serviceBitmap() const { return mServiceBitmap; }
    int16_t serviceTicks() const { return mServiceTicks; }
    // The sound player while the window is loaded; null before and after.
    clsSounds* sounds() const { return mSounds.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void sizeAndPlace();
    void Form_Resize();
    void Form_KeyUp(int keyCode, int shift);
    void Form_QueryUnload();
    void Form_Unload();
    void makeLinks();
    void imgProgramIcon_MouseUp(int button);
    void imgService_MouseMove();
    void Timer1_Timer();
    void Timer2_Timer();

    double mPixelFactor = 1;
    std::unique_ptr<clsSounds> mSounds;
    int16_t mServiceBitmap = 0;
    int16_t mServiceTicks = 0;
    bool copying_ = false;
};

} // namespace Pellora
