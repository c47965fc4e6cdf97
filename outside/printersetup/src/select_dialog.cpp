#include "select_dialog.h"

#include "frmPrinterSetup.h"

#include <QApplication>
#include <QMutex>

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
        if (form.exec() != QDialog::Accepted) return std::nullopt;
        return form.choice();
    }
};

QMutex g_lock;
std::shared_ptr<PrinterSelectDialog> g_dialog;

} // namespace

std::shared_ptr<PrinterSelectDialog> printerSelectDialog() {
    QMutexLocker lock(&g_lock);
    if (!g_dialog) g_dialog = std::make_shared<RealDialog>();
    return g_dialog;
}

void setPrinterSelectDialog(std::shared_ptr<PrinterSelectDialog> dialog) {
    QMutexLocker lock(&g_lock);
    g_dialog = std::move(dialog);
}

} // namespace Plattor
