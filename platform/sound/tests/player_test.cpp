#include <plat/sound/fakes.h>
#include <plat/sound/player.h>
#include <plat/sound/system_sound.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "midi_file.h"
#include "pipes.h"
#include "waits.h"

using namespace plat::sound;
using soundtest::waitFor;

namespace {

using Call = FakeSound::Call;

Call call(const char* what, Owner owner, const QString& text = {}) { return {QString::fromLatin1(what), owner, text}; }

qint64 sizeOf(const QString& path) { return QFileInfo(path).size(); }

// The loudest of the last `frames` stereo frames that a "file" output has written so far.
int tailPeak(const QString& path, int frames) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const qint64 bytes = int64_t(frames) * 4;
    if (file.size() < bytes) return -1;
    file.seek((file.size() - bytes) & ~qint64(3));
    const QByteArray tail = file.read(bytes);
    int most = 0;
    for (qsizetype i = 0; i + 1 < tail.size(); i += 2)
        most = std::max(most, std::abs(int(qFromLittleEndian<int16_t>(tail.constData() + i))));
    return most;
}

} // namespace

TEST(Player, EndsOnlyWhatItStarted) {
    FakeSound fake;
    Player first;
    std::optional<Player> second(std::in_place);
    ASSERT_NE(first.owner(), second->owner());
    const QString music = QStringLiteral("/sounds/canyon.mid");
    const QString chime = QStringLiteral("/sounds/chime.wav");

    for (Player* p : {&first, &*second}) {
        EXPECT_TRUE(p->playWave(chime));
        EXPECT_TRUE(p->openMidi(music));
        EXPECT_TRUE(p->playMidi());
    }
    fake.calls.clear();

    first.stopMidi();
    first.stopWave();
    EXPECT_FALSE(first.midiPlaying());
    EXPECT_FALSE(first.wavePlaying());
    EXPECT_TRUE(second->midiPlaying());
    EXPECT_TRUE(second->wavePlaying());

    // Letting go of a player closes its own sequence and stops its own WAV, nobody else's.
    const Owner gone = second->owner();
    second.reset();
    EXPECT_EQ(fake.calls, (std::vector<Call>{call("stopMidi", first.owner()), call("stopWave", first.owner()),
                                             call("closeMidi", gone), call("stopWave", gone)}));
    EXPECT_FALSE(fake.midiPlaying(gone));
}

TEST(Player, WhatNeverStartedIsNeverStopped) {
    FakeSound fake;
    fake.filesPlay = false;
    {
        Player player;
        EXPECT_FALSE(player.playWave(QStringLiteral("/missing.wav")));
        EXPECT_FALSE(player.openMidi(QStringLiteral("/missing.mid")));
        EXPECT_FALSE(player.playMidi()); // nothing open: not even asked
        player.stopMidi();
        player.closeMidi();
        player.stopWave();
    }
    EXPECT_EQ(fake.calls.size(), 2u) << "only the failed WAV and the failed open";
    { Player idle; }
    EXPECT_EQ(fake.calls.size(), 2u);
}

TEST(Player, MidiPlayingFollowsTheMusicsEnd) {
    FakeSound fake;
    Player player;
    ASSERT_TRUE(player.openMidi(QStringLiteral("/a.mid")));
    EXPECT_FALSE(player.midiPlaying());
    ASSERT_TRUE(player.playMidi());
    EXPECT_TRUE(player.midiPlaying());
    fake.finish(player.owner());
    EXPECT_FALSE(player.midiPlaying());
}

TEST(Player, FakesNestAndRestore) {
    FakeSound outer;
    {
        FakeSound inner;
        sound().playAlias(QStringLiteral("SystemHand"));
        EXPECT_EQ(inner.calls, (std::vector<Call>{call("playAlias", 0, QStringLiteral("SystemHand"))}));
    }
    sound().playAlias(QStringLiteral(".Default"));
    EXPECT_EQ(outer.calls, (std::vector<Call>{call("playAlias", 0, QStringLiteral(".Default"))}));
}

// Two owners on one system service, each sequence sounding into a file of its own at playing
// speed: stopping or closing one owner's music leaves the other's going.
TEST(SystemSoundMidi, TwoOwnersEndOnlyTheirOwnMusic) {
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("long.mid"));
    ASSERT_TRUE(soundtest::writeFile(music, soundtest::heldNoteMidi(60)));
    SystemSound system({QStringLiteral("file"), dir.filePath(QStringLiteral("out-%1.raw"))});
    const Owner first = newOwner();
    const Owner second = newOwner();
    const QString outFirst = dir.filePath(QStringLiteral("out-%1.raw").arg(first));
    const QString outSecond = dir.filePath(QStringLiteral("out-%1.raw").arg(second));
    constexpr int Recent = 4410; // a tenth of a second
    constexpr int Loud = 300;
    constexpr int Quiet = 30;

    for (Owner owner : {first, second}) {
        ASSERT_TRUE(system.openMidi(owner, music));
        ASSERT_TRUE(system.playMidi(owner));
        EXPECT_TRUE(system.midiPlaying(owner));
    }
    ASSERT_TRUE(waitFor([&] { return tailPeak(outFirst, Recent) > Loud && tailPeak(outSecond, Recent) > Loud; }))
        << "both synthesizers load and play";

    system.stopMidi(first);
    EXPECT_FALSE(system.midiPlaying(first));
    EXPECT_TRUE(system.midiPlaying(second));
    EXPECT_TRUE(waitFor([&] { return tailPeak(outFirst, Recent) < Quiet; })) << "the first falls silent";
    EXPECT_GT(tailPeak(outSecond, Recent), Loud) << "the second plays on";

    system.playMidi(first);
    EXPECT_TRUE(waitFor([&] { return tailPeak(outFirst, Recent) > Loud; })) << "played again";
    system.closeMidi(second);
    EXPECT_FALSE(system.midiPlaying(second));
    EXPECT_FALSE(system.playMidi(second)) << "closed";
    EXPECT_TRUE(system.midiPlaying(first));
    const qint64 size = sizeOf(outFirst);
    EXPECT_TRUE(waitFor([&] { return sizeOf(outFirst) > size && tailPeak(outFirst, Recent) > Loud; }))
        << "the first plays on";
}

TEST(SystemSoundMidi, OnlyMidiFilesOpen) {
    QTemporaryDir dir;
    SystemSound system({QStringLiteral("file"), dir.filePath(QStringLiteral("out.raw"))});
    const QString text = dir.filePath(QStringLiteral("words.mid"));
    ASSERT_TRUE(soundtest::writeFile(text, "Open words.mid type Sequencer alias canyon"));
    // Music followed by nothing up to 64 GB, as a sparse file.
    const QString huge = dir.filePath(QStringLiteral("huge.mid"));
    ASSERT_TRUE(soundtest::writeFile(huge, soundtest::heldNoteMidi(1)));
    ASSERT_TRUE(QFile::resize(huge, qint64(64) << 30));
    const Owner owner = newOwner();
    EXPECT_FALSE(system.openMidi(owner, text));
    EXPECT_FALSE(system.openMidi(owner, huge));
    EXPECT_FALSE(system.openMidi(owner, dir.filePath(QStringLiteral("missing.mid"))));
    EXPECT_FALSE(system.playMidi(owner));
    EXPECT_FALSE(system.midiPlaying(owner));
}

// A MIDI file swapped for a pipe once it has opened: the synthesizer plays the file that was
// there or refuses the pipe, and neither playing, stopping nor closing waits for a writer. (Given
// the file's name, the synthesizer used to open it on its audio thread when the music started,
// and closing waited for that thread.)
TEST(SystemSoundMidi, AFileSwappedForAPipeHoldsNoCaller) {
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("note.mid"));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    const QString out = dir.filePath(QStringLiteral("out.raw"));
    ASSERT_TRUE(soundtest::writeFile(music, soundtest::heldNoteMidi(1)));
    ASSERT_TRUE(soundtest::makePipe(pipe));
    auto system = std::make_shared<SystemSound>(MidiOutput{QStringLiteral("file"), out});
    const Owner owner = newOwner();
    ASSERT_TRUE(system->openMidi(owner, music));
    ASSERT_EQ(std::rename(QFile::encodeName(pipe).constData(), QFile::encodeName(music).constData()), 0);
    const auto ended = soundtest::finishesWithin(soundtest::HangBound, [system, owner, out] {
        system->playMidi(owner);
        // The synthesizer has its output (and starts the music) or has given up; then its audio
        // thread gets a moment to reach the music.
        waitFor([&] { return QFileInfo::exists(out) || !system->midiPlaying(owner); });
        QThread::msleep(200);
        system->stopMidi(owner);
        system->closeMidi(owner);
        return system->settled(soundtest::HangBound);
    });
    if (!ended) waitFor([&] { return soundtest::releaseReader(music); }); // lets the waiting reader go
    ASSERT_TRUE(ended.has_value()) << "a call waited for the pipe";
    EXPECT_TRUE(*ended) << "the sound thread waited for the pipe";
}
