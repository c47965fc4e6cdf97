// The program Ormlet: the character map, standalone or serving a host.
#include "Ormlets.h"
#include "frmOrmlet.h"
#include "modMStart.h"
#include "screenshot.h"
#include "version.h"

#include <plat/fonts/fonts.h>
#include <plat/rpc/server.h>
#include <plat/ui/display.h>

#include <QApplication>

int main(int argc, char** argv) {
    plat::rpc::ServerProgram server(OrmletLibrary());
    if (server.handleRegistration(argc, argv)) return server.exitCode();
    // Started by a person, the program has nothing to do without a display to show its window on;
    // started to serve a host, it serves what shows nothing (see Ormlets::ShowOrmletsDialog).
    if (!plat::ui::prepareDisplay(argc, argv,
                                  plat::rpc::ServerProgram::startsToServe(argc, argv)
                                      ? plat::ui::WithoutDisplay::RunOffscreen
                                      : plat::ui::WithoutDisplay::End))
        return 1;
    // The font lists are filled as the window loads; their slowest part runs meanwhile.
    plat::fonts::prefetchFamilies();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ormlet::kProgramTitle));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(ormlet::kVersionMajor).arg(ormlet::kVersionMinor).arg(ormlet::kVersionRevision));

    // Qt's default family is a generic name that it resolves again at every size and weight;
    // naming the face it stands for once keeps start-up the same with thousands of fonts.
    QFont font = QApplication::font();
    font.setFamily(plat::fonts::drawableFamily(font.family()));
    QApplication::setFont(font);

    switch (server.start(QApplication::arguments())) {
    case plat::rpc::StartMode::Registered:
    case plat::rpc::StartMode::Failed: return server.exitCode();
    case plat::rpc::StartMode::Standalone: SetStartMode(StartMode::Standalone); break;
    // Started to serve one host (or to create servers for hosts): no window until a host asks.
    case plat::rpc::StartMode::Automation:
    case plat::rpc::StartMode::Factory: SetStartMode(StartMode::Automation); break;
    }
    Main();

    if (server.mode() == plat::rpc::StartMode::Standalone) {
        frmOrmlet* window = frmOrmlet::sharedIfAny();
        if (!window) return 0; // nothing to show
        const QString shot = qEnvironmentVariable("ORMLET_SCREENSHOT_FILE");
        if (!shot.isEmpty()) SaveScreenshotWhenPainted(window, shot);
    }
    return QApplication::exec();
}
