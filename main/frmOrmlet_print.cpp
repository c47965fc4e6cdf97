// Printing a character map: the chart itself is drawn by modPrintMap; the window lends it the
// program's current printer and itself as the owner of the message boxes.
#include "failsafe.h"
#include "frmOrmlet.h"
#include "modPrintMap.h"

#include <plat/print/printer.h>

void frmOrmlet::PrintChrMap(const QString& fontName) {
    failsafe::run([&] { ::PrintChrMap(fontName, plat::print::printer(), this); });
}
