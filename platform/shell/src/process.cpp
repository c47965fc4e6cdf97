#include <plat/shell/process.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace plat {

int64_t startProgram(const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) return 0;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Detached programs inherit no pipes of ours, so they live on when we end.
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0) return 0;
    return pid;
}

namespace {

// The real user that owns the process, or -1 when it cannot be read.
long long ownerOf(int64_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // Files of /proc report no size, so read them whole rather than testing for their end.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("Uid:")) {
            const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
            bool ok = false;
            const long long uid = fields.value(0).toLongLong(&ok);
            return ok ? uid : -1;
        }
    }
    return -1;
}

} // namespace

WaitOutcome waitForProcess(int64_t pid, uint32_t timeoutMs) {
    if (pid <= 0 || pid > INT_MAX) return WaitOutcome::Failed;
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (fd < 0) return WaitOutcome::Failed;
    // Checked after opening: the descriptor pins the process, so the owner read is its own.
    if (ownerOf(pid) != static_cast<long long>(::getuid())) {
        ::close(fd);
        return WaitOutcome::Failed;
    }

    using Clock = std::chrono::steady_clock;
    const bool unlimited = timeoutMs == kWaitForever;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    WaitOutcome outcome = WaitOutcome::Failed;
    for (;;) {
        int slice = -1;
        if (!unlimited) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            slice = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
        }
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, slice);
        if (r > 0) {
            outcome = WaitOutcome::Ended;
            break;
        }
        if (r < 0 && errno != EINTR) break;
        if (r == 0 && !unlimited && Clock::now() >= deadline) {
            outcome = WaitOutcome::TimedOut;
            break;
        }
    }
    ::close(fd);
    return outcome;
}

} // namespace plat
