#pragma once
// The history viewer's window: the history text framed by the texts before and after it, in a
// read-only box under the title and version line.
#include "info_form.h"

#include <plat/ui/font_object.h>
#include <plat/ui/multiline_textbox.h>

#include <memory>

namespace Pellora {

class clsHistory;

class frmHistory final : public InfoForm {
    Q_OBJECT
public:
    frmHistory();
    ~frmHistory() override;

    // The object that showed the window, to raise its events. Weak: it may go first.
    std::weak_ptr<clsHistory> mc_State;

    int32_t HistoryBackColor = 0;
    std::shared_ptr<plat::ui::FontObject> HistoryFont;
    QString HistoryAfterFileText;
    QString HistoryBeforeFileText;
    QString HistoryFile;
    int32_t HistoryForeColor = 0;

    // Loads and shows the window (modal: returns once it has closed).
    void showHistory(plat::ui::Modality modality, QWidget* owner) { showInfo(modality, owner); }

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
