// The Scrivane library's entry points and version information.
#include "cEncrypt.h"

#include <plat/com/component.h>

namespace {
plat::com::VersionInfo scrivaneVersion() {
    plat::com::VersionInfo v;
    v.title = QStringLiteral("Scrivane");
    v.comments = QStringLiteral("Scrivane text scrambler");
    return v;
}
} // namespace

ORMLET_COMPONENT_LIBRARY(scrivaneVersion(),
                         plat::com::coclass<Scrivane::cEncrypt>("cEncrypt", Scrivane::CLSID_cEncrypt))
