/*
 * Reads and writes a program's printer choice in an INI-style settings file, in a section named
 * after the program. The printer name sits under one key, and each of the seven device settings
 * under its own key. Both load and save walk the kFields table, so they always use the same keys.
 * Loading gives nothing unless a file path and a saved printer name exist.
 */
#include "program_printer.h"

#include <plat/profile/profile.h>

#include <limits>

namespace Plattor {
namespace {

const QString kPrinter = QStringLiteral("Printer");

// A key paired with a pointer to a DeviceSettings member, so one loop can read or write every
// setting.
struct Field {
    const char* key;
    int16_t plat::print::DeviceSettings::*member;
};
const Field kFields[] = {
    {"PaperBin", &plat::print::DeviceSettings::paperBin},
    {"PaperSize", &plat::print::DeviceSettings::paperSize},
    {"ColorMode", &plat::print::DeviceSettings::colorMode},
    {"Copies", &plat::print::DeviceSettings::copies},
    {"Orientation", &plat::print::DeviceSettings::orientation},
    {"Duplex", &plat::print::DeviceSettings::duplex},
    {"PrintQuality", &plat::print::DeviceSettings::printQuality},
};

int16_t readSetting(const QString& section, const char* key, const QString& file) {
    bool ok = false;
    const int value = plat::readProfileString(section, QLatin1String(key), QString(), file).trimmed().toInt(&ok);
    // A missing key reads as an empty string and fails toInt, giving 0. So does text such as
    // "many". "70000" parses, but it lies above 32767 and also gives 0.
    if (!ok || value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) return 0;
    return int16_t(value);
}

} // namespace

QString printerSection(const QString& program) { return program + QStringLiteral("_Printer_Setup"); }

std::optional<PrinterChoice> loadProgramPrinter(const QString& program, const QString& file) {
    if (file.isEmpty()) return std::nullopt;
    const QString section = printerSection(program);
    PrinterChoice choice;
    choice.printer = plat::readProfileString(section, kPrinter, QString(), file);
    if (choice.printer.isEmpty()) return std::nullopt;
    // Settings are read only after a printer name is found; each missing one becomes 0.
    for (const Field& f : kFields) choice.settings.*f.member = readSetting(section, f.key, file);
    return choice;
}

bool saveProgramPrinter(const QString& program, const QString& file, const PrinterChoice& choice) {
    // Without a file path or a printer name, nothing is written and the result is false.
    if (file.isEmpty() || choice.printer.isEmpty()) return false;
    const QString section = printerSection(program);
    bool ok = plat::writePrivateProfileString(section, kPrinter, choice.printer, file);
    // The && short-circuits, so after the first failed write no further key is written and false
    // is returned.
    for (const Field& f : kFields)
        ok = ok && plat::writePrivateProfileString(section, QLatin1String(f.key),
                                                   QString::number(choice.settings.*f.member), file);
    return ok;
}

} // namespace Plattor
