// The Horlane library's entry points and version information.
#include "clsKvd.h"

#include <plat/com/component.h>

namespace {
plat::com::VersionInfo horlaneVersion() {
    plat::com::VersionInfo v;
    v.title = QStringLiteral("Horlane");
    v.comments = QStringLiteral("Horlane duration formatter");
    return v;
}
} // namespace

ORMLET_COMPONENT_LIBRARY(horlaneVersion(), plat::com::coclass<Horlane::clsKvd>("clsKvd", Horlane::CLSID_clsKvd))
