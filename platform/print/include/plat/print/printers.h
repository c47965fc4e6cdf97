#pragma once
// The installed printers and their device settings, numbered as the desktop the programs come
// from numbers them (paper sizes, bins, colour, duplex, orientation, print quality).
//
// The list holds the printers CUPS knows, sorted by name, and after them one printer that is
// always there and writes a PDF file, so that a machine without printers can still print.
// Tests replace the whole list with a source of their own.
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <plat/base/seam.h>
#include <plat/print/export.h>
#include <vector>

namespace plat::print {

// Device-setting numbers.
namespace dm {
inline constexpr int16_t OrientPortrait = 1, OrientLandscape = 2;
inline constexpr int16_t ColorMonochrome = 1, ColorColor = 2;
inline constexpr int16_t DuplexSimplex = 1, DuplexVertical = 2, DuplexHorizontal = 3;
// Negative print qualities; a positive one is a resolution in dots per inch.
inline constexpr int16_t QualityDraft = -1, QualityLow = -2, QualityMedium = -3, QualityHigh = -4;
inline constexpr int16_t BinUpper = 1, BinLower = 2, BinMiddle = 3, BinManual = 4, BinEnvelope = 5, BinEnvManual = 6,
                         BinAuto = 7, BinTractor = 8, BinSmallFormat = 9, BinLargeFormat = 10, BinLargeCapacity = 11,
                         BinCassette = 14, BinFormSource = 15;
inline constexpr int16_t PaperLetter = 1, PaperA4 = 9;
} // namespace dm

// One printer's device settings.
struct PLAT_PRINT_EXPORT DeviceSettings {
    int16_t paperBin = dm::BinAuto;
    int16_t paperSize = dm::PaperA4;
    int16_t colorMode = dm::ColorMonochrome;
    int16_t copies = 1;
    int16_t orientation = dm::OrientPortrait;
    int16_t printQuality = 600;
    int16_t duplex = dm::DuplexSimplex;
    bool operator==(const DeviceSettings&) const = default;
};

struct PLAT_PRINT_EXPORT PrinterDescription {
    enum class Kind { Device, PdfFile };

    QString name;               // as users see it and settings keep it
    Kind kind = Kind::Device;   // PdfFile: the pages go to the file pdfOutputFile() names
    QList<int16_t> paperSizes;  // paper size numbers the printer takes
    QList<int16_t> paperBins;   // bin numbers it takes
    bool color = false;         // takes colour
    bool duplex = false;        // prints on both sides
    QList<int16_t> resolutions; // dots per inch it takes as a positive print quality
    int16_t resolution = 600;   // dots per inch when the print quality is a negative number
    QMarginsF margins;          // the unprintable border of the sheet, in points
    DeviceSettings defaults;    // the settings a printer starts with when it becomes current
};

// Where the list comes from.
class PLAT_PRINT_EXPORT PrinterSource {
public:
    virtual ~PrinterSource() = default;
    virtual std::vector<PrinterDescription> printers() = 0;
    // Whether the list holds any printer; the system's always holds the PDF printer.
    virtual bool any() { return !printers().empty(); }
    // The name of the printer that is current at start; empty or unknown names give the first.
    virtual QString defaultPrinterName() = 0;
};

// The source in force: the system's printers unless a fake is installed (FakePrinters,
// <plat/print/fakes.h>).
PLAT_PRINT_EXPORT Seam<PrinterSource>& printerSourceSeam();

// The installed printers, in index order. Asked afresh on every call.
PLAT_PRINT_EXPORT std::vector<PrinterDescription> installedPrinters();
// How many there are.
PLAT_PRINT_EXPORT int printerCount();
// Whether there is any, without listing them.
PLAT_PRINT_EXPORT bool hasPrinters();
// The index of the printer of that name (compared exactly), -1 when it is not installed.
PLAT_PRINT_EXPORT int printerIndex(const QString& name);
// The index of the default printer (0 when the default is unknown), -1 when there is none.
PLAT_PRINT_EXPORT int defaultPrinterIndex();

// The PDF printer: its name, its description, and the file it writes. The file is a setting
// (section "PDF", key "File" of "printers.ini" in the company's folder of the user's
// application data); without one it is "<program name>.pdf" in the user's documents folder.
// A document never overwrites a file: when the file is there already, it goes to
// "<name> (2).pdf", "<name> (3).pdf" and so on.
PLAT_PRINT_EXPORT QString pdfPrinterName();
PLAT_PRINT_EXPORT PrinterDescription pdfPrinterDescription();
PLAT_PRINT_EXPORT QString pdfOutputFile();
// A null or empty path removes the setting. False when it cannot be written.
PLAT_PRINT_EXPORT bool setPdfOutputFile(const QString& path);
// The file the next document of the PDF printer goes to.
PLAT_PRINT_EXPORT QString nextPdfFile();

// The paper size numbers known here, and the size of one in twips (portrait); an unknown
// number gives an empty size.
PLAT_PRINT_EXPORT QList<int16_t> knownPaperSizes();
PLAT_PRINT_EXPORT QSizeF paperSizeTwips(int16_t paperSize);
// The name of a paper size ("A4", "Letter"...), empty for an unknown number.
PLAT_PRINT_EXPORT QString paperSizeName(int16_t paperSize);

// True when the printer takes the value for the setting (what the driver would accept).
PLAT_PRINT_EXPORT bool takesPaperBin(const PrinterDescription& printer, int16_t bin);
PLAT_PRINT_EXPORT bool takesPaperSize(const PrinterDescription& printer, int16_t size);
PLAT_PRINT_EXPORT bool takesColorMode(const PrinterDescription& printer, int16_t mode);
PLAT_PRINT_EXPORT bool takesCopies(const PrinterDescription& printer, int16_t copies);
PLAT_PRINT_EXPORT bool takesOrientation(const PrinterDescription& printer, int16_t orientation);
PLAT_PRINT_EXPORT bool takesPrintQuality(const PrinterDescription& printer, int16_t quality);
PLAT_PRINT_EXPORT bool takesDuplex(const PrinterDescription& printer, int16_t duplex);

} // namespace plat::print
