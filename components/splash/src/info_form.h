#pragma once
// What the credits window and the history viewer share: the title and version line with their
// shadows, the library's logo, the program icon with its click count, a background picture, the
// band along the left edge, the OK button, F1, and their sounds. Each window adds its content box.
#include "clsSounds.h"
#include "library_form.h"
#include "window_values.h"

#include <plat/ui/command_button.h>
#include <plat/ui/image.h>
#include <plat/ui/label.h>
#include <plat/ui/picture_ref.h>
#include <plat/ui/shape.h>

#include <QString>
#include <array>
#include <memory>

namespace Pellora {

// The shared property set (InfoValues) is empty, 0 or False until the object fills it.
class InfoForm : public LibraryForm, public InfoValues {
    Q_OBJECT
public:
    InfoForm();
    ~InfoForm() override;

    // Write-only pictures: a value that is no picture stores none.
    void setBGPicture(const plat::ui::PictureRef& poPicture) { bgPicture_ = poPicture; }
    void setSplashIcon(const plat::ui::PictureRef& poIcon) { splashIcon_ = poIcon; }

    // Loads and shows the window (modal: returns once it has closed).
    void showWindow(plat::ui::Modality modality, QWidget* owner);

    plat::ui::CommandButton* cmdOK = nullptr;
    plat::ui::Image* imgLogo = nullptr;
    plat::ui::Image* imgProgramIcon = nullptr;
    plat::ui::Image* imgB = nullptr;
    std::array<plat::ui::Label*, 3> lblT{};
    std::array<plat::ui::Label*, 2> lblV{};
    plat::ui::Shape* Shape1 = nullptr;

    clsSounds* sounds() const { return mSounds.get(); }

protected:
    // The content box, made by the window's constructor at the design place.
    void placeContent(QWidget* box);
    double pixelFactor() const { return mPixelFactor; }

    // What each window adds: its box's font and colours as it loads, its content, its sounds at
    // load, the logo's release, its share of the unload, and its events.
    virtual void applyContentLook() = 0;
    virtual void fillContent() = 0;
    virtual void startSoundsAtLoad();
    virtual void logoReleased(int button);
    virtual void aboutToClose() {}
    virtual void unloadContent() = 0;
    virtual void raiseProgramIconClick(int16_t button, int16_t clicks) = 0;
    virtual void raiseF1keypressed() = 0;

    void resizeEvent(QResizeEvent* event) override;
    std::unique_ptr<clsSounds> mSounds;

private:
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void imgProgramIcon_MouseUp(int button);

    QWidget* box_ = nullptr;
    double mPixelFactor = 1;
    plat::ui::PictureRef bgPicture_;
    plat::ui::PictureRef splashIcon_;
};

} // namespace Pellora
