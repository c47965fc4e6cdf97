#pragma once
// A printer list of a test's own, and two printers to fill it with.
#include <plat/print/export.h>
#include <plat/print/printers.h>

namespace plat::print {

class PLAT_PRINT_EXPORT FakePrinters : public PrinterSource {
public:
    std::vector<PrinterDescription> list;
    QString defaultName;
    std::vector<PrinterDescription> printers() override { return list; }
    QString defaultPrinterName() override { return defaultName; }
};

// A device printer that takes Letter and A4 from two bins, monochrome and simplex only, at 300
// and 600 dots per inch.
inline PrinterDescription fakeLaser(const QString& name) {
    PrinterDescription d;
    d.name = name;
    d.paperSizes = {dm::PaperLetter, dm::PaperA4};
    d.paperBins = {dm::BinUpper, dm::BinLower, dm::BinAuto};
    d.color = false;
    d.duplex = false;
    d.resolutions = {300, 600};
    d.resolution = 600;
    d.defaults.paperSize = dm::PaperA4;
    d.defaults.printQuality = 600;
    return d;
}

// A colour printer that prints on both sides.
inline PrinterDescription fakeInkjet(const QString& name) {
    PrinterDescription d = fakeLaser(name);
    d.color = true;
    d.duplex = true;
    d.defaults.colorMode = dm::ColorColor;
    d.defaults.duplex = dm::DuplexVertical;
    d.defaults.paperSize = dm::PaperLetter;
    d.defaults.paperBin = dm::BinUpper;
    return d;
}

} // namespace plat::print
