#pragma once
// The printer-setup class: the printer dialog and the recall of a program's saved printer.
#include <plat/base/text.h>
#include <plat/com/com.h>

#include <QString>
#include <cstdint>

namespace Plattor {

class clsPrinterSetup final : public plat::com::Dispatch<clsPrinterSetup> {
public:
    plat::VBool ShowPrinterSelectDialog(QString& ProgramName, QString& SettingsFile);
    int32_t RecallProgramPrinter(int16_t& PrinterIndex, int32_t& PaperBin, int32_t& PaperSize, int16_t& ColorMode,
                                 int16_t& Copies, int32_t& Orientation, int32_t& Duplex, int32_t& PrintQuality,
                                 QString& ProgramName, QString& SettingsFile);

    static const plat::com::DispatchTable<clsPrinterSetup>& dispatchTable();
};

} // namespace Plattor
