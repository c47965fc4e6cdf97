#include "comcall_run.h"

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace testenv {

ComcallRun comcall(const QStringList& args) {
    // A private runtime folder, so that Qt in comcall has nothing to say on stderr.
    static const QString runtime = [] {
        const QString dir = testenv::freshDir(QStringLiteral("runtime"));
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return dir;
    }();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("ORMLET_BUILD_DIR") + QStringLiteral("/bin/comcall"), args);
    if (!p.waitForFinished(60000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace testenv
