#pragma once
// The printer selection dialog, behind a service that tests replace.
#include "program_printer.h"

#include <memory>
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

// The dialog in use: the real one unless a test put another in its place (nullptr restores it).
std::shared_ptr<PrinterSelectDialog> printerSelectDialog();
void setPrinterSelectDialog(std::shared_ptr<PrinterSelectDialog> dialog);

} // namespace Plattor
