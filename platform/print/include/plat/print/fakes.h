#pragma once
// Fakes of the printing services: a printer list of a test's own (and two printers to fill it
// with), and a current printer that records its documents instead of printing them. Each is in
// force from its construction to its end.
#include <plat/print/export.h>
#include <plat/print/printer.h>
#include <plat/print/printers.h>

#include <vector>

namespace plat::print {

class PLAT_PRINT_EXPORT FakePrinters : public ScopedFake<PrinterSource> {
public:
    FakePrinters() : ScopedFake(printerSourceSeam()) {}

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

// The current printer while it lives. It keeps the list, settings and page geometry of a printer;
// only the device differs.
class PLAT_PRINT_EXPORT FakePrinter : public ScopedFake<Printer> {
public:
    FakePrinter() : ScopedFake(printerSeam()) {}

    struct Page {
        std::vector<ui::TextCall> texts;
        std::vector<ui::LineCall> lines; // boxes among the lines
        std::vector<ui::PictureCall> pictures;
    };
    struct Document {
        DeviceSettings settings;
        QString printer;
        std::vector<Page> pages;
        bool ended = false;     // endDoc (or the printer's end)
        bool discarded = false; // killDoc
    };

    const std::vector<Document>& documents() const { return documents_; }
    void clearDocuments() { documents_.clear(); }

    // The next `count` device calls (document start, page, text or line) raise the error.
    void failNext(int32_t errorNumber, int count = 1) {
        failNumber_ = errorNumber;
        failCount_ = count;
    }

protected:
    void beginDocument() override;
    void beginNextPage() override;
    void endDocument(bool discard) override;
    void deviceText(const ui::TextCall& call) override;
    void deviceLine(const ui::LineCall& call) override;
    void devicePicture(const ui::PictureCall& call) override;

private:
    void maybeFail();
    std::vector<Document> documents_;
    int32_t failNumber_ = 0;
    int failCount_ = 0;
};

} // namespace plat::print
