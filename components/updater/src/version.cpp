/*
 * Builds the library's version information once, on first call, with only its title and comments
 * set, and returns that same instance to every caller.
 */
#include "version.h"

namespace Caddix {

const plat::com::VersionInfo& caddixVersion() {
    static const plat::com::VersionInfo v = [] {
        plat::com::VersionInfo info;
        info.title = QStringLiteral("Caddix");
        info.comments = QStringLiteral("Caddix update checker");
        return info;
    }();
    return v;
}

} // namespace Caddix
