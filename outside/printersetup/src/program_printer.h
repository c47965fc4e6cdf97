#pragma once
// A program's printer and its settings, as kept in the program's settings file: the section
// "<program>_Printer_Setup" with the keys "Printer" (the name), "PaperBin", "PaperSize",
// "ColorMode", "Copies", "Orientation", "Duplex" and "PrintQuality".
#include <plat/print/printers.h>

#include <QString>
#include <optional>

namespace Plattor {

struct PrinterChoice {
    QString printer;
    plat::print::DeviceSettings settings;
    // Where the PDF printer writes (a setting of the printing system, not of the program);
    // empty leaves it as it is.
    QString pdfFile;
};

QString printerSection(const QString& program);

// The saved choice; nothing when no printer is saved. A setting that is missing or not a
// whole number of its width reads as 0, which no printer takes.
std::optional<PrinterChoice> loadProgramPrinter(const QString& program, const QString& file);
// False when the file cannot be written.
bool saveProgramPrinter(const QString& program, const QString& file, const PrinterChoice& choice);

} // namespace Plattor
