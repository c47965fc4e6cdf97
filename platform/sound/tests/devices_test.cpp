#include <plat/sound/system_sound.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "midi_file.h"

using namespace plat::sound;

namespace {

// An audio server's socket that takes each connection and drops it at once, as a server that
// refuses its clients does, counting them.
class RefusingServer {
public:
    explicit RefusingServer(const QString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        listening_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 64) == 0;
        if (listening_) thread_ = std::thread([this] { serve(); });
    }
    ~RefusingServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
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
            ::close(client);
        }
    }

    int fd_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

} // namespace

// Without an audio server there is no device: the counts say so and nothing claims to play.
TEST(Devices, NoneWithoutAnAudioServer) {
    ::setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    SystemSound system;
    EXPECT_EQ(system.waveOutDevices(), 0);
    EXPECT_EQ(system.midiOutDevices(), 0);
    EXPECT_FALSE(system.playAlias(QStringLiteral(".Default")));

    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("x.wav"));
    ASSERT_TRUE(soundtest::writeFile(wave, QByteArray("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0"
                                                      "\x40\x1f\0\0\x01\0\x08\0data\x04\0\0\0\x80\x80\x80\x80",
                                                      48)));
    EXPECT_FALSE(system.playWave(1, wave));
    EXPECT_FALSE(system.wavePlaying(1));
}

// One connection for the process: with a server that will not take it, the sounds that follow
// do not each connect again (each attempt loads and unloads the audio driver, which adds up in
// a long run of error sounds).
TEST(Devices, ASoundThatCannotConnectDoesNotTryAgainForEverySound) {
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("native"));
    RefusingServer server(socket);
    ASSERT_TRUE(server.listening());
    ::setenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + socket).constData(), 1);
    SystemSound system;
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(system.playAlias(QStringLiteral(".Default")));
    EXPECT_FALSE(system.playWave(1, dir.filePath(QStringLiteral("missing.wav"))));
    EXPECT_EQ(server.connections(), 1);
}
