#pragma once
// MIDI through the FluidSynth software synthesizer and a General MIDI SoundFont.
#include <QString>
#include <memory>
#include <plat/sound/export.h>
#include <vector>

namespace plat::sound {

// The installed General MIDI SoundFont (the system's default one first); a null text when none is.
PLAT_SOUND_EXPORT QString generalMidiSoundFont();

// True when `path` is a readable Standard MIDI File: a regular file (a pipe or device in its place
// is refused without waiting on it) that starts as one.
PLAT_SOUND_EXPORT bool isMidiFile(const QString& path);

// Where a sequence's sound goes: a FluidSynth audio driver ("pulseaudio": the audio server;
// "file": raw 16-bit stereo samples written at playing speed to `fileName`, for tests).
struct PLAT_SOUND_EXPORT MidiOutput {
    QString driver = QStringLiteral("pulseaudio");
    QString fileName;
};

// One MIDI file on a synthesizer of its own. The synthesizer, its SoundFont and the audio output
// are made on a thread of the sequence, so making one never waits for them; play() before they
// are ready starts the music once they are.
class PLAT_SOUND_EXPORT MidiSequence {
public:
    MidiSequence(const QString& path, const QString& soundFont, const MidiOutput& output);
    ~MidiSequence();
    MidiSequence(const MidiSequence&) = delete;
    MidiSequence& operator=(const MidiSequence&) = delete;

    void play(); // from the beginning
    void stop();
    // True from play() until stop() or the end of the music; false when the synthesizer or the
    // output could not be made.
    bool playing() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Renders a MIDI file offline, as fast as it goes: interleaved stereo samples at `sampleRate`,
// up to the end of the music or `maxSeconds`. Empty when the file or the SoundFont cannot be read.
PLAT_SOUND_EXPORT std::vector<float> renderMidi(const QString& path, const QString& soundFont, int sampleRate,
                                                int maxSeconds);

} // namespace plat::sound
