/*
 * Builds the list of printers the program offers and the rules their settings are checked against.
 * The list comes from the PrinterSource behind a seam, by default SystemPrinters. SystemPrinters
 * asks the backend module for printer names, sorts them, fills the gaps in each driver's
 * description with describe, and appends the built-in PDF printer last. Index lookups read the
 * list afresh on each call. The PDF printer's output path is kept in printers.ini under the XDG
 * config folder, and nextPdfFile picks a name not yet on disk. Paper sizes are Windows paper
 * numbers, limited to those Qt's QPageSize can map.
 */
#include <plat/print/printers.h>

#include "print_backend.h"

#include <plat/files/company.h>
#include <plat/files/files.h>
#include <plat/files/shell_folders.h>
#include <plat/profile/profile.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <algorithm>

namespace plat::print {
namespace {

// Letter on systems that measure in US units, A4 everywhere else.
int16_t defaultPaperSize() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? dm::PaperLetter : dm::PaperA4;
}

// A printer as the printing system describes it, with our rules for what it leaves out.
PrinterDescription describe(backend::DevicePrinter p) {
    PrinterDescription d = std::move(p.description);
    DeviceSettings& s = d.defaults;
    // A driver that names no known sizes is taken to accept every size Qt knows, so the fallbacks
    // below have a list to choose from.
    if (d.paperSizes.isEmpty()) d.paperSizes = knownPaperSizes();
    // The size falls back from the driver's default to the locale's to the first listed size; for
    // example, a driver reporting 0 on a US system gets Letter, provided the printer's list holds
    // Letter.
    s.paperSize = d.paperSizes.contains(p.defaultPaperSize)   ? p.defaultPaperSize
                  : d.paperSizes.contains(defaultPaperSize()) ? defaultPaperSize()
                                                              : d.paperSizes.first();
    // Colour is the default only when the printer has colour and its driver defaults to it; the
    // driver's duplex default is kept only for a duplex printer, and print quality starts at the
    // printer's resolution.
    s.colorMode = d.color && p.defaultColor ? dm::ColorColor : dm::ColorMonochrome;
    s.duplex = d.duplex ? p.defaultDuplex : dm::DuplexSimplex;
    s.printQuality = d.resolution;
    return d;
}

class SystemPrinters final : public PrinterSource {
public:
    std::vector<PrinterDescription> printers() override {
        std::vector<PrinterDescription> list;
        if (backend::Backend* b = backend::get()) {
            QStringList names = b->printerNames();
            // Names sort case-insensitively, and a case-sensitive comparison breaks ties, so "hp"
            // and "HP" keep a fixed order.
            std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
                const int c = a.compare(b, Qt::CaseInsensitive);
                return c != 0 ? c < 0 : a < b;
            });
            for (const QString& name : names) {
                if (name == pdfPrinterName()) continue; // ours always comes last, once
                if (auto p = b->describe(name)) list.push_back(describe(std::move(*p)));
            }
        }
        // Appended even when the backend cannot be loaded, so this list is never empty.
        list.push_back(pdfPrinterDescription());
        return list;
    }
    // The PDF printer is always there, so nobody need ask the printing system.
    bool any() override { return true; }
    QString defaultPrinterName() override {
        backend::Backend* b = backend::get();
        return b ? b->defaultPrinterName() : QString();
    }
};

// Returns the source the seam currently hands out; tests install a list of their own there.
PrinterSource& source() { return printerSourceSeam().get(); }

QString settingsFile() {
    return xdgConfigHome() + u'/' + QLatin1String(kCompanyName) + QStringLiteral("/printers.ini");
}

} // namespace

Seam<PrinterSource>& printerSourceSeam() { return seamOf<PrinterSource, SystemPrinters>(); }

// Each call lists the printers afresh, which, with the system source, opens the backend module on
// first use.
std::vector<PrinterDescription> installedPrinters() { return source().printers(); }

int printerCount() { return int(installedPrinters().size()); }

bool hasPrinters() { return source().any(); }

int printerIndex(const QString& name) {
    const auto list = installedPrinters();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return int(i);
    return -1;
}

// The list and the default name come from the same source. An unlisted or absent default falls
// back to index 0, and -1 means only an empty list.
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

// A path set in printers.ini wins, once trimmed. Otherwise the file goes in the documents folder,
// or in home when that folder is unknown, and is named after the application, or "document", with
// .pdf added.
QString pdfOutputFile() {
    const QString set = readProfileString(QStringLiteral("PDF"), QStringLiteral("File"), QString(), settingsFile());
    if (!set.trimmed().isEmpty()) return set.trimmed();
    QString folder = specialFolder(kCsidlPersonal | kCsidlFlagDontVerify);
    if (folder.isEmpty()) folder = homeFolder();
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty()) name = QStringLiteral("document");
    return folder + u'/' + name + QStringLiteral(".pdf");
}

// A blank path is stored as an empty value, which pdfOutputFile treats as unset; the result is
// false when the folder or the file cannot be written.
bool setPdfOutputFile(const QString& path) {
    const QString file = settingsFile();
    if (!createFolderPath(QFileInfo(file).absolutePath())) return false;
    return writePrivateProfileString(QStringLiteral("PDF"), QStringLiteral("File"),
                                     path.trimmed().isEmpty() ? QString() : path, file);
}

// Never returns an existing path: when map.pdf exists it tries map (2).pdf, then map (3).pdf and
// so on, keeping the suffix, and a name without a suffix gets none.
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
    // Built once: every Qt page size whose Windows number lies between 1 and 255, without
    // duplicates and sorted, so every contains() check below uses the same list.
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
    // Qt gives the size in points, and there are 20 twips to the point, so Letter, at 612 by 792
    // points, is 12240 by 15840 twips.
    return QPageSize(QPageSize::id(paperSize)).size(QPageSize::Point) * 20.0;
}

QString paperSizeName(int16_t paperSize) {
    if (!knownPaperSizes().contains(paperSize)) return {};
    return QPageSize(QPageSize::id(paperSize)).name();
}

bool takesPaperBin(const PrinterDescription& printer, int16_t bin) { return printer.paperBins.contains(bin); }

bool takesPaperSize(const PrinterDescription& printer, int16_t size) {
    // A size must be on both the printer's list and Qt's known list, since QPageSize::id has to
    // map it when the job opens.
    return printer.paperSizes.contains(size) && knownPaperSizes().contains(size);
}

bool takesColorMode(const PrinterDescription& printer, int16_t mode) {
    // Every printer accepts monochrome.
    return mode == dm::ColorMonochrome || (mode == dm::ColorColor && printer.color);
}

bool takesCopies(const PrinterDescription&, int16_t copies) { return copies >= 1 && copies <= 9999; }

bool takesOrientation(const PrinterDescription&, int16_t orientation) {
    return orientation == dm::OrientPortrait || orientation == dm::OrientLandscape;
}

bool takesPrintQuality(const PrinterDescription& printer, int16_t quality) {
    // Every printer accepts the quality values between QualityHigh and QualityDraft; a positive
    // value must be one of the printer's listed resolutions.
    if (quality >= dm::QualityHigh && quality <= dm::QualityDraft) return true;
    return quality > 0 && printer.resolutions.contains(quality);
}

bool takesDuplex(const PrinterDescription& printer, int16_t duplex) {
    // Every printer accepts simplex; the two-sided modes need a duplex printer.
    if (duplex == dm::DuplexSimplex) return true;
    return (duplex == dm::DuplexVertical || duplex == dm::DuplexHorizontal) && printer.duplex;
}

} // namespace plat::print
