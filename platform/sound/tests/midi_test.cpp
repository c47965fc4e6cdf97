/*
 * Tests the MIDI renderer and its file check against the installed General MIDI SoundFont. A held
 * note renders audibly and ends by itself, and rendering stops at its time limit. Text, missing
 * files and a missing SoundFont render nothing, and files are recognised by their content and size
 * rather than their name. Each test writes its files into the fixture's temporary folder.
 */
#include <plat/sound/midi.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "midi_file.h"

using namespace plat::sound;

namespace {

// The tests count two samples for each frame at this rate, so one second of output is 2 * Rate =
// 44100 samples.
constexpr int Rate = 22050;

// Returns the largest absolute sample in [from, to), with `to` clamped to the vector's end; an
// empty range gives 0.
float peak(const std::vector<float>& samples, size_t from, size_t to) {
    float most = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) most = std::max(most, std::fabs(samples[i]));
    return most;
}

class Midi : public ::testing::Test {
protected:
    // An ASSERT failing in SetUp skips the test body, so no test renders without a SoundFont.
    void SetUp() override {
        soundFont_ = generalMidiSoundFont();
        ASSERT_FALSE(soundFont_.isEmpty()) << "a General MIDI SoundFont is installed (timgm6mb-soundfont)";
    }
    // A failed write is reported, but the path is still returned so the test goes on.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(soundtest::writeFile(path, bytes));
        return path;
    }

    QTemporaryDir dir_;
    QString soundFont_;
};

} // namespace

TEST_F(Midi, TheRealSynthRendersANoteThatIsNotSilent) {
    const QString path = file(QStringLiteral("note.mid"), soundtest::heldNoteMidi(1));
    const std::vector<float> samples = renderMidi(path, soundFont_, Rate, 10);
    // One second of note, then the release: the music ends by itself, well before the limit.
    ASSERT_GE(samples.size(), size_t(2 * Rate));
    EXPECT_LT(samples.size(), size_t(2 * Rate * 10));
    EXPECT_GT(peak(samples, 0, 2 * Rate / 2), 0.01f) << "the note sounds in its first half second";
}

TEST_F(Midi, RenderStopsAtTheLimit) {
    const QString path = file(QStringLiteral("long.mid"), soundtest::heldNoteMidi(60));
    const std::vector<float> samples = renderMidi(path, soundFont_, Rate, 2);
    // The tolerance is 1024 samples, that is 512 frames either side of the two-second limit.
    EXPECT_NEAR(double(samples.size()), 2.0 * Rate * 2, 2.0 * 512);
}

TEST_F(Midi, WhatIsNotAMidiFileRendersNothing) {
    EXPECT_TRUE(renderMidi(file(QStringLiteral("words.mid"), "not music"), soundFont_, Rate, 2).empty());
    EXPECT_TRUE(renderMidi(dir_.filePath(QStringLiteral("missing.mid")), soundFont_, Rate, 2).empty());
    const QString good = file(QStringLiteral("note.mid"), soundtest::heldNoteMidi(1));
    EXPECT_TRUE(renderMidi(good, dir_.filePath(QStringLiteral("missing.sf2")), Rate, 2).empty());
}

TEST_F(Midi, RecognisesMidiFiles) {
    EXPECT_TRUE(isMidiFile(file(QStringLiteral("a.mid"), soundtest::heldNoteMidi(1))));
    EXPECT_TRUE(isMidiFile(file(QStringLiteral("no extension"), soundtest::heldNoteMidi(1))));
    EXPECT_FALSE(isMidiFile(file(QStringLiteral("b.mid"), "RIFF....WAVE")));
    EXPECT_FALSE(isMidiFile(file(QStringLiteral("empty.mid"), QByteArray())));
    EXPECT_FALSE(isMidiFile(dir_.filePath(QStringLiteral("missing.mid"))));
    // A directory is refused like a missing file.
    EXPECT_FALSE(isMidiFile(dir_.path()));
}

// A file that starts as MIDI and is larger than any real one is refused unread, however large:
// sparse files, which cost no disk.
TEST_F(Midi, AFileAboveTheLimitIsRefused) {
    // QFile::resize pads with zeros and keeps the MIDI header, so only the size differs. 64 GB is
    // 64 << 30 bytes.
    const struct {
        const char* what;
        qint64 size;
        bool plays;
    } cases[] = {
        {"at the limit", MaxMidiFileBytes, true},
        {"a byte above it", MaxMidiFileBytes + 1, false},
        {"64 GB", qint64(64) << 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(QStringLiteral("big.mid"), soundtest::heldNoteMidi(1));
        ASSERT_TRUE(QFile::resize(path, c.size));
        EXPECT_EQ(isMidiFile(path), c.plays);
        // Only the refused sizes are rendered, since rendering a file at the limit would read all
        // of it.
        if (!c.plays) {
            EXPECT_TRUE(renderMidi(path, soundFont_, Rate, 1).empty());
        }
    }
}
