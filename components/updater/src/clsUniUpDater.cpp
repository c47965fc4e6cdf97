/*
 * Each call of ShowUniUpDateDialog builds a fresh dialog and copies the caller's values into its
 * public fields. It then shows the dialog modally over the window taken from gm_Me_Passer and,
 * once it closes, reads back whether a self-installing update was started. That answer is also
 * kept as the IsAutoUpdateInProgress property, so a later read returns the last dialog's outcome.
 */
#include "clsUniUpDater.h"

#include "frmVerchk.h"
#include "update_folders.h"
#include "version.h"

#include <plat/base/pump.h>
#include <plat/ui/form.h>
#include <plat/ui/picture.h>
#include <plat/ui/window_object.h>

#include <memory>

namespace Caddix {

clsUniUpDater::clsUniUpDater() { BuildUpdateFolders(); }

QString clsUniUpDater::PlugNameVersion() { return caddixVersion().identification(); }

plat::VBool clsUniUpDater::ShowUniUpDateDialog(const QString& s_ProgramNameEx, const QString& s_ProgramURLpath,
                                               const QString& s_ProgramURLsite, const QString&,
                                               const QString& s_ProgramShortName, int32_t l_ProgramVersionForCheck,
                                               plat::Variant& o_TitleIcon) {
    auto form = std::make_unique<frmVerchk>();
    try {
        // A value that is not a picture throws; CapIcon is then empty, and load keeps the default
        // icon.
        form->CapIcon = plat::ui::pictureFrom(o_TitleIcon);
    } catch (...) {
        form->CapIcon.reset(); // not a picture: the dialog keeps its default icon
    }
    form->ProgramNameEx = s_ProgramNameEx;
    form->ProgramURLpath = s_ProgramURLpath;
    form->ProgramURLsite = s_ProgramURLsite;
    form->ProgramShortName = s_ProgramShortName;
    // A positive AltVersionCheck replaces the caller's whole-number version. For example, 3.5 with
    // l_ProgramVersionForCheck 3 compares against 3.5; at 0 or below, 3 is used.
    form->ProgramVersionForCheck = altVersionCheck_ > 0 ? altVersionCheck_ : double(l_ProgramVersionForCheck);
    plat::doEvents();
    // Blocks until the dialog closes. The dialog turns WA_DeleteOnClose off, so the unique_ptr
    // stays its only owner and destroys it when this method returns.
    plat::ui::showForm(form.get(), plat::ui::Modality::Modal, plat::ui::ownerWindow(gmMePasser_));
    isAutoUpdateInProgress_ = form->IsAutoUpdateInProgress ? plat::kTrue : plat::kFalse;
    const plat::VBool result = isAutoUpdateInProgress_;
    plat::doEvents();
    return result;
}

const plat::com::DispatchTable<clsUniUpDater>& clsUniUpDater::dispatchTable() {
    using namespace plat::com;
    // Built once and reused; o_TitleIcon is optional for late-bound callers and defaults to
    // Nothing.
    static const auto table =
        DispatchTable<clsUniUpDater>()
            .method("PlugNameVersion", &clsUniUpDater::PlugNameVersion)
            .method("ShowUniUpDateDialog", &clsUniUpDater::ShowUniUpDateDialog,
                    {"s_ProgramNameEx", "s_ProgramURLpath", "s_ProgramURLsite", "s_ProgramNameForCheck",
                     "s_ProgramShortName", "l_ProgramVersionForCheck", opt("o_TitleIcon", plat::Variant::nothing())})
            .asBool()
            .property("gm_Me_Passer", &clsUniUpDater::gm_Me_Passer, &clsUniUpDater::setGm_Me_Passer)
            .set("gm_Me_Passer", &clsUniUpDater::setGm_Me_Passer)
            .property("IsAutoUpdateInProgress", &clsUniUpDater::IsAutoUpdateInProgress,
                      &clsUniUpDater::setIsAutoUpdateInProgress)
            .asBool()
            .property("AltVersionCheck", &clsUniUpDater::AltVersionCheck, &clsUniUpDater::setAltVersionCheck);
    return table;
}

} // namespace Caddix
