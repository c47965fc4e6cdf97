/*
 * Supplies the real PrinterSelectDialog, which shows a modal frmPrinterSetup over the active
 * window and returns its choice when accepted. printerSelectDialogSeam hands out a seam whose
 * default object is this RealDialog, and tests can install a fake in its place.
 */
#include "select_dialog.h"

#include "frmPrinterSetup.h"

#include <plat/ui/display.h>

#include <QApplication>

namespace Plattor {
namespace {

class RealDialog final : public PrinterSelectDialog {
public:
    std::optional<PrinterChoice> choose(const QString& program,
                                        const std::vector<plat::print::PrinterDescription>& printers,
                                        const PrinterChoice& initial) override {
        // Without a desktop application there is nobody to ask.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
        frmPrinterSetup form(program, printers, initial, QApplication::activeWindow());
        // When reportUnseenWindow returns true, the form is never executed and the result is the
        // same as a cancel.
        if (plat::ui::reportUnseenWindow(form.windowTitle()) || form.exec() != QDialog::Accepted) return std::nullopt;
        return form.choice();
    }
};

} // namespace

plat::Seam<PrinterSelectDialog>& printerSelectDialogSeam() { return plat::seamOf<PrinterSelectDialog, RealDialog>(); }

} // namespace Plattor
