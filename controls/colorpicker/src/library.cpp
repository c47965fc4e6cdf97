// Tinctor's entry points: the colour picker control, registered as "Tinctor.BrowseForColor".
#include <Tinctor/BrowseForColor.h>

namespace {
const plat::com::VersionInfo kTinctorVersion{QStringLiteral("Tinctor"), 1, 0, 0,
                                             QStringLiteral("zvek Browse For Color")};
}

ORMLET_COMPONENT_LIBRARY(kTinctorVersion,
                         plat::com::coclass<Tinctor::BrowseForColor>("BrowseForColor", Tinctor::CLSID_BrowseForColor))
