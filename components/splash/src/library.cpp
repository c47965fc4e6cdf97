// The Pellora library's entry points.
#include "clsAbout.h"
#include "clsCredits.h"
#include "clsHistory.h"
#include "clsSplash.h"
#include "version.h"

// Registers the library's version and its four creatable classes, each under its class name and
// class identifier.
ORMLET_COMPONENT_LIBRARY(Pellora::pelloraVersion(),
                         plat::com::coclass<Pellora::clsSplash>("clsSplash", Pellora::CLSID_clsSplash),
                         plat::com::coclass<Pellora::clsAbout>("clsAbout", Pellora::CLSID_clsAbout),
                         plat::com::coclass<Pellora::clsCredits>("clsCredits", Pellora::CLSID_clsCredits),
                         plat::com::coclass<Pellora::clsHistory>("clsHistory", Pellora::CLSID_clsHistory))
