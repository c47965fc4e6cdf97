#include <plat/sound/system_sound.h>

#include <plat/base/fakes.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

#include "audio_servers.h"
#include "midi_file.h"
#include "waits.h"

using namespace plat::sound;
using namespace soundtest;

namespace {

constexpr uint64_t Interval = uint64_t(SystemSound::ReconnectInterval.count());

// A service whose audio server refuses every connection, counting them, on the test's clock.
class RefusingServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.listening());
        useServerAt(socket_);
    }

    QTemporaryDir dir_;
    const QString socket_ = dir_.filePath(QStringLiteral("native"));
    FakeAudioServer server_{socket_, FakeAudioServer::Answer::Refuse};
    plat::FakeClock clock_{1000};
    SystemSound system_;
};

} // namespace

// Without an audio server there is no device: once counted, the counts say so and nothing
// claims to play.
TEST(Devices, NoneWithoutAnAudioServer) {
    ::setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    plat::FakeClock clock;
    SystemSound system;
    EXPECT_EQ(system.waveOutDevices(), 1) << "nothing is known before the first count";
    ASSERT_TRUE(system.settled(HangBound));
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
// a long run of error sounds). The first sound's answer waits for no server: it goes to the
// sound thread, and the ones after it know.
TEST_F(RefusingServer, ASoundThatCannotConnectDoesNotTryAgainForEverySound) {
    system_.playAlias(QStringLiteral(".Default"));
    ASSERT_TRUE(system_.settled(HangBound));
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(system_.playAlias(QStringLiteral(".Default")));
    EXPECT_FALSE(system_.playWave(1, dir_.filePath(QStringLiteral("missing.wav"))));
    ASSERT_TRUE(system_.settled(HangBound));
    EXPECT_EQ(server_.connections(), 1);
}

// A host started before its audio server: a later sound tries the server again, once the
// interval since the last try has passed, and no sooner.
TEST_F(RefusingServer, ALaterSoundTriesTheServerAgain) {
    system_.playAlias(QStringLiteral("SystemHand"));
    ASSERT_TRUE(system_.settled(HangBound));
    ASSERT_EQ(server_.connections(), 1);

    const struct {
        const char* what;
        uint64_t advance;
        bool tries;
    } cases[] = {
        {"just before the interval", Interval - 1, false},
        {"once it has passed", 1, true},
        {"right after that try", 0, false},
        {"an interval after that try", Interval, true},
    };
    int tries = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock_.advance(c.advance);
        EXPECT_EQ(system_.playAlias(QStringLiteral("SystemHand")), c.tries);
        ASSERT_TRUE(system_.settled(HangBound));
        tries += c.tries ? 1 : 0;
        EXPECT_EQ(server_.connections(), tries);
    }
}

// The counts answer at once from the last count, made on the sound thread, and ask for a fresh
// one once the last is an interval old.
TEST_F(RefusingServer, ACountIsMadeOnTheSoundThreadAndKept) {
    const struct {
        const char* what;
        uint64_t advance;
        int32_t devices;
        int counts; // the server's connections once the sound thread has settled
    } cases[] = {
        {"nothing known yet", 0, 1, 1},
        {"counted: none", 0, 0, 1},
        {"just before the interval", Interval - 1, 0, 1},
        {"the interval has passed: the last count, and a fresh one", 1, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock_.advance(c.advance);
        EXPECT_EQ(system_.waveOutDevices(), c.devices);
        ASSERT_TRUE(system_.settled(HangBound));
        EXPECT_EQ(server_.connections(), c.counts);
    }
}

// A server that takes the connection and never answers holds the sound thread (here connecting
// for a system sound); the counts answer while it does, asking nothing of the server on the
// caller's thread.
TEST(Devices, CountsAnswerWhileTheServerHoldsTheSoundThread) {
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("native"));
    auto server = std::make_shared<FakeAudioServer>(socket, FakeAudioServer::Answer::Never);
    ASSERT_TRUE(server->listening());
    useServerAt(socket);
    auto system = std::make_shared<SystemSound>();
    ASSERT_TRUE(system->playAlias(QStringLiteral("SystemHand")));
    ASSERT_TRUE(waitFor([&] { return server->connections() == 1; })) << "the sound thread is connecting";

    const auto counts = finishesWithin(
        HangBound, [system] { return std::make_pair(system->waveOutDevices(), system->midiOutDevices()); });
    ASSERT_TRUE(counts.has_value()) << "a count waited for the server";
    EXPECT_EQ(counts->first, 1) << "nothing is known yet";
    EXPECT_EQ(counts->second, 1);
    EXPECT_EQ(server->connections(), 1) << "the count waits behind the held sound thread";
    EXPECT_EQ(system->waitingJobs(), 1u);

    server.reset();
    ASSERT_TRUE(system->settled(HangBound));
    EXPECT_EQ(system->waveOutDevices(), 0) << "the count has found no server";
}
