#pragma once
// The splash screen's settings object: keeps its own copy of every display property and hands
// them to a new window at each show.
#include "window_properties.h"

#include <Pellora/clsSplash.h>

#include <plat/com/dispatch_table.h>
#include <plat/com/events.h>

#include <QPointer>
#include <memory>

namespace Pellora {

class frmSplash;

class clsSplash final : public TitleProperties<_clsSplash, SplashValues>,
                        public plat::com::Dispatch<clsSplash>,
                        public plat::com::EventSource,
                        public std::enable_shared_from_this<clsSplash> {
public:
    // The display time of a window when none above 0 was set.
    static constexpr int16_t DefaultMilliseconds = 2000;

    static const plat::com::DispatchTable<clsSplash>& dispatchTable();

    clsSplash();
    ~clsSplash() override;

    int32_t AliasShadowColor() override { return values_.AliasShadowColor; }
    void setAliasShadowColor(int32_t value) override { values_.AliasShadowColor = value; }
    int32_t AliasForeColor() override { return values_.AliasForeColor; }
    void setAliasForeColor(int32_t value) override { values_.AliasForeColor = value; }
    int16_t SplashMilliseconds() override { return values_.SplashMilliseconds; }
    void setSplashMilliseconds(int16_t value) override { values_.SplashMilliseconds = value; }
    QString Alias() override { return values_.Alias; }
    void setAlias(const QString& value) override { values_.Alias = value; }

    plat::VBool ShowSplashScreen(int32_t& Modality, plat::Variant& theIconPicture) override;

    int32_t StatusShadowColor() override { return values_.StatusShadowColor; }
    void setStatusShadowColor(int32_t value) override { values_.StatusShadowColor = value; }
    int32_t StatusForeColor() override { return values_.StatusForeColor; }
    void setStatusForeColor(int32_t value) override { values_.StatusForeColor = value; }
    QString Status() override { return status_; }
    void setStatus(const QString& value) override;

    void DisplayProgressThis(int32_t wTotalNow, int32_t wHighBound, const QString& sOptDisplay) override;
    void SetHelpFile(const QString& strHelpFile) override;

    // For the library's windows: raises F1keypressed.
    void RaiseF1keypressed();

    // The current window; null before the first show, and once it has gone.
    frmSplash* window() const;

private:
    QString status_; // an open window shows it at once
    QPointer<frmSplash> window_;
};

} // namespace Pellora
