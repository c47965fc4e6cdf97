#pragma once
// Audio servers for tests, and pointing this process's audio clients at one.
#include "waits.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace soundtest {

// Audio clients started from now on (the service's connection, a synthesizer's output) go to
// the server at `socket`.
inline void useServerAt(const QString& socket) {
    ::setenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + socket).constData(), 1);
}

inline sockaddr_un socketAddress(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
    return address;
}

// An audio server's socket that takes each connection and then either drops it at once, as a
// server that refuses its clients does, or keeps it and never answers, as a server that hangs
// does. It counts the connections.
class FakeAudioServer {
public:
    enum class Answer { Refuse, Never };

    FakeAudioServer(const QString& path, Answer answer) : answer_(answer) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = socketAddress(path);
        listening_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 64) == 0;
        if (listening_) thread_ = std::thread([this] { serve(); });
    }
    // Closes the connections it kept: their clients learn that the server has gone.
    ~FakeAudioServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int client : kept_) ::close(client);
        if (fd_ >= 0) ::close(fd_);
    }
    FakeAudioServer(const FakeAudioServer&) = delete;
    FakeAudioServer& operator=(const FakeAudioServer&) = delete;

    bool listening() const { return listening_; }
    int connections() const { return connections_; }

private:
    void serve() {
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            ++connections_;
            if (answer_ == Answer::Refuse)
                ::close(client);
            else
                kept_.push_back(client);
        }
    }

    const Answer answer_;
    int fd_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> kept_; // the serving thread's until it has ended
    std::thread thread_;
};

// A real audio server: PulseAudio with one null sink, which plays into nothing, on a socket of
// the test's own. Where PulseAudio is missing or cannot run, ready() is false and says why, and
// the test that needs it skips.
class NullSinkServer {
public:
    // The server listens at `socket` once ready() holds.
    explicit NullSinkServer(const QString& socket) : socket_(socket) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty()) {
            why_ = QStringLiteral("pulseaudio is not installed");
            return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("HOME"), runtime_.path());
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The server ends with the test, however the test ends.
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                 QStringLiteral("--disable-shm=yes"), QStringLiteral("--realtime=no"),
                                 QStringLiteral("--high-priority=no"), QStringLiteral("--log-level=error"),
                                 QStringLiteral("-L"), QStringLiteral("module-null-sink"), QStringLiteral("-L"),
                                 QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        if (!process_.waitForStarted(5000)) {
            why_ = QStringLiteral("pulseaudio does not start: ") + process_.errorString();
            return;
        }
        ready_ = waitFor([&] { return process_.state() != QProcess::Running || accepts(); });
        ready_ = ready_ && process_.state() == QProcess::Running;
        if (!ready_) why_ = QStringLiteral("pulseaudio does not listen at ") + socket;
    }
    ~NullSinkServer() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    NullSinkServer(const NullSinkServer&) = delete;
    NullSinkServer& operator=(const NullSinkServer&) = delete;

    bool ready() const { return ready_; }
    QString why() const { return why_; }

    // Kills the server, as a crash would: its clients' connections drop, its socket stays.
    void kill() {
        process_.kill();
        process_.waitForFinished(int(HangBound.count()));
    }

    // The streams that the server plays now, as pactl lists them; -1 when pactl cannot tell.
    int streams() const {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("--server=unix:") + socket_, QStringLiteral("list"),
                                              QStringLiteral("short"), QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished(int(HangBound.count())) || pactl.exitStatus() != QProcess::NormalExit ||
            pactl.exitCode() != 0)
            return -1;
        return int(
            QString::fromUtf8(pactl.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    }

private:
    bool accepts() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        sockaddr_un address = socketAddress(socket_);
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

    QString socket_;
    QTemporaryDir runtime_;
    QProcess process_;
    bool ready_ = false;
    QString why_;
};

} // namespace soundtest
