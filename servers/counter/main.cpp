// The program Numbrel: serves clsVell and clsTimer, each object from a process of its own.
#include "clsTimer.h"
#include "clsVell.h"
#include "modVell.h"

#include <plat/rpc/server.h>
#include <plat/ui/display.h>

#include <QApplication>
#include <QTextStream>

namespace {

const plat::com::LibraryInfo& numbrelLibrary() {
    static const plat::com::LibraryInfo library{modVell::numbrelVersion(),
                                                {plat::com::coclass<clsVell>("clsVell", CLSID_clsVell),
                                                 plat::com::coclass<clsTimer>("clsTimer", CLSID_clsTimer)}};
    return library;
}

} // namespace

int main(int argc, char** argv) {
    plat::rpc::ServerProgram server(numbrelLibrary());
    if (server.handleRegistration(argc, argv)) return server.exitCode();

    // Numbrel shows no window of its own; without a display it runs on the offscreen platform.
    plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::RunOffscreen);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(modVell::kAppTitle));
    QApplication::setApplicationVersion(modVell::numbrelVersion().versionText());

    switch (server.start(QApplication::arguments())) {
    case plat::rpc::StartMode::Registered:
    case plat::rpc::StartMode::Failed: return server.exitCode();
    case plat::rpc::StartMode::Standalone:
        QTextStream(stderr) << modVell::kAppTitle
                            << ": serves Numbrel.clsVell and Numbrel.clsTimer to the programs that create them;"
                               " it has nothing to do on its own\n";
        return 0;
    case plat::rpc::StartMode::Automation:
    case plat::rpc::StartMode::Factory: break;
    }
    return QApplication::exec();
}
