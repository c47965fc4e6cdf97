#pragma once
// The printer selection dialog answered by the test: in force from its construction to its end.
#include "select_dialog.h"

namespace Plattor {

class FakePrinterSelectDialog : public plat::ScopedFake<PrinterSelectDialog> {
public:
    FakePrinterSelectDialog() : ScopedFake(printerSelectDialogSeam()) {}

    std::optional<PrinterChoice> choose(const QString& program, const std::vector<plat::print::PrinterDescription>&,
                                        const PrinterChoice& initial) override {
        ++shown;
        lastProgram = program;
        lastInitial = initial;
        return answer;
    }

    std::optional<PrinterChoice> answer; // nothing: the user cancels
    int shown = 0;
    QString lastProgram;
    PrinterChoice lastInitial;
};

} // namespace Plattor
