#pragma once
// MIDI through the FluidSynth software synthesizer and a General MIDI SoundFont.
#include <QByteArray>
#include <QString>
#include <memory>
#include <plat/sound/export.h>
#include <vector>

namespace plat::sound {

// The installed General MIDI SoundFont (the system's default one first); a null text when none is.
PLAT_SOUND_EXPORT QString generalMidiSoundFont();

// The largest MIDI file that plays: the music is read whole into memory to play. The music of a
// Standard MIDI File runs to kilobytes, rarely to a megabyte or two; a larger file is refused
// unread, as any file that cannot be played.
inline constexpr qint64 MaxMidiFileBytes = qint64(16) << 20;

// True when `path` is a Standard MIDI File that can be played: a regular file (a pipe or device in
// its place is refused without waiting on it) that starts as one and is no larger than
// MaxMidiFileBytes.
PLAT_SOUND_EXPORT bool isMidiFile(const QString& path);

// The same for the regular file open as `fd`; the descriptor does not move.
PLAT_SOUND_EXPORT bool isMidiDescriptor(int fd);

// The Standard MIDI File open as `fd`, read whole from where the descriptor stands; empty when it
// cannot be read or is no MIDI file that can be played. Nothing past MaxMidiFileBytes is read.
PLAT_SOUND_EXPORT QByteArray readMidiDescriptor(int fd);

// Where a sequence's sound goes: a FluidSynth audio driver ("pulseaudio": the audio server;
// "file": raw 16-bit stereo samples written at playing speed to `fileName`, for tests).
struct PLAT_SOUND_EXPORT MidiOutput {
    QString driver = QStringLiteral("pulseaudio");
    QString fileName;
};

// A piece of music on a synthesizer of its own. Making one loads the SoundFont and opens the
// audio output, which waits as long as the audio server does: the sound service makes and ends
// them on a thread of its own. Its calls may come from any thread.
class PLAT_SOUND_EXPORT MidiSequence {
public:
    // Null when the synthesizer, the SoundFont, the music or the output cannot be had.
    static std::unique_ptr<MidiSequence> load(const QByteArray& music, const QString& soundFont,
                                              const MidiOutput& output);
    // Ends the audio output first, which waits for its audio thread.
    ~MidiSequence();
    MidiSequence(const MidiSequence&) = delete;
    MidiSequence& operator=(const MidiSequence&) = delete;

    void play(); // from the beginning
    void stop();
    // True from play() until stop() or the end of the music.
    bool playing() const;

private:
    struct Impl;
    explicit MidiSequence(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Renders a MIDI file offline, as fast as it goes: interleaved stereo samples at `sampleRate`,
// up to the end of the music or `maxSeconds`. Empty when the file or the SoundFont cannot be read.
PLAT_SOUND_EXPORT std::vector<float> renderMidi(const QString& path, const QString& soundFont, int sampleRate,
                                                int maxSeconds);

} // namespace plat::sound
