// Plattor: the printer-setup component, registered as "Plattor.clsPrinterSetup".
#include "clsPrinterSetup.h"

#include <Plattor/clsPrinterSetup.h>

namespace {
const plat::com::VersionInfo kPlattorVersion{"Plattor", 1, 0, 0, "Printer setup"};
} // namespace

// Registers clsPrinterSetup with its class id, under the version data above (name, 1.0.0,
// description), as the library's one creatable class.
ORMLET_COMPONENT_LIBRARY(kPlattorVersion, plat::com::coclass<Plattor::clsPrinterSetup>("clsPrinterSetup",
                                                                                       Plattor::CLSID_clsPrinterSetup))
