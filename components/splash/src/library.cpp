// The Pellora library's entry points.
#include "clsSplash.h"
#include "version.h"

ORMLET_COMPONENT_LIBRARY(Pellora::pelloraVersion(),
                         plat::com::coclass<Pellora::clsSplash>("clsSplash", Pellora::CLSID_clsSplash))
