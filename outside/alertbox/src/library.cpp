// Klaxel: the alert-box component, registered as "Klaxel.cAlertBox".
#include "cAlertBox.h"

#include <Klaxel/cAlertBox.h>

namespace {
const plat::com::VersionInfo kKlaxelVersion{"Klaxel", 1, 0, 0, "Alert box"};
} // namespace

ORMLET_COMPONENT_LIBRARY(kKlaxelVersion, plat::com::coclass<Klaxel::cAlertBox>("cAlertBox", Klaxel::CLSID_cAlertBox))
