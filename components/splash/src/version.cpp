/*
 * Builds the library's version information once, on the first call, and returns that same object
 * on every later call.
 */
#include "version.h"

namespace Pellora {

const plat::com::VersionInfo& pelloraVersion() {
    static const plat::com::VersionInfo v = [] {
        plat::com::VersionInfo info;
        info.title = QStringLiteral("Pellora");
        info.comments = QStringLiteral("Pellora splash and about windows");
        return info;
    }();
    return v;
}

} // namespace Pellora
