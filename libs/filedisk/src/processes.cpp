// Opening documents and addresses, starting programs and waiting for them.
#include "clsFADA.h"

#include <plat/shell/cmdline.h>
#include <plat/shell/process.h>
#include <plat/shell/shell.h>

namespace Tamblin {

int32_t clsFADA::OpenByShellExecute(const QString& strSource) { return plat::shellOpen(strSource); }

int32_t clsFADA::SuperShell(const QString& sShellThisPath, const QString& sArguments, uint8_t bQoutePath,
                            uint8_t bQouteArguments, int32_t WinShowStyle) {
    // Programs here have no first window the starter could show in a given state.
    (void)WinShowStyle;
    const QString quote = QStringLiteral("\"");
    QString program = sShellThisPath;
    if (bQoutePath == 1 && sShellThisPath.contains(u' '))
        program = QuoteString(sShellThisPath, quote, plat::kFalse, plat::kTrue);
    // The program is one element: quotes around it only group it.
    if (program.size() >= 2 && program.startsWith(u'"') && program.endsWith(u'"'))
        program = program.mid(1, program.size() - 2);

    QString arguments = sArguments;
    if (bQouteArguments == 1 && sArguments.contains(u' '))
        arguments = QuoteString(sArguments, quote, plat::kFalse, plat::kTrue);

    const int64_t pid = plat::startProgram(program, plat::splitWindowsArguments(arguments));
    return pid > 0 && pid <= INT32_MAX ? static_cast<int32_t>(pid) : 0;
}

int32_t clsFADA::WaitOnProcessID(int32_t ProcessID, enmSampleTimeOuts milliTimeOut) {
    if (ProcessID == 0) return 0;
    // The time-out is an unsigned count of milliseconds; -1 is the platform's "no limit".
    switch (plat::waitForProcess(ProcessID, static_cast<uint32_t>(milliTimeOut))) {
    case plat::WaitOutcome::Ended: return 0;
    case plat::WaitOutcome::TimedOut: return 258;
    case plat::WaitOutcome::Failed: break;
    }
    return -1;
}

} // namespace Tamblin
