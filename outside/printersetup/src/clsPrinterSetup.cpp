/*
 * Implements the printer-setup component's two late-bound methods on top of the installed-printer
 * list and the choice saved per program in a settings file. ShowPrinterSelectDialog seeds the
 * dialog with initialChoice, saves what the user confirms and, when the choice names a PDF file,
 * sets that as the output file. RecallProgramPrinter reads the saved choice back and copies its
 * printer index and device settings into the caller's arguments. Both look the printer up by name
 * in the current list, so a saved printer that is no longer installed counts as nothing saved.
 */
#include "clsPrinterSetup.h"

#include "program_printer.h"
#include "select_dialog.h"

#include <plat/print/printers.h>

namespace Plattor {
namespace {

// The saved choice when its printer is still installed, else the default printer as it starts.
PrinterChoice initialChoice(const QString& program, const QString& file,
                            const std::vector<plat::print::PrinterDescription>& printers) {
    // A saved choice is used only while its printer's name still matches an installed printer.
    if (auto saved = loadProgramPrinter(program, file)) {
        for (const auto& p : printers)
            if (p.name == saved->printer) return *saved;
    }
    PrinterChoice c;
    const int i = plat::print::defaultPrinterIndex();
    // defaultPrinterIndex may be negative or past the list; then the choice stays
    // default-constructed, with no printer.
    if (i >= 0 && i < int(printers.size())) {
        c.printer = printers[size_t(i)].name;
        c.settings = printers[size_t(i)].defaults;
    }
    return c;
}

} // namespace

plat::VBool clsPrinterSetup::ShowPrinterSelectDialog(QString& ProgramName, QString& SettingsFile) {
    const auto printers = plat::print::installedPrinters();
    // With no printers or no settings file the dialog is not shown and the answer is False.
    if (printers.empty() || SettingsFile.isEmpty()) return plat::kFalse;
    const auto choice =
        printerSelectDialog().choose(ProgramName, printers, initialChoice(ProgramName, SettingsFile, printers));
    // A cancelled dialog or a printer not found by name answers False and saves nothing.
    if (!choice || plat::print::printerIndex(choice->printer) < 0) return plat::kFalse;
    if (!saveProgramPrinter(ProgramName, SettingsFile, *choice)) return plat::kFalse;
    // The PDF output file is set only after the save succeeded.
    if (!choice->pdfFile.isEmpty()) plat::print::setPdfOutputFile(choice->pdfFile);
    return plat::kTrue;
}

int32_t clsPrinterSetup::RecallProgramPrinter(int16_t& PrinterIndex, int32_t& PaperBin, int32_t& PaperSize,
                                              int16_t& ColorMode, int16_t& Copies, int32_t& Orientation,
                                              int32_t& Duplex, int32_t& PrintQuality, QString& ProgramName,
                                              QString& SettingsFile) {
    const auto saved = loadProgramPrinter(ProgramName, SettingsFile);
    if (!saved) return -1;
    const int index = plat::print::printerIndex(saved->printer);
    // The index must fit the 16-bit PrinterIndex, so 40000 returns -1 instead of being truncated;
    // on -1 no argument is written.
    if (index < 0 || index > 32767) return -1;
    const plat::print::DeviceSettings& s = saved->settings;
    PrinterIndex = int16_t(index);
    PaperBin = s.paperBin;
    PaperSize = s.paperSize;
    ColorMode = s.colorMode;
    Copies = s.copies;
    Orientation = s.orientation;
    Duplex = s.duplex;
    PrintQuality = s.printQuality;
    return index;
}

const plat::com::DispatchTable<clsPrinterSetup>& clsPrinterSetup::dispatchTable() {
    using namespace plat::com;
    // Built once as a function-local static; each name list follows its method's parameter order.
    static const auto table = DispatchTable<clsPrinterSetup>()
                                  .method("ShowPrinterSelectDialog", &clsPrinterSetup::ShowPrinterSelectDialog,
                                          {"ProgramName", "SettingsFile"})
                                  .asBool()
                                  .method("RecallProgramPrinter", &clsPrinterSetup::RecallProgramPrinter,
                                          {"PrinterIndex", "PaperBin", "PaperSize", "ColorMode", "Copies",
                                           "Orientation", "Duplex", "PrintQuality", "ProgramName", "SettingsFile"});
    return table;
}

} // namespace Plattor
