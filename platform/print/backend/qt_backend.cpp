// Qt's print support behind the printing services' backend interface; built as a module that the
// services open on first use.
#include "../src/print_backend.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace plat::print::backend {
namespace {

// Cassette and FormSource get their own numbers (14, 15). Every other source takes its enum value
// plus one, e.g. OnlyOne (0) → 1 = BinUpper and LargeCapacity (10) → 11. Without the two cases,
// Cassette (11) would become 12.
int16_t binOf(QPrinter::PaperSource source) {
    switch (source) {
    case QPrinter::Cassette: return dm::BinCassette;
    case QPrinter::FormSource: return dm::BinFormSource;
    default: return int16_t(int(source) + 1); // OnlyOne (upper) 1 ... LargeCapacity 11
    }
}

// The inverse of binOf. Bins 1 to 11 become bin − 1, 14 and 15 map to their sources, and any other
// number (0, 12, 13, negatives) falls back to Auto.
QPrinter::PaperSource sourceOf(int16_t bin) {
    switch (bin) {
    case dm::BinCassette: return QPrinter::Cassette;
    case dm::BinFormSource: return QPrinter::FormSource;
    default:
        return bin >= dm::BinUpper && bin <= dm::BinLargeCapacity ? QPrinter::PaperSource(bin - 1) : QPrinter::Auto;
    }
}

// Vertical maps to long-side duplex and horizontal to short-side; simplex or any unknown number
// gives no duplex.
QPrinter::DuplexMode duplexOf(int16_t duplex) {
    switch (duplex) {
    case dm::DuplexVertical: return QPrinter::DuplexLongSide;
    case dm::DuplexHorizontal: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
    }
}

// Converts a copy to points, since PrinterDescription::margins is in points; the caller's layout
// keeps its units.
QMarginsF pointsOf(const QPageLayout& layout) {
    QPageLayout inPoints = layout;
    inPoints.setUnits(QPageLayout::Point);
    return inPoints.minimumMargins();
}

// Owns the QPrinter for the job's lifetime; device() hands out that same printer for painting.
class QtJob final : public Job {
public:
    explicit QtJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
    QPaintDevice* device() override { return printer_.get(); }
    bool newPage() override { return printer_->newPage(); }
    void abort() override { printer_->abort(); }

private:
    std::unique_ptr<QPrinter> printer_;
};

class QtBackend final : public Backend {
public:
    QStringList printerNames() override { return QPrinterInfo::availablePrinterNames(); }

    // An unknown name gives nullopt. Paper sizes keep only Windows ids from 1 to 255, without
    // duplicates and sorted, so sizes without such an id are left out.
    std::optional<DevicePrinter> describe(const QString& name) override {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull()) return std::nullopt;
        DevicePrinter p;
        PrinterDescription& d = p.description;
        d.name = info.printerName();
        for (const QPageSize& size : info.supportedPageSizes()) {
            const int id = size.windowsId();
            if (id > 0 && id < 256 && !d.paperSizes.contains(int16_t(id))) d.paperSizes.append(int16_t(id));
        }
        std::sort(d.paperSizes.begin(), d.paperSizes.end());
        // The printing system does not tell a printer's bins here; the driver takes the standard ones.
        for (int s = QPrinter::OnlyOne; s <= QPrinter::FormSource; ++s)
            d.paperBins.append(binOf(QPrinter::PaperSource(s)));
        d.color = info.supportedColorModes().contains(QPrinter::Color);
        const auto duplexModes = info.supportedDuplexModes();
        d.duplex = duplexModes.contains(QPrinter::DuplexLongSide) || duplexModes.contains(QPrinter::DuplexShortSide);
        // Resolutions outside 1 to 32767 are dropped because they are stored as int16_t.
        for (int dpi : info.supportedResolutions())
            if (dpi > 0 && dpi <= 32767) d.resolutions.append(int16_t(dpi));

        // A QPrinter for this printer supplies the resolution and page layout. The resolution is
        // clamped to 72 to 32767, and if the printer lists none, the list gets this one so it is
        // never empty.
        QPrinter printer(info, QPrinter::HighResolution);
        d.resolution = int16_t(std::clamp(printer.resolution(), 72, 32767));
        if (d.resolutions.isEmpty()) d.resolutions.append(d.resolution);
        d.margins = pointsOf(printer.pageLayout());

        const int defaultId = info.defaultPageSize().windowsId();
        // 0 when the default size has no id in 1 to 255.
        p.defaultPaperSize = defaultId > 0 && defaultId < 256 ? int16_t(defaultId) : int16_t(0);
        p.defaultColor = info.defaultColorMode() == QPrinter::Color;
        switch (info.defaultDuplexMode()) {
        case QPrinter::DuplexLongSide: p.defaultDuplex = dm::DuplexVertical; break;
        case QPrinter::DuplexShortSide: p.defaultDuplex = dm::DuplexHorizontal; break;
        default: p.defaultDuplex = dm::DuplexSimplex; break;
        }
        return p;
    }

    QString defaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }

    // An empty printer name writes a PDF to r.pdfFile; otherwise the job goes to the named native
    // printer.
    std::unique_ptr<Job> open(const JobRequest& r) override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (r.printer.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(r.pdfFile);
        } else {
            printer->setOutputFormat(QPrinter::NativeFormat);
            printer->setPrinterName(r.printer);
        }
        printer->setDocName(r.documentName);
        printer->setResolution(r.resolution);
        printer->setFullPage(false);
        printer->setPageLayout(r.layout);
        printer->setPaperSource(sourceOf(r.paperBin));
        printer->setColorMode(r.color ? QPrinter::Color : QPrinter::GrayScale);
        printer->setCopyCount(r.copies);
        printer->setDuplex(duplexOf(r.duplex));
        return std::make_unique<QtJob>(std::move(printer));
    }
};

} // namespace
} // namespace plat::print::backend

// Exported with C linkage so the services can look it up in the module. The function-local static
// is constructed on the first call and the same instance is returned on every call.
extern "C" Q_DECL_EXPORT plat::print::backend::Backend* ormletPrintBackend() {
    static plat::print::backend::QtBackend backend;
    return &backend;
}
