#pragma once
// The program's printer: whether any is installed, the printer-setup dialog of the outside
// printer-setup component, and the recall of the settings that component keeps for the program.
#include <plat/base/text.h>

// The ProgID of the outside printer-setup component's class.
inline constexpr char kPrinterSetupProgId[] = "Plattor.clsPrinterSetup";

// True when at least one printer is installed.
plat::VBool HasPrinters();
// Shows the component's printer dialog for this program; True when the user confirmed new
// settings, which are then applied at once. False when the component is missing or fails.
plat::VBool ShowPrinterSetup();
// Applies the printer and settings the component keeps for this program to the current printer.
// A setting the printer rejects keeps its value; nothing changes when there is nothing saved.
void RecallPrinterSettings();
