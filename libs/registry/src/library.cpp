// The Lodestra library: its version information, its four classes and its entry points.
#include "clsAssociation.h"
#include "clsKWTZReg.h"
#include "clsRWINI.h"
#include "clsSHGFP.h"

#include <plat/com/component.h>

namespace {
// Name, version numbers and description that the component macro registers with the library.
const plat::com::VersionInfo kLodestraVersion{QStringLiteral("Lodestra"), 4, 4, 0,
                                              QStringLiteral("zvek KWTZ registry")};
} // namespace

// Registers the four classes, each under its ProgID name and its class ID; the component test
// checks that each can be created by either.
ORMLET_COMPONENT_LIBRARY(kLodestraVersion,
                         plat::com::coclass<Lodestra::clsKWTZReg>("clsKWTZReg", Lodestra::CLSID_clsKWTZReg),
                         plat::com::coclass<Lodestra::clsRWINI>("clsRWINI", Lodestra::CLSID_clsRWINI),
                         plat::com::coclass<Lodestra::clsSHGFP>("clsSHGFP", Lodestra::CLSID_clsSHGFP),
                         plat::com::coclass<Lodestra::clsAssociation>("clsAssociation", Lodestra::CLSID_clsAssociation))
