// Gathrel's entry points: the download control, registered as "Gathrel.DLurl".
#include <Gathrel/DLurl.h>

namespace {
const plat::com::VersionInfo kGathrelVersion{QStringLiteral("Gathrel"), 1, 0, 0,
                                             QStringLiteral("zvek Download Control")};
}

ORMLET_COMPONENT_LIBRARY(kGathrelVersion, plat::com::coclass<Gathrel::DLurl>("DLurl", Gathrel::CLSID_DLurl))
