// The program Ormlet: the character map, standalone or serving a host.
#include "frmOrmlet.h"
#include "modMStart.h"
#include "screenshot.h"
#include "version.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ormlet::kProgramTitle));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(ormlet::kVersionMajor).arg(ormlet::kVersionMinor).arg(ormlet::kVersionRevision));

    SetStartMode(StartModeFromArguments(QApplication::arguments()));
    Main();

    frmOrmlet* window = frmOrmlet::sharedIfAny();
    if (!window) return 0; // nothing to show and nothing served yet

    const QString shot = qEnvironmentVariable("ORMLET_SCREENSHOT_FILE");
    if (!shot.isEmpty()) SaveScreenshotWhenPainted(window, shot);
    return QApplication::exec();
}
