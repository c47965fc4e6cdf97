#include "clsSHGFP.h"

#include <plat/files/files.h>
#include <plat/files/shell_folders.h>

namespace Lodestra {

QString clsSHGFP::GetShFolderByCSIDL(C_SIDL_TYPES CSID_TYPES) {
    const QString folder = plat::specialFolder(static_cast<int32_t>(CSID_TYPES) | plat::kCsidlFlagCreate);
    if (!folder.isNull()) return folder;
    // Callers build their data folders on the answer, so an unknown number gives the library's
    // own folder rather than nothing.
    return plat::moduleFolder(reinterpret_cast<const void*>(&clsSHGFP::dispatchTable));
}

const plat::com::DispatchTable<clsSHGFP>& clsSHGFP::dispatchTable() {
    static const auto table = plat::com::DispatchTable<clsSHGFP>().method(
        "GetShFolderByCSIDL", &clsSHGFP::GetShFolderByCSIDL, {"CSID_TYPES"});
    return table;
}

} // namespace Lodestra
