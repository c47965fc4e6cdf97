#pragma once
// Lodestra's special-folder class: the path of a shell special folder by its CSIDL number.
#include <Lodestra/enums.h>
#include <plat/base/dispatch.h>
#include <plat/com/guid.h>

#include <QString>

namespace Lodestra {

inline constexpr char kProgId_clsSHGFP[] = "Lodestra.clsSHGFP";
inline constexpr plat::com::Guid CLSID_clsSHGFP{"{7FDE3BD2-B174-4B7D-9BC2-D4653A223E68}"};

class _clsSHGFP : public plat::IDispatch {
public:
    // The folder's path without a trailing "/", created when missing. A number the platform does
    // not know, or a folder that can be neither found nor created, gives the folder of the
    // Lodestra library itself. Any 32-bit number may be passed.
    virtual QString GetShFolderByCSIDL(C_SIDL_TYPES CSID_TYPES) = 0;
};

} // namespace Lodestra
