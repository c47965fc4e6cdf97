/*
 * Declares the history settings class on the ScreenObject template, with frmHistory as its window
 * and HistoryValues as its record. Each accessor here maps one history property straight onto a
 * field of the inherited screen_. The shared title, colour and sound properties come from the
 * base.
 */
#pragma once
// The history viewer's settings object: keeps its own copy of every display property and hands
// them to a new window at each show.
#include "screen_object.h"

#include <Pellora/clsHistory.h>

#include <plat/ui/font_object.h>

namespace Pellora {

// Only named as a template argument here, so a forward declaration is enough.
class frmHistory;

class clsHistory final : public ScreenObject<clsHistory, _clsHistory, frmHistory, HistoryValues> {
public:
    static const plat::com::DispatchTable<clsHistory>& dispatchTable();

    clsHistory();
    ~clsHistory() override;

    int32_t HistoryBackColor() override { return screen_.HistoryBackColor; }
    void setHistoryBackColor(int32_t value) override { screen_.HistoryBackColor = value; }
    // Returns the stored shared_ptr itself, so the caller and this object share one FontObject.
    std::shared_ptr<plat::ui::FontObject> HistoryFont() override { return screen_.HistoryFont; }
    void setHistoryFont(const std::shared_ptr<plat::ui::FontObject>& value) override { screen_.HistoryFont = value; }
    QString HistoryAfterFileText() override { return screen_.HistoryAfterFileText; }
    void setHistoryAfterFileText(const QString& value) override { screen_.HistoryAfterFileText = value; }
    QString HistoryBeforeFileText() override { return screen_.HistoryBeforeFileText; }
    void setHistoryBeforeFileText(const QString& value) override { screen_.HistoryBeforeFileText = value; }
    QString HistoryFile() override { return screen_.HistoryFile; }
    void setHistoryFile(const QString& value) override { screen_.HistoryFile = value; }
    int32_t HistoryForeColor() override { return screen_.HistoryForeColor; }
    void setHistoryForeColor(int32_t value) override { screen_.HistoryForeColor = value; }

    plat::VBool ShowHistoryScreen(int32_t& Modality, plat::Variant& theIconPicture) override;
};

} // namespace Pellora
