#include "comcall_run.h"

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <sys/resource.h>

namespace testenv {
namespace {

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// User and system time of the children this process has reaped.
double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

ComcallRun comcall(const QStringList& args, const QProcessEnvironment& environment) {
    // A private runtime folder, so that Qt in comcall has nothing to say on stderr.
    static const QString runtime = [] {
        const QString dir = testenv::freshDir(QStringLiteral("runtime"));
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return dir;
    }();
    QProcessEnvironment env = environment;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess p;
    p.setProcessEnvironment(env);
    // The kernel counts a child's processor time into our children's account as it is reaped.
    const double cpuBefore = childrenCpuSeconds();
    p.start(qEnvironmentVariable("ORMLET_BUILD_DIR") + QStringLiteral("/bin/comcall"), args);
    if (!p.waitForFinished(60000)) return {};
    // A crash's exit code is the signal's number.
    const int exit = p.exitStatus() == QProcess::CrashExit ? 128 + p.exitCode() : p.exitCode();
    return {exit, QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()),
            childrenCpuSeconds() - cpuBefore};
}

} // namespace testenv
