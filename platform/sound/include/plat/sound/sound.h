#pragma once
// The sound service: system sounds by alias, WAV files and MIDI sequences, and the output device
// counts. Every WAV and MIDI sound belongs to an owner (see <plat/sound/player.h>), and only that
// owner's calls end it, so one window never stops another's music.
#include <plat/base/seam.h>
#include <plat/sound/export.h>

#include <QString>
#include <cstdint>

namespace plat::sound {

// Who started a sound. 0 is no owner: system sounds, which nobody stops.
using Owner = uint32_t;

// A fresh owner, never handed out before in this process.
PLAT_SOUND_EXPORT Owner newOwner();

class PLAT_SOUND_EXPORT Sound {
public:
    virtual ~Sound() = default;

    // Output devices that can play: the audio server's sinks for waveform sound, and the MIDI
    // synthesizer, which plays through them when a General MIDI SoundFont is installed. Both are
    // 0 when no audio server answers. They answer at once, from what the service knows: a count
    // may be a few seconds old, and before the first one is known the answer is hopeful (1)
    // unless the server is known to be out of reach.
    virtual int32_t waveOutDevices() = 0;
    virtual int32_t midiOutDevices() = 0;

    // Plays a system sound alias (see <plat/sound/aliases.h>) in the background, ending the system
    // sound still playing. False when the alias names no sound or it cannot play (the audio server
    // is known to be out of reach); nothing else plays in its place. Returns at once: the sound's
    // file and the server are reached off the calling thread.
    virtual bool playAlias(const QString& alias) = 0;

    // Plays a WAV file in the background, ending the owner's earlier WAV. False when the file is
    // not a WAV file that can be played (see <plat/sound/wave_header.h>) or no device takes it (the
    // audio server is known to be out of reach). The header is read before the call returns;
    // the rest happens off the calling thread. wavePlaying is true from a successful play until the
    // owner stops it or the sound ends or fails.
    virtual bool playWave(Owner owner, const QString& path) = 0;
    virtual void stopWave(Owner owner) = 0;
    virtual bool wavePlaying(Owner owner) = 0;

    // The owner's MIDI sequence: open a Standard MIDI File (closing the owner's earlier one),
    // play it from the beginning, stop it, close it. Play returns at once; the music starts as
    // soon as the synthesizer has loaded, off the calling thread. midiPlaying is true from a
    // successful play until the owner stops or closes it or the music ends.
    virtual bool openMidi(Owner owner, const QString& path) = 0;
    virtual bool playMidi(Owner owner) = 0;
    virtual void stopMidi(Owner owner) = 0;
    virtual void closeMidi(Owner owner) = 0;
    virtual bool midiPlaying(Owner owner) = 0;
};

// The service in force for the process: the system's, unless a fake is installed.
PLAT_SOUND_EXPORT Seam<Sound>& soundSeam();
inline Sound& sound() { return soundSeam().get(); }

} // namespace plat::sound
