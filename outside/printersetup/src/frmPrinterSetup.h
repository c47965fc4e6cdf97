#pragma once
// The printer setup window: a printer and the settings it takes.
#include "program_printer.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace Plattor {

class frmPrinterSetup : public QDialog {
    Q_OBJECT
public:
    frmPrinterSetup(const QString& program, std::vector<plat::print::PrinterDescription> printers,
                    const PrinterChoice& initial, QWidget* parent = nullptr);

    // What the window shows now.
    PrinterChoice choice() const;

    QComboBox* cboPrinter = nullptr;
    QComboBox* cboPaperSize = nullptr;
    QComboBox* cboPaperBin = nullptr;
    QComboBox* cboOrientation = nullptr;
    QComboBox* cboColor = nullptr;
    QSpinBox* spnCopies = nullptr;
    QComboBox* cboQuality = nullptr;
    QComboBox* cboDuplex = nullptr;
    QLineEdit* txtPdfFile = nullptr;

private:
    // Fills the setting lists with what the printer takes, showing `wanted` where it takes it
    // and its own default elsewhere.
    void showPrinter(int index, const plat::print::DeviceSettings& wanted);

    std::vector<plat::print::PrinterDescription> printers_;
};

} // namespace Plattor
