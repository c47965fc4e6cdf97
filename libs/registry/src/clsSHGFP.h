/*
 * Declares the special-folder class, whose one method turns a folder number into a path.
 */
#pragma once
#include <Lodestra/clsSHGFP.h>
#include <plat/com/dispatch_table.h>

namespace Lodestra {

class clsSHGFP final : public plat::com::Dispatch<clsSHGFP, _clsSHGFP> {
public:
    QString GetShFolderByCSIDL(C_SIDL_TYPES CSID_TYPES) override;

    static const plat::com::DispatchTable<clsSHGFP>& dispatchTable();
};

} // namespace Lodestra
