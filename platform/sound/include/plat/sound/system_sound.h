#pragma once
// The system's sound service: system sounds and WAV files through libcanberra and the audio
// server, MIDI files through FluidSynth (<plat/sound/midi.h>). soundSeam() answers one of these
// while no fake is installed. Tests may make their own with MIDI written to files: a "%1" in the
// output's file name becomes the owner's number, so each owner's music has a file of its own.
//
// Whatever a sound file or the audio server may wait for happens on threads of the service's
// own, one for system sounds and WAV files, one for MIDI: the calls check what they can without
// waiting (a WAV file's header, a MIDI file's start), record what the owner wants and return, and
// the sound starts there. A thread held up gathers at most one job for each owner that still has
// a sound, one for the system sounds and one for the device count. Ending the service waits for
// its threads at most SoundThread's EndPatience (2 s); a thread still held then is left to finish
// alone, and lets go of what it made (the connection, the synthesizers) when it does.
//
// The device counts answer the last count, made on the sound thread, and ask for a fresh one when
// that is older than ReconnectInterval; before the first count is known they answer 1, unless a
// sound has found the server out of reach.
//
// A failed server connection is tried again by a later sound, no sooner than ReconnectInterval
// (by the process's clock, <plat/base/clock.h>) after the last try, or at once when a device count
// finds the server; a device count that finds none counts as a failed try. A connection that the
// server drops (it ended, restarted or was killed) is made again by the sound that finds it gone,
// at once, and when the server is not back yet, by a later sound as after a failed try.
#include <plat/sound/export.h>
#include <plat/sound/midi.h>
#include <plat/sound/sound.h>

#include <chrono>
#include <cstddef>
#include <memory>

namespace plat::sound {

class MidiOwners;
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

    // Waits until the sound threads have done what the calls so far asked of them; false when a
    // sound file or the server holds them longer than `patience`. For tests.
    bool settled(std::chrono::milliseconds patience);
    // The jobs waiting on the sound threads. For tests.
    size_t waitingJobs();

private:
    // What the sound thread shares with the callers.
    struct Shared;

    // Asks the sound thread to bring the owner's WAV to what is wanted when `needed`; otherwise
    // takes back the owner's job still waiting.
    void bringWave(Owner owner, bool needed);

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<SoundThread> thread_;
    std::unique_ptr<MidiOwners> midi_;
};

} // namespace plat::sound
