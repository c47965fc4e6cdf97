#pragma once
#include <plat/com/component.h>

namespace Fennick {

// The library's version information: product name, comments and identification text.
const plat::com::VersionInfo& fennickVersion();

} // namespace Fennick
