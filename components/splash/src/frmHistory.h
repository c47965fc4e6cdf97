#pragma once
// The history viewer's window: the history text framed by the texts before and after it, under
// the title and version line, with the program icon, the library's logo and a background picture.
#include "clsSounds.h"
#include "library_form.h"

#include <plat/ui/font_object.h>
#include <plat/ui/image.h>
#include <plat/ui/label.h>
#include <plat/ui/multiline_textbox.h>
#include <plat/ui/picture_ref.h>
#include <plat/ui/shape.h>

#include <QPushButton>
#include <QString>
#include <array>
#include <memory>

namespace Pellora {

class clsHistory;

class frmHistory final : public LibraryForm {
    Q_OBJECT
public:
    frmHistory();
    ~frmHistory() override;

    // The object that showed the window, to raise its events. Weak: it may go first.
    std::weak_ptr<clsHistory> mc_State;

    // The property set, empty, 0 or False until the object fills it.
    plat::VBool SoundsOnOff = plat::kFalse;
    QString MidiFileName;
    QString WaveFileName;
    int32_t HistoryBackColor = 0;
    std::shared_ptr<plat::ui::FontObject> HistoryFont;
    QString HistoryAfterFileText;
    QString HistoryBeforeFileText;
    QString HistoryFile;
    int32_t HistoryForeColor = 0;
    int32_t BGPTop = 0;
    int32_t BGPLeft = 0;
    int16_t IconClicks = 0;
    plat::VBool OnLoad = plat::kFalse;
    int32_t TitleNameTriShadowColor = 0;
    int32_t TitleNameShadowColor = 0;
    int32_t TitleNameForeColor = 0;
    int32_t VersionalShadowColor = 0;
    int32_t VersionalForeColor = 0;
    int32_t SplashBackColor = 0;
    int32_t LineEtchedShadowColor = 0;
    int32_t LineEtchedForeColor = 0;
    QString Versional;
    QString TitleName;
    // Write-only pictures: a value that is no picture stores none.
    void setBGPicture(const plat::ui::PictureRef& poPicture) { bgPicture_ = poPicture; }
    void setSplashIcon(const plat::ui::PictureRef& poIcon) { splashIcon_ = poIcon; }

    // Loads and shows the window (modal: returns once it has closed).
    void showHistory(plat::ui::Modality modality, QWidget* owner);

    plat::ui::MultiLineTextBox* txtHistory = nullptr;
    QPushButton* cmdOK = nullptr;
    plat::ui::Image* imgLogo = nullptr;
    plat::ui::Image* imgProgramIcon = nullptr;
    plat::ui::Image* imgB = nullptr;
    std::array<plat::ui::Label*, 3> lblT{};
    std::array<plat::ui::Label*, 2> lblV{};
    plat::ui::Shape* Shape1 = nullptr;

    clsSounds* sounds() const { return mSounds.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void RunHistoryRun();
    void imgProgramIcon_MouseUp(int button);
    void Form_KeyUp(int keyCode);

    std::unique_ptr<clsSounds> mSounds;
    double mPixelFactor = 1;
    plat::ui::PictureRef bgPicture_;
    plat::ui::PictureRef splashIcon_;
};

} // namespace Pellora
