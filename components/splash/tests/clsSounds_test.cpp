// The library's sound player on the recording sound service: which paths play what, what an
// empty path and the player's end stop, and that a player never ends another's sounds.
#include "clsSounds.h"

#include <plat/sound/fakes.h>

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using Pellora::clsSounds;
using plat::sound::FakeSound;

namespace {

// Flattens the fake's recorded calls into "what text" strings, or just "what" when the text is
// empty. It leaves out the device-count queries, so each expected list names only the calls that
// act on sounds.
QStringList callList(const FakeSound& fake) {
    QStringList list;
    for (const FakeSound::Call& c : fake.calls) {
        if (c.what == QLatin1String("waveOutDevices") || c.what == QLatin1String("midiOutDevices")) continue;
        list << (c.text.isEmpty() ? c.what : c.what + QLatin1Char(' ') + c.text);
    }
    return list;
}

// One row of the table: the fake's device counts, whether its files succeed, the paths handed over
// in turn, and the calls and playing flags expected afterwards.
struct SoundCase {
    const char* what;
    int32_t waveDevices;
    int32_t midiDevices;
    // When false, the rows show that the fake records openMidi or playWave but the player goes no
    // further, and its flag stays False.
    bool filesPlay;
    std::vector<const char*> paths; // handed to PlayMeSound in turn
    QStringList calls;              // what reached the sound service
    bool midiPlaying;
    bool wavePlaying;
};

class SoundsTable : public ::testing::TestWithParam<SoundCase> {};

// The fake is configured before the player is built, so the player's availability checks and sound
// calls land in this fake.
TEST_P(SoundsTable, PlaysAndStopsByTheEndOfThePath) {
    const SoundCase& c = GetParam();
    FakeSound fake;
    fake.waveDevices = c.waveDevices;
    fake.midiDevices = c.midiDevices;
    fake.filesPlay = c.filesPlay;
    clsSounds sounds;
    EXPECT_EQ(sounds.WaveAvailable(), plat::vbool(c.waveDevices > 0));
    // The MIDI count is compared as a 16-bit value: 65536 becomes 0 in int16_t, so that row
    // expects MidiAvailable False and no call at all.
    EXPECT_EQ(sounds.MidiAvailable(), plat::vbool(int16_t(c.midiDevices) > 0));
    // All paths go to the same player in order, so an empty path acts on what the earlier paths
    // started.
    for (const char* path : c.paths) sounds.PlayMeSound(QString::fromUtf8(path));
    EXPECT_EQ(callList(fake), c.calls);
    EXPECT_EQ(sounds.MidiPlaying(), plat::vbool(c.midiPlaying));
    EXPECT_EQ(sounds.WavePlaying(), plat::vbool(c.wavePlaying));
    // Every call was made for this player alone.
    for (const FakeSound::Call& call : fake.calls) {
        if (call.what != QLatin1String("waveOutDevices") && call.what != QLatin1String("midiOutDevices")) {
            // A nonzero owner on every sound call is what lets the two-player test below tell one
            // player's calls from another's.
            EXPECT_NE(call.owner, 0u) << call.what.toStdString();
        }
    }
}

// The rows show that the ending is matched without regard to case and without needing a point. For
// example, "/s/chimewav" plays as WAV, while ".midi", ".wave", ".mp3" and a two-character path
// play nothing. When both sounds are playing, an empty path closes MIDI before it stops the wave,
// whatever order they started in.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundsTable,
    ::testing::Values(
        SoundCase{
            "a MIDI path in capitals plays", 1, 1, true, {"/s/X.MID"}, {"openMidi /s/X.MID", "playMidi"}, true, false},
        SoundCase{
            "a WAV path plays in the background", 1, 1, true, {"/s/chime.Wav"}, {"playWave /s/chime.Wav"}, false, true},
        SoundCase{"any path ending in wav counts, point or not",
                  1,
                  1,
                  true,
                  {"/s/chimewav"},
                  {"playWave /s/chimewav"},
                  false,
                  true},
        SoundCase{".midi plays nothing", 1, 1, true, {"/s/a.midi"}, {}, false, false},
        SoundCase{".mp3 plays nothing", 1, 1, true, {"/s/a.mp3"}, {}, false, false},
        SoundCase{".wave plays nothing", 1, 1, true, {"/s/a.wave"}, {}, false, false},
        SoundCase{"two characters play nothing", 1, 1, true, {"ab"}, {}, false, false},
        SoundCase{"an empty path with nothing playing makes no call", 1, 1, true, {""}, {}, false, false},
        SoundCase{"an empty path after MIDI closes it",
                  1,
                  1,
                  true,
                  {"/s/a.mid", ""},
                  {"openMidi /s/a.mid", "playMidi", "closeMidi"},
                  false,
                  false},
        SoundCase{"an empty path after a WAV stops it and plays nothing else",
                  1,
                  1,
                  true,
                  {"/s/a.wav", ""},
                  {"playWave /s/a.wav", "stopWave"},
                  false,
                  false},
        SoundCase{"an empty path after both ends both",
                  1,
                  1,
                  true,
                  {"/s/a.wav", "/s/b.mid", ""},
                  {"playWave /s/a.wav", "openMidi /s/b.mid", "playMidi", "closeMidi", "stopWave"},
                  false,
                  false},
        SoundCase{"WAV and MIDI play at once",
                  1,
                  1,
                  true,
                  {"/s/a.wav", "/s/b.mid"},
                  {"playWave /s/a.wav", "openMidi /s/b.mid", "playMidi"},
                  true,
                  true},
        SoundCase{"MIDI twice closes and reopens",
                  1,
                  1,
                  true,
                  {"/s/a.mid", "/s/a.mid"},
                  {"openMidi /s/a.mid", "playMidi", "closeMidi", "openMidi /s/a.mid", "playMidi"},
                  true,
                  false},
        SoundCase{"blanks and quotes in the path go as they are",
                  1,
                  1,
                  true,
                  {"/s/my \"best\" song.mid"},
                  {"openMidi /s/my \"best\" song.mid", "playMidi"},
                  true,
                  false},
        SoundCase{"no MIDI device: no call", 1, 0, true, {"/s/a.mid"}, {}, false, false},
        SoundCase{"a MIDI count that is 0 in 16 bits is no device", 1, 65536, true, {"/s/a.mid"}, {}, false, false},
        SoundCase{"no wave device: no call", 0, 1, true, {"/s/a.wav"}, {}, false, false},
        SoundCase{"a MIDI file that fails leaves MidiPlaying False",
                  1,
                  1,
                  false,
                  {"/s/a.mid"},
                  {"openMidi /s/a.mid"},
                  false,
                  false},
        SoundCase{"a WAV file that fails leaves WavePlaying False",
                  1,
                  1,
                  false,
                  {"/s/a.wav"},
                  {"playWave /s/a.wav"},
                  false,
                  false}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return "case" + std::to_string(info.index); });

// Each player lives in a std::optional, so reset() runs its end at a chosen moment. The log is
// cleared just before that moment, so only the calls the end makes are compared.
TEST(Sounds, TheEndStopsWhatThePlayerStartedAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<const char*> paths;
        QStringList atEnd;
    } cases[] = {
        {"nothing started", {}, {}},
        {"MIDI started", {"/s/a.mid"}, {"closeMidi"}},
        {"WAV started", {"/s/a.wav"}, {"stopWave"}},
        {"both started", {"/s/a.wav", "/s/a.mid"}, {"closeMidi", "stopWave"}},
        {"both stopped already", {"/s/a.wav", "/s/a.mid", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSound fake;
        std::optional<clsSounds> sounds(std::in_place);
        for (const char* path : c.paths) sounds->PlayMeSound(QString::fromUtf8(path));
        // Drops the playing calls so that atEnd holds nothing but the calls made by the player's
        // end.
        fake.calls.clear();
        sounds.reset();
        EXPECT_EQ(callList(fake), c.atEnd);
    }
}

// Two players share one fake; the owner tags on their openMidi calls identify each one.
TEST(Sounds, ReleasingOnePlayerSparesAnother) {
    FakeSound fake;
    std::optional<clsSounds> a(std::in_place);
    clsSounds b;
    a->PlayMeSound(QStringLiteral("/s/a.mid"));
    a->PlayMeSound(QStringLiteral("/s/a.wav"));
    b.PlayMeSound(QStringLiteral("/s/b.mid"));
    b.PlayMeSound(QStringLiteral("/s/b.wav"));
    // A played first, so the first openMidi is A's and the second is B's.
    const plat::sound::Owner ownerA = fake.callsOf(QStringLiteral("openMidi"))[0].owner;
    const plat::sound::Owner ownerB = fake.callsOf(QStringLiteral("openMidi"))[1].owner;
    ASSERT_NE(ownerA, ownerB);

    // A's music starting again, and A's end, leave B's sounds playing.
    a->PlayMeSound(QStringLiteral("/s/a.mid"));
    // A's end; together with the replay just above, this is where A issues closeMidi and stopWave.
    a.reset();
    // Every close and stop in the whole log, including the one from A's replay of its MIDI, must
    // carry A's owner tag.
    for (const FakeSound::Call& c : fake.calls) {
        if (c.what == QLatin1String("closeMidi") || c.what == QLatin1String("stopWave")) {
            EXPECT_EQ(c.owner, ownerA) << c.what.toStdString();
        }
    }
    EXPECT_TRUE(fake.midiPlaying(ownerB));
    EXPECT_TRUE(fake.wavePlaying(ownerB));
    EXPECT_FALSE(fake.midiPlaying(ownerA));
    EXPECT_FALSE(fake.wavePlaying(ownerA));
    // B's own flag still reports its MIDI as playing after A is gone.
    EXPECT_TRUE(plat::isTrue(b.MidiPlaying()));
}

// The flags say what the player started, not whether the sound still sounds.
TEST(Sounds, FlagsDoNotFollowTheNaturalEnd) {
    // A player whose MIDI has finished on the fake's side still reports it as playing and still
    // closes it when an empty path is played.
    FakeSound fake;
    clsSounds sounds;
    sounds.PlayMeSound(QStringLiteral("/s/a.mid"));
    // The last recorded call is the playMidi just made, so its owner is this player.
    fake.finish(fake.calls.back().owner);
    EXPECT_TRUE(plat::isTrue(sounds.MidiPlaying()));
    fake.calls.clear();
    sounds.PlayMeSound(QString());
    // Because the flag stayed True, the empty path still issues closeMidi for music that had
    // already ended.
    EXPECT_EQ(callList(fake), QStringList{QStringLiteral("closeMidi")});
}

} // namespace
