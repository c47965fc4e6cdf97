// Hoverel's entry points: the link control, registered as "Hoverel.HyperLink". The mail form's
// carrier is made by the control alone and is not registered.
#include <Hoverel/HyperLinkControl.h>

namespace {
const plat::com::VersionInfo kHoverelVersion{QStringLiteral("Hoverel"), 1, 0, 0, QStringLiteral("zvek HyperLink")};
}

ORMLET_COMPONENT_LIBRARY(kHoverelVersion, plat::com::coclass<Hoverel::HyperLink>("HyperLink", Hoverel::CLSID_HyperLink))
