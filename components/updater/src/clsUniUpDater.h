/*
 * Implements the public checker interface and registers itself for late-bound calls through
 * Dispatch. It holds the values callers set or read between calls: the owner window, the last
 * dialog's result and an alternative version number.
 */
#pragma once
// The update checker class: a thin front over its dialog.
#include <Caddix/clsUniUpDater.h>

#include <plat/com/com.h>

namespace Caddix {

class clsUniUpDater final : public _clsUniUpDater, public plat::com::Dispatch<clsUniUpDater> {
public:
    clsUniUpDater(); // sets up the update folders

    QString PlugNameVersion() override;
    plat::VBool ShowUniUpDateDialog(const QString& s_ProgramNameEx, const QString& s_ProgramURLpath,
                                    const QString& s_ProgramURLsite, const QString& s_ProgramNameForCheck,
                                    const QString& s_ProgramShortName, int32_t l_ProgramVersionForCheck,
                                    plat::Variant& o_TitleIcon) override;
    plat::Variant gm_Me_Passer() override { return gmMePasser_; }
    void setGm_Me_Passer(const plat::Variant& value) override { gmMePasser_ = value; }
    plat::VBool IsAutoUpdateInProgress() override { return isAutoUpdateInProgress_; }
    void setIsAutoUpdateInProgress(plat::VBool value) override {
        // Any nonzero value is stored as plat::kTrue, so it reads back as the standard true.
        isAutoUpdateInProgress_ = value ? plat::kTrue : plat::kFalse;
    }
    double AltVersionCheck() override { return altVersionCheck_; }
    void setAltVersionCheck(double value) override { altVersionCheck_ = value; }

    static const plat::com::DispatchTable<clsUniUpDater>& dispatchTable();

private:
    plat::Variant gmMePasser_;
    plat::VBool isAutoUpdateInProgress_ = plat::kFalse;
    double altVersionCheck_ = 0;
};

} // namespace Caddix
