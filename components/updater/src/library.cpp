// The Caddix library's entry points.
#include "clsUniUpDater.h"
#include "version.h"

ORMLET_COMPONENT_LIBRARY(Caddix::caddixVersion(),
                         plat::com::coclass<Caddix::clsUniUpDater>("clsUniUpDater", Caddix::CLSID_clsUniUpDater))
