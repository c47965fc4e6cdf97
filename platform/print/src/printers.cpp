#include <plat/print/printers.h>

#include <plat/files/company.h>
#include <plat/files/files.h>
#include <plat/files/shell_folders.h>
#include <plat/profile/profile.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace plat::print {
namespace {

// Paper bins as the printing system names them, and their numbers.
int16_t binOf(QPrinter::PaperSource source) {
    switch (source) {
    case QPrinter::Cassette: return dm::BinCassette;
    case QPrinter::FormSource: return dm::BinFormSource;
    default: return int16_t(int(source) + 1); // OnlyOne (upper) 1 ... LargeCapacity 11
    }
}

QList<int16_t> standardBins() {
    QList<int16_t> bins;
    for (int s = QPrinter::OnlyOne; s <= QPrinter::FormSource; ++s) bins.append(binOf(QPrinter::PaperSource(s)));
    return bins;
}

int16_t defaultPaperSize() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? dm::PaperLetter : dm::PaperA4;
}

QMarginsF pointsOf(const QPageLayout& layout) {
    const QMarginsF m = layout.minimumMargins();
    switch (layout.units()) {
    case QPageLayout::Point: return m;
    case QPageLayout::Millimeter: return m * (72.0 / 25.4);
    case QPageLayout::Inch: return m * 72.0;
    default: {
        QPageLayout inPoints = layout;
        inPoints.setUnits(QPageLayout::Point);
        return inPoints.minimumMargins();
    }
    }
}

PrinterDescription describe(const QPrinterInfo& info) {
    PrinterDescription d;
    d.name = info.printerName();
    for (const QPageSize& size : info.supportedPageSizes()) {
        const int id = size.windowsId();
        if (id > 0 && id < 256 && !d.paperSizes.contains(int16_t(id))) d.paperSizes.append(int16_t(id));
    }
    std::sort(d.paperSizes.begin(), d.paperSizes.end());
    // The printing system does not tell a printer's bins here; the driver takes the standard ones.
    d.paperBins = standardBins();
    d.color = info.supportedColorModes().contains(QPrinter::Color);
    const auto duplexModes = info.supportedDuplexModes();
    d.duplex = duplexModes.contains(QPrinter::DuplexLongSide) || duplexModes.contains(QPrinter::DuplexShortSide);
    for (int dpi : info.supportedResolutions())
        if (dpi > 0 && dpi <= 32767) d.resolutions.append(int16_t(dpi));

    QPrinter printer(info, QPrinter::HighResolution);
    const int dpi = printer.resolution();
    d.resolution = int16_t(std::clamp(dpi, 72, 32767));
    if (d.resolutions.isEmpty()) d.resolutions.append(d.resolution);
    d.margins = pointsOf(printer.pageLayout());

    DeviceSettings& s = d.defaults;
    if (d.paperSizes.isEmpty()) d.paperSizes = knownPaperSizes();
    const auto defaultId = int16_t(info.defaultPageSize().windowsId());
    s.paperSize = d.paperSizes.contains(defaultId)            ? defaultId
                  : d.paperSizes.contains(defaultPaperSize()) ? defaultPaperSize()
                                                              : d.paperSizes.first();
    s.colorMode = d.color && info.defaultColorMode() == QPrinter::Color ? dm::ColorColor : dm::ColorMonochrome;
    switch (info.defaultDuplexMode()) {
    case QPrinter::DuplexLongSide: s.duplex = d.duplex ? dm::DuplexVertical : dm::DuplexSimplex; break;
    case QPrinter::DuplexShortSide: s.duplex = d.duplex ? dm::DuplexHorizontal : dm::DuplexSimplex; break;
    default: s.duplex = dm::DuplexSimplex; break;
    }
    s.printQuality = d.resolution;
    return d;
}

class SystemPrinters final : public PrinterSource {
public:
    std::vector<PrinterDescription> printers() override {
        QStringList names = QPrinterInfo::availablePrinterNames();
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        std::vector<PrinterDescription> list;
        for (const QString& name : names) {
            if (name == pdfPrinterName()) continue; // ours always comes last, once
            const QPrinterInfo info = QPrinterInfo::printerInfo(name);
            if (!info.isNull()) list.push_back(describe(info));
        }
        list.push_back(pdfPrinterDescription());
        return list;
    }
    QString defaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }
};

PrinterSource& source() { return printerSourceSeam().get(); }

QString settingsFile() {
    return xdgConfigHome() + u'/' + QLatin1String(kCompanyName) + QStringLiteral("/printers.ini");
}

} // namespace

Seam<PrinterSource>& printerSourceSeam() { return seamOf<PrinterSource, SystemPrinters>(); }

std::vector<PrinterDescription> installedPrinters() { return source().printers(); }

int printerCount() { return int(installedPrinters().size()); }

int printerIndex(const QString& name) {
    const auto list = installedPrinters();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return int(i);
    return -1;
}

int defaultPrinterIndex() {
    PrinterSource& src = source();
    const auto list = src.printers();
    if (list.empty()) return -1;
    const QString name = src.defaultPrinterName();
    for (size_t i = 0; i < list.size(); ++i)
        if (!name.isEmpty() && list[i].name == name) return int(i);
    return 0;
}

QString pdfPrinterName() { return QStringLiteral("PDF File"); }

PrinterDescription pdfPrinterDescription() {
    PrinterDescription d;
    d.name = pdfPrinterName();
    d.kind = PrinterDescription::Kind::PdfFile;
    d.paperSizes = knownPaperSizes();
    d.paperBins = {dm::BinAuto};
    d.color = true;
    d.duplex = false;
    d.resolutions = {150, 300, 600, 1200};
    d.resolution = 600;
    d.defaults.paperBin = dm::BinAuto;
    d.defaults.paperSize = defaultPaperSize();
    d.defaults.colorMode = dm::ColorColor;
    d.defaults.printQuality = 600;
    return d;
}

QString pdfOutputFile() {
    const QString set = readProfileString(QStringLiteral("PDF"), QStringLiteral("File"), QString(), settingsFile());
    if (!set.trimmed().isEmpty()) return set.trimmed();
    QString folder = specialFolder(kCsidlPersonal | kCsidlFlagDontVerify);
    if (folder.isEmpty()) folder = homeFolder();
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty()) name = QStringLiteral("document");
    return folder + u'/' + name + QStringLiteral(".pdf");
}

bool setPdfOutputFile(const QString& path) {
    const QString file = settingsFile();
    if (!createFolderPath(QFileInfo(file).absolutePath())) return false;
    return writePrivateProfileString(QStringLiteral("PDF"), QStringLiteral("File"),
                                     path.trimmed().isEmpty() ? QString() : path, file);
}

QString nextPdfFile() {
    const QString wanted = pdfOutputFile();
    if (!pathExists(wanted)) return wanted;
    const QFileInfo info(wanted);
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        if (!pathExists(candidate)) return candidate;
    }
}

QList<int16_t> knownPaperSizes() {
    static const QList<int16_t> sizes = [] {
        QList<int16_t> list;
        for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
            const int w = QPageSize::windowsId(QPageSize::PageSizeId(id));
            if (w > 0 && w < 256 && !list.contains(int16_t(w))) list.append(int16_t(w));
        }
        std::sort(list.begin(), list.end());
        return list;
    }();
    return sizes;
}

QSizeF paperSizeTwips(int16_t paperSize) {
    if (!knownPaperSizes().contains(paperSize)) return {};
    return QPageSize(QPageSize::id(paperSize)).size(QPageSize::Point) * 20.0;
}

QString paperSizeName(int16_t paperSize) {
    if (!knownPaperSizes().contains(paperSize)) return {};
    return QPageSize(QPageSize::id(paperSize)).name();
}

bool takesPaperBin(const PrinterDescription& printer, int16_t bin) { return printer.paperBins.contains(bin); }

bool takesPaperSize(const PrinterDescription& printer, int16_t size) {
    return printer.paperSizes.contains(size) && knownPaperSizes().contains(size);
}

bool takesColorMode(const PrinterDescription& printer, int16_t mode) {
    return mode == dm::ColorMonochrome || (mode == dm::ColorColor && printer.color);
}

bool takesCopies(const PrinterDescription&, int16_t copies) { return copies >= 1 && copies <= 9999; }

bool takesOrientation(const PrinterDescription&, int16_t orientation) {
    return orientation == dm::OrientPortrait || orientation == dm::OrientLandscape;
}

bool takesPrintQuality(const PrinterDescription& printer, int16_t quality) {
    if (quality >= dm::QualityHigh && quality <= dm::QualityDraft) return true;
    return quality > 0 && printer.resolutions.contains(quality);
}

bool takesDuplex(const PrinterDescription& printer, int16_t duplex) {
    if (duplex == dm::DuplexSimplex) return true;
    return (duplex == dm::DuplexVertical || duplex == dm::DuplexHorizontal) && printer.duplex;
}

} // namespace plat::print
