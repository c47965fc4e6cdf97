#include <plat/shell/process.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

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

namespace {

// Starts the program as our own child, so that its exit status can be had; 0 when it cannot be.
pid_t spawnChild(const QString& program, const QStringList& arguments) {
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& a : arguments) texts.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (::posix_spawn_file_actions_init(&actions) != 0) return 0;
    if (::posix_spawnattr_init(&attributes) != 0) {
        ::posix_spawn_file_actions_destroy(&actions);
        return 0;
    }
    // Nothing of ours for it to read; the signals it starts with are its own, not our mask.
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return rc == 0 && pid > 0 ? pid : 0;
}

} // namespace

ProgramRun runProgram(const QString& program, const QStringList& arguments, uint32_t timeoutMs) {
    ProgramRun run;
    if (program.isEmpty()) return run;
    const pid_t pid = spawnChild(program, arguments);
    if (pid == 0) return run;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            run.outcome = WaitOutcome::Ended;
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return run;
        }
        if (r < 0 && errno != EINTR) {
            // Collected by someone else (children ignored by the process): ended, status unknown.
            run.outcome = WaitOutcome::Ended;
            return run;
        }
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Still running: it goes on on its own, and a waiter of its own collects it when it ends.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    run.outcome = WaitOutcome::TimedOut;
    return run;
}

} // namespace plat
