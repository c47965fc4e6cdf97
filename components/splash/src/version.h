#pragma once
#include <plat/com/component.h>

namespace Pellora {

// The library's version information: product name, comments and identification text.
const plat::com::VersionInfo& pelloraVersion();

} // namespace Pellora
