#pragma once
// A printer list of the test's own.
#include <plat/printers.h>

namespace printtest {

class FakePrinters : public plat::print::PrinterSource {
public:
    std::vector<plat::print::PrinterDescription> list;
    QString defaultName;
    std::vector<plat::print::PrinterDescription> printers() override { return list; }
    QString defaultPrinterName() override { return defaultName; }
};

// A device printer that takes Letter and A4 from two bins, monochrome and simplex only, at 300
// and 600 dots per inch.
inline plat::print::PrinterDescription laser(const QString& name) {
    namespace dm = plat::print::dm;
    plat::print::PrinterDescription d;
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
inline plat::print::PrinterDescription inkjet(const QString& name) {
    namespace dm = plat::print::dm;
    plat::print::PrinterDescription d = laser(name);
    d.color = true;
    d.duplex = true;
    d.defaults.colorMode = dm::ColorColor;
    d.defaults.duplex = dm::DuplexVertical;
    d.defaults.paperSize = dm::PaperLetter;
    d.defaults.paperBin = dm::BinUpper;
    return d;
}

} // namespace printtest
