#pragma once
#include <plat/com/component.h>

namespace Caddix {

// The library's version information: product name, company, comments and identification text.
const plat::com::VersionInfo& caddixVersion();

} // namespace Caddix
