#pragma once
// The printer selection dialog, behind a service that tests replace.
#include "program_printer.h"

#include <plat/base/seam.h>

#include <optional>
#include <vector>

namespace Plattor {

class PrinterSelectDialog {
public:
    virtual ~PrinterSelectDialog() = default;
    // Lets the user choose among the printers (in index order), starting from `initial`; the
    // choice, or nothing when the user cancels.
    virtual std::optional<PrinterChoice> choose(const QString& program,
                                                const std::vector<plat::print::PrinterDescription>& printers,
                                                const PrinterChoice& initial) = 0;
};

// The dialog in use: the real one unless a fake is installed (FakePrinterSelectDialog, "fakes.h").
plat::Seam<PrinterSelectDialog>& printerSelectDialogSeam();
inline PrinterSelectDialog& printerSelectDialog() { return printerSelectDialogSeam().get(); }

} // namespace Plattor
