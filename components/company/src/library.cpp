// The Fennick library's entry points.
#include "Company.h"
#include "version.h"

ORMLET_COMPONENT_LIBRARY(Fennick::fennickVersion(),
                         plat::com::coclass<Fennick::Company>("Company", Fennick::CLSID_Company))
