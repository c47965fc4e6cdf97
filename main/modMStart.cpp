/*
 * Keeps the process's start mode and runs start-up. The data folder is first the program's own
 * folder, then the user's application-data folder with company and program subfolders when the
 * outside component answers, and it is created when it is missing. The settings path follows from
 * the final folder. SetStartMode must come before Main, because only the standalone branch reads
 * the flat-toolbar setting and shows the window.
 */
#include "modMStart.h"

#include "frmOrmlet.h"
#include "globals.h"
#include "modGtoP.h"
#include "modICCX.h"
#include "modSect.h"
#include "version.h"

#include <Lodestra/clsSHGFP.h>
#include <Tamblin/clsFADA.h>
#include <plat/base/text.h>
#include <plat/com/com.h>

namespace {
StartMode g_startMode = StartMode::Standalone;
} // namespace

// Index 0 is skipped as the program's own path. Only an exact match of the start-mode argument
// counts.
StartMode StartModeFromArguments(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i] == QLatin1String(kAutomationArgument)) return StartMode::Automation;
    return StartMode::Standalone;
}

StartMode CurrentStartMode() { return g_startMode; }
void SetStartMode(StartMode mode) { g_startMode = mode; }

void Main() {
    InitCommonControlsSafe(ICC_WIN95_CLASSES);
    SetDataFolderToAppPath();
    // The name must be set before it is used in the data folder and as the settings section.
    if (gAppName.isEmpty()) gAppName = QString::fromLatin1(ormlet::kProgramTitle);

    try {
        auto folders = plat::com::createInstance<Lodestra::_clsSHGFP>(Lodestra::CLSID_clsSHGFP);
        const QString appData = folders->GetShFolderByCSIDL(Lodestra::CSIDL_APPDATA);
        gDataFolder = appData + u'/' + ormlet::companyName() + u'/' + gAppName;
    } catch (...) {
        // Without the component the data folder stays the program's own folder.
    }

    try {
        auto fada = plat::com::globalInstance<Tamblin::_clsFADA>(Tamblin::CLSID_clsFADA);
        if (!plat::isTrue(fada->PathFileExists(gDataFolder))) fada->TryToBuildPath(gDataFolder);
    } catch (...) {
        // Without it the folder is not made; writes to the settings file then fail silently.
    }

    // The path is set only when it is still empty, so a path chosen before Main is kept.
    if (gIniPath.isEmpty()) gIniPath = gDataFolder + u'/' + kIniFileName;

    if (CurrentStartMode() == StartMode::Standalone) {
        try {
            // The default "True" makes a missing key mean flat; any stored text other than exactly
            // "True" turns the style off.
            gFlatBar = ReadIni(gAppName, kKeyFlatBarStyle, QStringLiteral("True"), gIniPath).toString() ==
                       QLatin1String("True");
        } catch (...) {}
        gHosted = false;
        try {
            frmOrmlet::shared().show();
        } catch (...) {}
    } else {
        gHosted = true;
    }
}
