#pragma once
// Klaxel: a stand-in for the maker's outside alert-box component "Klaxel.cAlertBox", created
// late-bound by its callers.
#include <plat/com/guid.h>

namespace Klaxel {

inline constexpr char kAlertBoxProgId[] = "Klaxel.cAlertBox";
inline constexpr plat::com::Guid CLSID_cAlertBox{"{A3C5E1B7-2F48-4D6A-8B19-7E0C4F2D9A61}"};

} // namespace Klaxel
