// The system's sound service against an audio server: whatever a sound file or the server waits
// for, the caller (the window thread) never does.
#include <plat/base/fakes.h>
#include <plat/sound/system_sound.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "audio_servers.h"
#include "child_test.h"
#include "midi_file.h"
#include "pipes.h"
#include "threads.h"
#include "waits.h"
#include "wave_file.h"

using namespace plat::sound;
using namespace soundtest;

namespace {

// The end of the service promises one patience (2 s) for both its threads; a second more for a
// busy machine, and still short of two patiences one after the other.
constexpr std::chrono::milliseconds EndBound{3000};

// Set in a test's child process, which runs that test alone.
constexpr char AloneVariable[] = "SOUNDTEST_ALONE";

// The name of the thread that each audio server connection's client (libpulse) runs.
const QByteArray PulseClientThread = QByteArrayLiteral("threaded-ml");

// The sound theme's folder points at a folder of the test's own while it lasts. The theme's
// lookups are cached for the whole process (in a file that it opens once), so each test that
// puts a file there uses an event that no other test looks up.
class ThemeFolder {
public:
    explicit ThemeFolder(const QString& dataHome) : dataHome_(dataHome), saved_(qgetenv("XDG_DATA_HOME")) {
        QDir().mkpath(dataHome + QStringLiteral("/sounds/freedesktop/stereo"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    }
    ~ThemeFolder() { qputenv("XDG_DATA_HOME", saved_); }
    // The file that plays for a theme event ("bell" for the ".Default" alias).
    QString fileOf(const char* event) const {
        return dataHome_ + QStringLiteral("/sounds/freedesktop/stereo/") + QLatin1String(event) +
               QStringLiteral(".oga");
    }

private:
    QString dataHome_;
    QByteArray saved_;
};

class WithAudioServer : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<NullSinkServer>(dir_.filePath(QStringLiteral("native")));
        if (!server_->ready()) GTEST_SKIP() << qPrintable(server_->why());
        useServerAt(dir_.filePath(QStringLiteral("native")));
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    QTemporaryDir dir_;
    std::unique_ptr<NullSinkServer> server_;
};

} // namespace

// The device counts find the server's one sink once it has been counted.
TEST_F(WithAudioServer, CountsTheServersSink) {
    SystemSound system;
    system.waveOutDevices();
    ASSERT_TRUE(system.settled(HangBound));
    EXPECT_EQ(system.waveOutDevices(), 1);
    EXPECT_EQ(system.midiOutDevices(), 1);
}

// A pipe in the sound theme as its bell: ErrInput's error sound, however often it comes, returns
// at once; the sound thread waits for the pipe instead, and goes on when it ends.
TEST_F(WithAudioServer, APipeAsTheThemesBellHoldsNoErrorSound) {
    ThemeFolder theme(dir_.filePath(QStringLiteral("data")));
    const QString bell = theme.fileOf("bell");
    ASSERT_TRUE(makePipe(bell));
    auto system = std::make_shared<SystemSound>();
    const auto played = finishesWithin(HangBound, [system] {
        int played = 0;
        for (int i = 0; i < 3; ++i) played += system->playAlias(QStringLiteral(".Default")) ? 1 : 0;
        return played;
    });
    // The bell was opened on the sound thread (a pipe takes a writer only while a reader waits).
    EXPECT_TRUE(waitFor([&] { return releaseReader(bell); })) << "nobody opened the theme's bell";
    ASSERT_TRUE(played.has_value()) << "the error sound waited for the pipe";
    EXPECT_EQ(*played, 3);
    EXPECT_TRUE(waitFor([&] {
        releaseReader(bell);
        return system->settled(std::chrono::milliseconds(100));
    })) << "the sound thread goes on once the pipe ends";
}

// What playWave refuses, it refuses without waiting: a pipe named as the WAV file (which never
// ends), and a WAV file of 50 MB of empty chunks (each of which used to cost a seek and a size
// query, seconds in all, at every rollover of the credits).
TEST_F(WithAudioServer, WhatPlayWaveRefusesHoldsNoCaller) {
    auto system = std::make_shared<SystemSound>();
    // The server answers, so playWave gets as far as the file.
    const Owner owner = newOwner();
    ASSERT_TRUE(system->playWave(owner, file(QStringLiteral("silence.wav"), silentWave(10))));
    ASSERT_TRUE(system->settled(HangBound));
    ASSERT_TRUE(system->wavePlaying(owner)) << "the server plays a good WAV file";

    const QString pipe = dir_.filePath(QStringLiteral("pipe.wav"));
    ASSERT_TRUE(makePipe(pipe));
    const QString chunks = file(QStringLiteral("chunks.wav"), emptyChunksWaveStart());
    ASSERT_TRUE(QFile::resize(chunks, qint64(50) << 20));
    for (const QString& path : {pipe, chunks}) {
        SCOPED_TRACE(qPrintable(path));
        const auto started = finishesWithin(HangBound, [system, owner, path] { return system->playWave(owner, path); });
        releaseReader(pipe);
        ASSERT_TRUE(started.has_value()) << "playWave waited for the file";
        EXPECT_FALSE(*started);
        EXPECT_FALSE(system->wavePlaying(owner));
    }
}

// A WAV file swapped for a pipe after playWave has read its header: the sound thread plays the
// file whose header was read, and does not wait on the pipe. A pipe as the theme's information
// sound holds the sound thread until the swap is done.
TEST_F(WithAudioServer, AFileSwappedForAPipeAfterItsCheckPlaysTheFileChecked) {
    ThemeFolder theme(dir_.filePath(QStringLiteral("data")));
    const QString information = theme.fileOf("dialog-information");
    ASSERT_TRUE(makePipe(information));
    auto system = std::make_shared<SystemSound>();
    const QString wave = file(QStringLiteral("silence.wav"), silentWave(10));
    const Owner owner = newOwner();
    const auto started = finishesWithin(HangBound, [system, owner, wave] {
        return system->playAlias(QStringLiteral("SystemAsterisk")) && system->playWave(owner, wave);
    });
    const QString pipe = dir_.filePath(QStringLiteral("pipe"));
    ASSERT_TRUE(makePipe(pipe));
    ASSERT_EQ(std::rename(QFile::encodeName(pipe).constData(), QFile::encodeName(wave).constData()), 0);
    EXPECT_TRUE(waitFor([&] { return releaseReader(information); })) << "nobody opened the theme's sound";
    ASSERT_TRUE(started.has_value() && *started);

    const bool settled = system->settled(HangBound);
    releaseReader(wave);
    EXPECT_TRUE(settled) << "the sound thread waits on the pipe";
    EXPECT_TRUE(system->wavePlaying(owner)) << "the file checked plays";
}

// A server that takes the connection and never answers: no call waits for it, whether the
// service's own connection or a MIDI synthesizer's output is the one waiting.
TEST(SystemSound, AServerThatNeverAnswersHoldsNoCaller) {
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("note.mid"));
    const QString wave = dir.filePath(QStringLiteral("chime.wav"));
    ASSERT_TRUE(writeFile(music, heldNoteMidi(1)));
    ASSERT_TRUE(writeFile(wave, goodWave()));
    using Server = FakeAudioServer;
    const struct {
        const char* what;
        std::function<bool(SystemSound&, const Server&)> calls;
    } cases[] = {
        {"system sound",
         [](SystemSound& system, const Server&) { return system.playAlias(QStringLiteral("SystemHand")); }},
        {"WAV",
         [wave](SystemSound& system, const Server& server) {
             const Owner owner = newOwner();
             const bool started = system.playWave(owner, wave) && system.wavePlaying(owner);
             // The sound thread is waiting for the server when the WAV stops.
             const bool connected = waitFor([&] { return server.connections() > 0; });
             system.stopWave(owner);
             return started && connected && !system.wavePlaying(owner);
         }},
        {"MIDI",
         [music](SystemSound& system, const Server& server) {
             const Owner owner = newOwner();
             const bool started = system.openMidi(owner, music) && system.playMidi(owner);
             // The synthesizer's output is waiting for the server when the music closes.
             const bool connected = waitFor([&] { return server.connections() > 0; });
             system.stopMidi(owner);
             system.closeMidi(owner);
             return started && connected;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString socket = dir.filePath(QStringLiteral("native-") + QLatin1String(c.what).left(3));
        auto system = std::make_shared<SystemSound>();
        auto server = std::make_shared<Server>(socket, Server::Answer::Never);
        ASSERT_TRUE(server->listening());
        useServerAt(socket);
        const auto answered =
            finishesWithin(HangBound, [system, server, calls = c.calls] { return calls(*system, *server); });
        ASSERT_TRUE(answered.has_value()) << "a call waited for the server";
        EXPECT_TRUE(*answered);
        EXPECT_TRUE(waitFor([&] { return server->connections() > 0; })) << "nothing tried the server";
        // The server goes first: the connections it kept end, and so do the waits on them.
        server.reset();
        EXPECT_TRUE(system->settled(HangBound));
    }
}

// A host started before its audio server: once the server has come, a sound after the reconnect
// interval finds it, and the sounds from then on play.
TEST(SystemSound, SoundsPlayOnceTheServerHasCome) {
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("native"));
    const QString wave = dir.filePath(QStringLiteral("silence.wav"));
    ASSERT_TRUE(writeFile(wave, silentWave(10)));
    useServerAt(socket);
    plat::FakeClock clock;
    SystemSound system;
    system.playAlias(QStringLiteral("SystemExclamation"));
    ASSERT_TRUE(system.settled(HangBound));
    EXPECT_FALSE(system.playAlias(QStringLiteral("SystemExclamation"))) << "no server yet";

    NullSinkServer server(socket);
    if (!server.ready()) GTEST_SKIP() << qPrintable(server.why());
    EXPECT_FALSE(system.playAlias(QStringLiteral("SystemExclamation"))) << "too soon to try again";
    clock.advance(uint64_t(SystemSound::ReconnectInterval.count()));
    const Owner owner = newOwner();
    EXPECT_TRUE(system.playWave(owner, wave));
    ASSERT_TRUE(system.settled(HangBound));
    EXPECT_TRUE(system.wavePlaying(owner)) << "the WAV plays through the server that has come";
    EXPECT_TRUE(system.playAlias(QStringLiteral("SystemExclamation")));
}

// A server killed and started again on the same socket: the connection it dropped is made again,
// at once when the server is back by the next sound, else by a sound after the reconnect
// interval, and the WAV reaches the server.
TEST(SystemSound, SoundsPlayAgainOnceTheServerIsBack) {
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("native"));
    const QString wave = dir.filePath(QStringLiteral("silence.wav"));
    ASSERT_TRUE(writeFile(wave, silentWave(10)));
    const struct {
        const char* what;
        bool backByTheNextSound;
    } cases[] = {{"back by the next sound", true}, {"still gone at the next sound", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto server = std::make_unique<NullSinkServer>(socket);
        if (!server->ready()) GTEST_SKIP() << qPrintable(server->why());
        useServerAt(socket);
        plat::FakeClock clock;
        SystemSound system;
        const Owner owner = newOwner();
        ASSERT_TRUE(system.playWave(owner, wave));
        ASSERT_TRUE(system.settled(HangBound));
        ASSERT_TRUE(waitFor([&] { return server->streams() == 1; })) << "the WAV reaches the server";

        server->kill();
        if (!c.backByTheNextSound) {
            EXPECT_TRUE(system.playWave(owner, wave)) << "the connection was there at the last sound";
            ASSERT_TRUE(system.settled(HangBound));
            EXPECT_FALSE(system.wavePlaying(owner)) << "nothing to play through";
        }
        server = std::make_unique<NullSinkServer>(socket);
        if (!server->ready()) GTEST_SKIP() << qPrintable(server->why());
        if (!c.backByTheNextSound) {
            EXPECT_FALSE(system.playWave(owner, wave)) << "too soon to try again";
            clock.advance(uint64_t(SystemSound::ReconnectInterval.count()));
        }
        EXPECT_TRUE(system.playWave(owner, wave));
        ASSERT_TRUE(system.settled(HangBound));
        EXPECT_TRUE(system.wavePlaying(owner));
        EXPECT_TRUE(waitFor([&] { return server->streams() == 1; })) << "the WAV reaches the server started again";
    }
}

// The end of the service waits for no server, however the server holds its threads: a sequence
// still open whose synthesizer waits for the server's answer, one closed while the sound thread
// waits to connect for a system sound, or both threads held at once. They end side by side within
// the one patience that the end promises, not one patience after the other.
TEST(SystemSound, TheEndWaitsForNoServer) {
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("note.mid"));
    ASSERT_TRUE(writeFile(music, heldNoteMidi(1)));
    const struct {
        const char* what;
        int held; // the server's connections that hold the service's threads
        std::function<void(SystemSound&)> calls;
    } cases[] = {
        {"a sequence still open", 1,
         [music](SystemSound& system) {
             const Owner owner = newOwner();
             system.openMidi(owner, music);
             system.playMidi(owner);
         }},
        {"a sequence closed behind a held thread", 1,
         [music](SystemSound& system) {
             system.playAlias(QStringLiteral("SystemHand"));
             const Owner owner = newOwner();
             system.openMidi(owner, music);
             system.playMidi(owner);
             system.closeMidi(owner);
         }},
        {"both threads held at once", 2,
         [music](SystemSound& system) {
             const Owner owner = newOwner();
             system.openMidi(owner, music);
             system.playMidi(owner);
             system.playAlias(QStringLiteral("SystemHand"));
         }},
    };
    int served = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString socket = dir.filePath(QStringLiteral("native-%1").arg(++served));
        FakeAudioServer server(socket, FakeAudioServer::Answer::Never);
        ASSERT_TRUE(server.listening());
        useServerAt(socket);
        auto system = std::make_unique<SystemSound>();
        c.calls(*system);
        // Each thread waits on one connection of its own.
        ASSERT_TRUE(waitFor([&] { return server.connections() >= c.held; }));
        const auto ended = finishesWithin(EndBound, [system = std::move(system)]() mutable {
            system.reset();
            return true;
        });
        EXPECT_TRUE(ended.has_value()) << "the end waited for the server";
    }
}

// Calls made while the server holds both sound threads (the MIDI one making a synthesizer's
// output, the other connecting for a system sound) gather no jobs and no threads for owners that
// are gone, and at most one job for each owner that still has a sound. The threads are counted in
// a process of the test's own: earlier tests leave threads held by their servers, which start and
// end threads of their own whenever those servers let them.
TEST(SystemSound, NothingGathersBehindAHeldThread) {
    if (!qEnvironmentVariableIsSet(AloneVariable)) {
        QProcessEnvironment env;
        env.insert(QLatin1String(AloneVariable), QStringLiteral("1"));
        auto child = childtest::start("SystemSound.NothingGathersBehindAHeldThread", env);
        QByteArray out;
        EXPECT_TRUE(childtest::passed(*child, &out)) << out.toStdString();
        return;
    }
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("note.mid"));
    const QString wave = dir.filePath(QStringLiteral("chime.wav"));
    ASSERT_TRUE(writeFile(music, heldNoteMidi(1)));
    ASSERT_TRUE(writeFile(wave, goodWave()));
    const QString socket = dir.filePath(QStringLiteral("native"));
    auto server = std::make_unique<FakeAudioServer>(socket, FakeAudioServer::Answer::Never);
    ASSERT_TRUE(server->listening());
    useServerAt(socket);
    SystemSound system;
    const Owner holder = newOwner();
    ASSERT_TRUE(system.openMidi(holder, music));
    ASSERT_TRUE(system.playMidi(holder));
    ASSERT_TRUE(system.playAlias(QStringLiteral("SystemHand")));
    ASSERT_TRUE(waitFor([&] { return server->connections() == 2; })) << "both threads wait for the server";
    ASSERT_TRUE(waitFor([&] { return system.waitingJobs() == 0; }));
    // The audio clients connect before they start their connection's thread: the threads are
    // counted once both have theirs.
    ASSERT_TRUE(waitFor([&] { return threadsNamed(PulseClientThread) == 2; }));
    const int threads = threadCount();

    constexpr int Cycles = 30;
    const struct {
        const char* what;
        bool newOwners;
    } cases[] = {{"a new owner for each cycle", true}, {"one owner", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Owner owner = newOwner();
        for (int i = 0; i < Cycles; ++i) {
            if (c.newOwners) owner = newOwner();
            EXPECT_TRUE(system.openMidi(owner, music));
            EXPECT_TRUE(system.playMidi(owner));
            EXPECT_TRUE(system.playWave(owner, wave));
            system.closeMidi(owner);
            system.stopWave(owner);
        }
        EXPECT_EQ(system.waitingJobs(), 0u);
        EXPECT_LE(threadCount(), threads);
    }

    std::vector<Owner> owners(Cycles);
    for (Owner& owner : owners) {
        owner = newOwner();
        for (int plays = 0; plays < 2; ++plays) {
            EXPECT_TRUE(system.openMidi(owner, music));
            EXPECT_TRUE(system.playMidi(owner));
            EXPECT_TRUE(system.playWave(owner, wave));
        }
    }
    EXPECT_EQ(system.waitingJobs(), 2u * Cycles) << "a MIDI and a WAV job for each owner still playing";
    EXPECT_LE(threadCount(), threads);
    for (Owner owner : owners) {
        system.closeMidi(owner);
        system.stopWave(owner);
    }
    EXPECT_EQ(system.waitingJobs(), 0u);

    server.reset();
    EXPECT_TRUE(system.settled(HangBound));
}
