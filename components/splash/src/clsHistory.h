#pragma once
// The history viewer's settings object: keeps its own copy of every display property and hands
// them to a new window at each show.
#include "window_properties.h"

#include <Pellora/clsHistory.h>

#include <plat/com/dispatch_table.h>
#include <plat/com/events.h>
#include <plat/ui/font_object.h>

#include <QPointer>
#include <memory>

namespace Pellora {

class frmHistory;

class clsHistory final : public InfoProperties<_clsHistory>,
                         public plat::com::Dispatch<clsHistory>,
                         public plat::com::EventSource,
                         public std::enable_shared_from_this<clsHistory> {
public:
    static const plat::com::DispatchTable<clsHistory>& dispatchTable();

    clsHistory();
    ~clsHistory() override;

    void settheBGPicture(const plat::ui::PictureRef& value) override { theBGPicture_ = value; }

    int32_t HistoryBackColor() override { return history_.HistoryBackColor; }
    void setHistoryBackColor(int32_t value) override { history_.HistoryBackColor = value; }
    std::shared_ptr<plat::ui::FontObject> HistoryFont() override { return history_.HistoryFont; }
    void setHistoryFont(const std::shared_ptr<plat::ui::FontObject>& value) override { history_.HistoryFont = value; }
    QString HistoryAfterFileText() override { return history_.HistoryAfterFileText; }
    void setHistoryAfterFileText(const QString& value) override { history_.HistoryAfterFileText = value; }
    QString HistoryBeforeFileText() override { return history_.HistoryBeforeFileText; }
    void setHistoryBeforeFileText(const QString& value) override { history_.HistoryBeforeFileText = value; }
    QString HistoryFile() override { return history_.HistoryFile; }
    void setHistoryFile(const QString& value) override { history_.HistoryFile = value; }
    int32_t HistoryForeColor() override { return history_.HistoryForeColor; }
    void setHistoryForeColor(int32_t value) override { history_.HistoryForeColor = value; }

    plat::VBool ShowHistoryScreen(int32_t& Modality, plat::Variant& theIconPicture) override;

    void SetHelpFile(const QString& strHelpFile) override;

    // For the library's windows: the events.
    void RaiseProgramIconClick(int16_t button, int16_t clicks);
    void RaiseF1keypressed();

    // The window of the last show; null before it, and once it has gone.
    frmHistory* mForm() const;

private:
    HistoryValues history_;
    QPointer<frmHistory> form_;
};

} // namespace Pellora
