#include "clsUniUpDater.h"

#include "frmVerchk.h"
#include "update_folders.h"
#include "version.h"

#include <plat/base/pump.h>

#include <memory>

namespace Caddix {

clsUniUpDater::clsUniUpDater() { BuildUpdateFolders(); }

QString clsUniUpDater::PlugNameVersion() { return caddixVersion().identification(); }

plat::VBool clsUniUpDater::ShowUniUpDateDialog(const QString& s_ProgramNameEx, const QString& s_ProgramURLpath,
                                               const QString& s_ProgramURLsite, const QString&,
                                               const QString& s_ProgramShortName, int32_t l_ProgramVersionForCheck,
                                               plat::Variant&) {
    auto form = std::make_unique<frmVerchk>();
    form->ProgramNameEx = s_ProgramNameEx;
    form->ProgramURLpath = s_ProgramURLpath;
    form->ProgramURLsite = s_ProgramURLsite;
    form->ProgramShortName = s_ProgramShortName;
    form->ProgramVersionForCheck = altVersionCheck_ > 0 ? altVersionCheck_ : double(l_ProgramVersionForCheck);
    plat::doEvents();
    form->setModal(true);
    form->exec();
    isAutoUpdateInProgress_ = form->IsAutoUpdateInProgress ? plat::kTrue : plat::kFalse;
    const plat::VBool result = isAutoUpdateInProgress_;
    plat::doEvents();
    return result;
}

const plat::com::DispatchTable<clsUniUpDater>& clsUniUpDater::dispatchTable() {
    using namespace plat::com;
    static const auto table =
        DispatchTable<clsUniUpDater>()
            .method("PlugNameVersion", &clsUniUpDater::PlugNameVersion)
            .method("ShowUniUpDateDialog", &clsUniUpDater::ShowUniUpDateDialog,
                    {"s_ProgramNameEx", "s_ProgramURLpath", "s_ProgramURLsite", "s_ProgramNameForCheck",
                     "s_ProgramShortName", "l_ProgramVersionForCheck", opt("o_TitleIcon", plat::Variant::nothing())})
            .asBool()
            .property("gm_Me_Passer", &clsUniUpDater::gm_Me_Passer, &clsUniUpDater::setGm_Me_Passer)
            .property("IsAutoUpdateInProgress", &clsUniUpDater::IsAutoUpdateInProgress,
                      &clsUniUpDater::setIsAutoUpdateInProgress)
            .asBool()
            .property("AltVersionCheck", &clsUniUpDater::AltVersionCheck, &clsUniUpDater::setAltVersionCheck);
    return table;
}

} // namespace Caddix
