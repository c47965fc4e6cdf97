/*
 * Builds a Qt dialog that lists the printers and, for the selected printer, offers only the paper
 * sizes, bins, colour modes, qualities and two-sided modes that printer takes. The constructor
 * fills the printer list, selects the initial printer by name and fills the setting lists once
 * through showPrinter. After that, every change of printer refills them from the current choice(),
 * so settings the new printer also takes carry over and the rest fall back to its defaults. Each
 * setting list keeps its device code as item data, which choice() reads back through numberOf.
 */
#include "frmPrinterSetup.h"

#include <plat/print/printers.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Plattor {
namespace {

namespace dm = plat::print::dm;
using plat::print::PrinterDescription;

// Known bin codes get a label; any code not listed here is shown by its number, so a code of 300
// would read "Bin 300".
QString binName(int16_t bin) {
    switch (bin) {
    case dm::BinUpper: return QStringLiteral("Upper tray");
    case dm::BinLower: return QStringLiteral("Lower tray");
    case dm::BinMiddle: return QStringLiteral("Middle tray");
    case dm::BinManual: return QStringLiteral("Manual feed");
    case dm::BinEnvelope: return QStringLiteral("Envelope");
    case dm::BinEnvManual: return QStringLiteral("Envelope, manual feed");
    case dm::BinAuto: return QStringLiteral("Automatic");
    case dm::BinTractor: return QStringLiteral("Tractor");
    case dm::BinSmallFormat: return QStringLiteral("Small format");
    case dm::BinLargeFormat: return QStringLiteral("Large format");
    case dm::BinLargeCapacity: return QStringLiteral("Large capacity");
    case dm::BinCassette: return QStringLiteral("Cassette");
    case dm::BinFormSource: return QStringLiteral("Form source");
    default: return QStringLiteral("Bin %1").arg(bin);
    }
}

// The four named levels get words; any other value is taken as a resolution, so 300 shows as "300
// dpi".
QString qualityName(int16_t quality) {
    switch (quality) {
    case dm::QualityDraft: return QStringLiteral("Draft");
    case dm::QualityLow: return QStringLiteral("Low");
    case dm::QualityMedium: return QStringLiteral("Medium");
    case dm::QualityHigh: return QStringLiteral("High");
    default: return QStringLiteral("%1 dpi").arg(quality);
    }
}

// Shows the entry whose number is `wanted`, else the one of `fallback`, else the first.
void choose(QComboBox* box, int16_t wanted, int16_t fallback) {
    // Items were added with int data, so the lookup value is widened to int to match the stored
    // type.
    int i = box->findData(int(wanted));
    if (i < 0) i = box->findData(int(fallback));
    // When neither value is in the list, the first entry is shown; on an empty list this selects
    // nothing.
    box->setCurrentIndex(i < 0 ? 0 : i);
}

// With no current item, currentData() is an invalid variant and this reads 0.
int16_t numberOf(const QComboBox* box) { return int16_t(box->currentData().toInt()); }

} // namespace

// The printer list is taken by value and moved in, because the dialog keeps it for later refills.
frmPrinterSetup::frmPrinterSetup(const QString& program, std::vector<PrinterDescription> printers,
                                 const PrinterChoice& initial, QWidget* parent)
    : QDialog(parent), printers_(std::move(printers)) {
    // An empty program name gives the bare title.
    setWindowTitle(program.isEmpty() ? QStringLiteral("Printer Setup")
                                     : QStringLiteral("Printer Setup - %1").arg(program));

    cboPrinter = new QComboBox(this);
    cboPaperSize = new QComboBox(this);
    cboPaperBin = new QComboBox(this);
    cboOrientation = new QComboBox(this);
    cboColor = new QComboBox(this);
    spnCopies = new QSpinBox(this);
    cboQuality = new QComboBox(this);
    cboDuplex = new QComboBox(this);
    txtPdfFile = new QLineEdit(this);
    // The spin box keeps copies between 1 and 9999, which fits in the int16_t that choice()
    // stores.
    spnCopies->setRange(1, 9999);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Printer:"), cboPrinter);
    form->addRow(QStringLiteral("Paper &size:"), cboPaperSize);
    form->addRow(QStringLiteral("Paper s&ource:"), cboPaperBin);
    form->addRow(QStringLiteral("&Orientation:"), cboOrientation);
    form->addRow(QStringLiteral("&Colour:"), cboColor);
    form->addRow(QStringLiteral("Cop&ies:"), spnCopies);
    form->addRow(QStringLiteral("&Quality:"), cboQuality);
    form->addRow(QStringLiteral("&Two-sided:"), cboDuplex);
    form->addRow(QStringLiteral("PDF &file:"), txtPdfFile);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);

    for (const PrinterDescription& p : printers_) cboPrinter->addItem(p.name);
    // If no printer has the initial name, the first one is selected; with duplicate names, the
    // last match wins.
    int start = 0;
    for (size_t i = 0; i < printers_.size(); ++i)
        if (printers_[i].name == initial.printer) start = int(i);
    cboPrinter->setCurrentIndex(start);
    // An empty initial file shows the printing system's current PDF output file.
    txtPdfFile->setText(initial.pdfFile.isEmpty() ? plat::print::pdfOutputFile() : initial.pdfFile);
    // This runs before the change handler is connected, so the first fill uses the initial
    // settings rather than a choice() read from still-empty lists.
    showPrinter(start, initial.settings);
    // With no printers, OK stays disabled, so the dialog can only be cancelled.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!printers_.empty());

    // The argument choice() is evaluated before showPrinter clears the lists. The settings carried
    // to the new printer are therefore those shown for the previous one.
    connect(cboPrinter, &QComboBox::currentIndexChanged, this, [this](int i) { showPrinter(i, choice().settings); });
}

void frmPrinterSetup::showPrinter(int index, const plat::print::DeviceSettings& wanted) {
    // Clearing comes before the range check, so an index of -1 (for example after the printer list
    // empties) leaves every list empty.
    for (QComboBox* box : {cboPaperSize, cboPaperBin, cboOrientation, cboColor, cboQuality, cboDuplex}) box->clear();
    if (index < 0 || index >= int(printers_.size())) return;
    const PrinterDescription& p = printers_[size_t(index)];
    const plat::print::DeviceSettings& d = p.defaults;

    // Paper sizes are filtered through takesPaperSize, while bins and resolutions are listed as
    // the printer reports them.
    for (int16_t size : p.paperSizes)
        if (plat::print::takesPaperSize(p, size)) cboPaperSize->addItem(plat::print::paperSizeName(size), int(size));
    for (int16_t bin : p.paperBins) cboPaperBin->addItem(binName(bin), int(bin));
    cboOrientation->addItem(QStringLiteral("Portrait"), int(dm::OrientPortrait));
    cboOrientation->addItem(QStringLiteral("Landscape"), int(dm::OrientLandscape));
    cboColor->addItem(QStringLiteral("Monochrome"), int(dm::ColorMonochrome));
    if (p.color) cboColor->addItem(QStringLiteral("Colour"), int(dm::ColorColor));
    // The four named quality levels are always offered, followed by the printer's own resolutions.
    for (int16_t q : {dm::QualityDraft, dm::QualityLow, dm::QualityMedium, dm::QualityHigh})
        cboQuality->addItem(qualityName(q), int(q));
    for (int16_t dpi : p.resolutions) cboQuality->addItem(qualityName(dpi), int(dpi));
    cboDuplex->addItem(QStringLiteral("Off"), int(dm::DuplexSimplex));
    if (p.duplex) {
        cboDuplex->addItem(QStringLiteral("Long edge"), int(dm::DuplexVertical));
        cboDuplex->addItem(QStringLiteral("Short edge"), int(dm::DuplexHorizontal));
    }

    // Each list shows the wanted value if the printer takes it, else the printer's default, else
    // its first entry. Example: switching from a colour two-sided printer to a monochrome simplex
    // one finds no Colour entry, so that printer's default colour mode is shown, while a bin both
    // printers list is kept.
    choose(cboPaperSize, wanted.paperSize, d.paperSize);
    choose(cboPaperBin, wanted.paperBin, d.paperBin);
    choose(cboOrientation, wanted.orientation, d.orientation);
    choose(cboColor, wanted.colorMode, d.colorMode);
    choose(cboQuality, wanted.printQuality, d.printQuality);
    choose(cboDuplex, wanted.duplex, d.duplex);
    // Copies have no list to search, so takesCopies decides between the wanted count and the
    // printer's default.
    spnCopies->setValue(plat::print::takesCopies(p, wanted.copies) ? wanted.copies : d.copies);
    // The file field is editable only for the PDF-file printer; choice() relies on this state.
    txtPdfFile->setEnabled(p.kind == PrinterDescription::Kind::PdfFile);
}

PrinterChoice frmPrinterSetup::choice() const {
    PrinterChoice c;
    c.printer = cboPrinter->currentText();
    c.settings.paperSize = numberOf(cboPaperSize);
    c.settings.paperBin = numberOf(cboPaperBin);
    c.settings.orientation = numberOf(cboOrientation);
    c.settings.colorMode = numberOf(cboColor);
    c.settings.copies = int16_t(spnCopies->value());
    c.settings.printQuality = numberOf(cboQuality);
    c.settings.duplex = numberOf(cboDuplex);
    // For other printers pdfFile stays empty, which leaves the PDF printer's file unchanged.
    if (txtPdfFile->isEnabled()) c.pdfFile = txtPdfFile->text().trimmed();
    return c;
}

} // namespace Plattor
