#pragma once
// The splash window of a clsSplash: a title with two shadows, the program icon, alias, status and
// version lines with a shadow each, two etched lines and a progress strip. It stores what its
// object copies into it (its property set: empty, 0 or False until then), lays itself out and
// plays its sounds as it loads, and closes on its timer or a click.
#include "clsSounds.h"
#include "library_form.h"
#include "window_values.h"

#include <plat/ui/image.h>
#include <plat/ui/label.h>
#include <plat/ui/picture_ref.h>
#include <plat/ui/timer.h>

#include <QString>
#include <array>
#include <memory>

namespace Pellora {

class clsSplash;

class frmSplash final : public LibraryForm, public SplashValues {
    Q_OBJECT
public:
    frmSplash();
    ~frmSplash() override;

    // The object that showed the window; only to raise its F1keypressed. Weak: the object may
    // go while the window stays open.
    std::weak_ptr<clsSplash> mc_State;

    // True from the end of loading until closing begins.
    plat::VBool WeLoaded() const { return weLoaded_; }
    QString Status() const { return status_; }
    // Stores the text; a loaded window shows it at once, at the status line's old left edge.
    void setStatus(const QString& value);
    plat::ui::PictureRef SplashIcon() const { return splashIcon_; }
    void setSplashIcon(const plat::ui::PictureRef& picture);

    // Loads and shows the window (0 modeless, 1 modal). A modeless show returns once the window
    // is painted on the screen.
    void showWindow(plat::ui::Modality modality, QWidget* owner);
    // Draws progress on a loaded window; a high bound of 0 raises 380 and draws nothing.
    void ProgressDisplayThis(int32_t wTotalNow, int32_t wHighBound, const QString& sOptDisplay);

    // Controls: index 0 carries the text, the others are its shadows.
    std::array<plat::ui::Label*, 2> lblV{};
    std::array<plat::ui::Label*, 3> lblT{};
    std::array<plat::ui::Label*, 2> lblA{};
    std::array<plat::ui::Label*, 2> lblS{};
    plat::ui::Image* imgProgramIcon = nullptr;
    plat::ui::PictureBox* picP = nullptr;
    plat::ui::Timer* tmrB = nullptr;

    // The sound player while the window is loaded; null before and after.
    clsSounds* sounds() const { return sounds_.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload();
    void Form_Unload();
    void tmrB_Timer();
    void Form_KeyUp(int keyCode, int shift);
    // Waits, a bounded time, for the desktop to show the window, so that it is painted on return.
    void waitUntilExposed();

    plat::VBool weLoaded_ = plat::kFalse;
    QString status_;
    plat::ui::PictureRef splashIcon_;
    std::unique_ptr<clsSounds> sounds_;
    double u_ = 1; // design pixels to device pixels
};

} // namespace Pellora
