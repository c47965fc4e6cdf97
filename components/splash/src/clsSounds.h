#pragma once
// The library's sound player: one WAV and one MIDI sound at a time, both its own. Each window
// makes one while it loads and lets it go while it unloads; letting it go ends what it started.
// Nothing here raises an error.
#include <plat/base/text.h>
#include <plat/sound/player.h>

#include <QString>

namespace Pellora {

class clsSounds {
public:
    // Notes whether the system has a waveform and a MIDI output device; opens neither.
    clsSounds();
    ~clsSounds();
    clsSounds(const clsSounds&) = delete;
    clsSounds& operator=(const clsSounds&) = delete;

    plat::VBool SoundsOnOff() const { return soundsOnOff_; }
    void setSoundsOnOff(plat::VBool value) { soundsOnOff_ = value; }
    plat::VBool MidiAvailable() const { return midiAvailable_; }
    void setMidiAvailable(plat::VBool value) { midiAvailable_ = value; }
    plat::VBool WaveAvailable() const { return waveAvailable_; }
    void setWaveAvailable(plat::VBool value) { waveAvailable_ = value; }

    // Chooses by the last three characters of the path, in any letter case: "mid" plays a MIDI
    // file, "wav" a WAV file, an empty path stops what this player started, anything else does
    // nothing.
    void PlayMeSound(const QString& sPathToSound);
    void SetHelpFile(const QString& strHelpFile);

    // Set when this player started the sound, cleared when it ends it; neither follows the
    // sound's natural end.
    plat::VBool MidiPlaying() const { return midiPlaying_; }
    void setMidiPlaying(plat::VBool value) { midiPlaying_ = value; }
    plat::VBool WavePlaying() const { return wavePlaying_; }
    void setWavePlaying(plat::VBool value) { wavePlaying_ = value; }

    static plat::VBool WaveDevicesPresent();
    static plat::VBool MidiDevicesPresent();

private:
    void PlayMidi(const QString& path);
    void PlayWave(const QString& path);
    void stop();

    // The sounds this object starts belong to this player alone: another window's music, or the
    // host's, never ends because of it.
    plat::sound::Player player_;
    plat::VBool soundsOnOff_ = plat::kFalse;
    plat::VBool midiAvailable_ = plat::kFalse;
    plat::VBool waveAvailable_ = plat::kFalse;
    plat::VBool midiPlaying_ = plat::kFalse;
    plat::VBool wavePlaying_ = plat::kFalse;
};

} // namespace Pellora
