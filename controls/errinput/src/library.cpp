// Vintrel's entry points: the validated-input error display, registered as "Vintrel.ErrInput".
#include <Vintrel/ErrInput.h>

namespace {
const plat::com::VersionInfo kVintrelVersion{QStringLiteral("Vintrel"), 7, 0, 0,
                                             QStringLiteral("zvek ErrInput Display")};
}

ORMLET_COMPONENT_LIBRARY(kVintrelVersion, plat::com::coclass<Vintrel::ErrInput>("ErrInput", Vintrel::CLSID_ErrInput))
