#pragma once
// The system's sound service: system sounds and WAV files through libcanberra and the audio
// server, MIDI files through FluidSynth (<plat/sound/midi.h>). soundSeam() answers one of these
// while no fake is installed. Tests may make their own with MIDI written to files: a "%1" in the
// output's file name becomes the owner's number, so each owner's music has a file of its own.
//
// Whatever a sound file or the audio server may wait for happens on threads of the service's
// own: the calls check what they can without waiting (a WAV file's header, a MIDI file's start)
// and return, and the sound starts there. A failed server connection is tried again by a later
// sound, no sooner than ReconnectInterval (by the process's clock, <plat/base/clock.h>) after the
// last try, or at once when a device count finds the server; a device count that finds none
// counts as a failed try.
#include <plat/sound/export.h>
#include <plat/sound/midi.h>
#include <plat/sound/sound.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace plat::sound {

class SoundThread;

class PLAT_SOUND_EXPORT SystemSound : public Sound {
public:
    static constexpr std::chrono::milliseconds ReconnectInterval{5000};

    explicit SystemSound(const MidiOutput& midiOutput = {});
    ~SystemSound() override;
    SystemSound(const SystemSound&) = delete;
    SystemSound& operator=(const SystemSound&) = delete;

    int32_t waveOutDevices() override;
    int32_t midiOutDevices() override;
    bool playAlias(const QString& alias) override;
    bool playWave(Owner owner, const QString& path) override;
    void stopWave(Owner owner) override;
    bool wavePlaying(Owner owner) override;
    bool openMidi(Owner owner, const QString& path) override;
    bool playMidi(Owner owner) override;
    void stopMidi(Owner owner) override;
    void closeMidi(Owner owner) override;
    bool midiPlaying(Owner owner) override;

    // Waits until the sound thread has done what the calls so far asked of it; false when a
    // sound file or the server holds it longer than `patience`. For tests.
    bool settled(std::chrono::milliseconds patience);

private:
    // What the sound thread shares with the callers.
    struct Shared;

    MidiSequence* sequenceOf(Owner owner);
    // Lets a sequence go on the sound thread: ending its synthesizer waits for its audio output.
    void dropSequence(std::unique_ptr<MidiSequence> sequence);

    MidiOutput midiOutput_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<SoundThread> thread_;
    std::mutex mutex_; // guards sequences_
    std::map<Owner, std::unique_ptr<MidiSequence>> sequences_;
};

} // namespace plat::sound
