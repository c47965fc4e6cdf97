/*
 * Starts an Xvfb process with posix_spawnp and learns its display number through a pipe whose
 * write end becomes the child's descriptor 3, named by -displayfd. readNumber() waits up to ten
 * seconds for a line on the read end. The constructor leaves either name_ set to ":n" or failure_
 * holding a reason; pid_ is positive only after a successful spawn, and the destructor ends that
 * process with SIGTERM, then SIGKILL after ten more seconds, even when it gave no display.
 */
#include "xvfb.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The child gets the test program's own environment.
extern char** environ;

namespace testdisplay {
namespace {

constexpr int kStartMs = 10000;
constexpr auto kEndBound = std::chrono::seconds(10);
// The descriptor the server writes its display number to (-displayfd).
constexpr int kNumberFd = 3;

// Reads the display number the server writes once it listens; empty when it writes none in time.
QByteArray readNumber(int fd) {
    QByteArray number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    // A read may return part of the number, so pieces are appended until the closing newline.
    while (!number.endsWith('\n')) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Each poll waits only what is left of the one deadline, so retries after signals do not
        // stretch the ten seconds.
        if (left.count() <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue; // a signal of the test program's children
        if (ready <= 0) return {};
        char buffer[16];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // 0 means every write end closed before a full line, as when the server exits early.
        if (got <= 0) return {};
        number.append(buffer, got);
    }
    // trimmed() drops the newline: "1\n" becomes "1".
    return number.trimmed();
}

} // namespace

Xvfb::Xvfb(const char* screenSize) {
    int pipe[2];
    // O_CLOEXEC keeps both ends out of the child; the dup2 copy at descriptor 3 does not carry the
    // flag, so only it reaches the server.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        failure_ = QStringLiteral("no pipe for Xvfb: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], kNumberFd);
    // The server's output and errors are discarded.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string numberFd = std::to_string(kNumberFd);
    const char* const arguments[] = {"Xvfb",    "-displayfd", numberFd.c_str(), "-nolisten", "tcp", "-dpi", "96",
                                     "-screen", "0",          screenSize,       nullptr};
    // posix_spawnp looks Xvfb up on PATH and returns an error number rather than setting errno.
    const int spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    // The parent's write end is closed next, so a server that dies gives readNumber end of file
    // instead of a wait to the deadline.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        pid_ = -1;
        failure_ = QStringLiteral("Xvfb (package xvfb) could not be started: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(spawned)));
    } else if (const QByteArray number = readNumber(pipe[0]); !number.isEmpty()) {
        // A number "1" gives ":1".
        name_ = QStringLiteral(":") + QString::fromLatin1(number);
    } else {
        failure_ = QStringLiteral("Xvfb gave no display");
    }
    ::close(pipe[0]);
}

Xvfb::~Xvfb() {
    // kill() with -1 or 0 would signal every process or the whole group, so only a spawned child's
    // pid is signalled.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kEndBound;
    // WNOHANG returns 0 while the child runs and reaps it once it has ended; an error also ends
    // the loop.
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            return;
        }
        // Polls every 20 ms until the ten-second bound.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace testdisplay
