#pragma once
// Plattor: the printer-setup component. Programs create it late-bound, by ProgID, and call:
//
//   ShowPrinterSelectDialog(programName, settingsFile) As Boolean
//       shows the printer dialog; True when the user confirmed a printer and its settings, which
//       are then saved for the program in its settings file.
//   RecallProgramPrinter(index, bin, size, color, copies, orientation, duplex, quality,
//                        programName, settingsFile) As Long
//       fills the first eight arguments (by reference) with the program's saved printer: its
//       index in the installed-printer list (found by its name) and its device settings, and
//       returns that index; -1 when nothing is saved or the printer is no longer installed.
#include <plat/com/guid.h>

namespace Plattor {

inline constexpr char kProgId_clsPrinterSetup[] = "Plattor.clsPrinterSetup";
inline constexpr plat::com::Guid CLSID_clsPrinterSetup{"{9CF6BCEF-8CA3-4C8E-98FC-F7C56D4F62C0}"};

} // namespace Plattor
