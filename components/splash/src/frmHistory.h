#pragma once
// The history viewer's window: the history text framed by the texts before and after it, in a
// read-only box under the title and version line.
#include "info_form.h"

#include <plat/ui/font_object.h>
#include <plat/ui/multiline_textbox.h>

#include <memory>

namespace Pellora {

class clsHistory;

class frmHistory final : public InfoForm, public HistoryValues {
    Q_OBJECT
public:
    frmHistory();
    ~frmHistory() override;

    // The object that showed the window, to raise its events. Weak: it may go first.
    std::weak_ptr<clsHistory> mc_State;

    plat::ui::MultiLineTextBox* txtHistory = nullptr;

protected:
    void applyContentLook() override;
    void fillContent() override { RunHistoryRun(); }
    void unloadContent() override;
    void raiseProgramIconClick(int16_t button, int16_t clicks) override;
    void raiseF1keypressed() override;

private:
    void RunHistoryRun();
};

} // namespace Pellora
