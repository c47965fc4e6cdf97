#pragma once
// The system's sound service: system sounds and WAV files through libcanberra and the audio
// server, MIDI files through FluidSynth (<plat/sound/midi.h>). soundSeam() answers one of these
// while no fake is installed. Tests may make their own with MIDI written to files: a "%1" in the
// output's file name becomes the owner's number, so each owner's music has a file of its own.
#include <plat/sound/export.h>
#include <plat/sound/midi.h>
#include <plat/sound/sound.h>

#include <map>
#include <memory>
#include <mutex>

struct ca_context;

namespace plat::sound {

class PLAT_SOUND_EXPORT SystemSound : public Sound {
public:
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

private:
    // The connection to the audio server, made on first use; null when it cannot be. A failed
    // connection is tried again only after a device count finds the server.
    ca_context* canberra();
    MidiSequence* sequenceOf(Owner owner);

    MidiOutput midiOutput_;
    std::mutex mutex_;
    ca_context* canberra_ = nullptr;
    bool canberraTried_ = false;
    std::map<Owner, std::unique_ptr<MidiSequence>> sequences_;
};

} // namespace plat::sound
