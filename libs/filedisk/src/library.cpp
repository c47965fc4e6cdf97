// The library's entry points: registration under "Tamblin.clsFADA" and its class ID.
#include "clsFADA.h"

#include <plat/com/component.h>

namespace {
const plat::com::VersionInfo kTamblinVersion{QStringLiteral("Tamblin"), 1, 0, 0,
                                             QStringLiteral("Tamblin File and Disk Access")};
}

ORMLET_COMPONENT_LIBRARY(kTamblinVersion, plat::com::coclass<Tamblin::clsFADA>("clsFADA", Tamblin::CLSID_clsFADA,
                                                                               plat::com::kGlobalObject))
