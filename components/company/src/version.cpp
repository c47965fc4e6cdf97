/*
 * Builds the library's version information once, on first call, setting only the title and
 * comments.
 */
#include "version.h"

namespace Fennick {

const plat::com::VersionInfo& fennickVersion() {
    static const plat::com::VersionInfo v = [] {
        plat::com::VersionInfo info;
        info.title = QStringLiteral("Fennick");
        info.comments = QStringLiteral("Fennick company information");
        return info;
    }();
    return v;
}

} // namespace Fennick
