#pragma once
// Each owner's MIDI sequence, brought on a thread of its own to what the owner last asked for:
// closed, open on a file, or playing it from the beginning. Making a sequence loads a SoundFont
// and opens an audio output, which waits as long as the audio server does, so the calls only
// record what is wanted and return; a job under the owner's key does the rest. A thread held up
// thus gathers at most one job per owner, and none for an owner closed before its sequence was
// made.
#include "sound_thread.h"
#include <plat/sound/midi.h>
#include <plat/sound/sound.h>

#include <QString>
#include <memory>

namespace plat::sound {

class MidiOwners {
public:
    explicit MidiOwners(const MidiOutput& output);
    MidiOwners(const MidiOwners&) = delete;
    MidiOwners& operator=(const MidiOwners&) = delete;

    // As the service's openMidi, playMidi, ...
    bool open(Owner owner, const QString& path);
    bool play(Owner owner);
    void stop(Owner owner);
    void close(Owner owner);
    bool playing(Owner owner);

    // The thread that makes, plays and ends the sequences; its end lets the sequences go.
    SoundThread& thread() { return *thread_; }

private:
    struct State;

    // Asks the thread to bring the owner's sequence to what is wanted when `needed`; otherwise
    // takes back the owner's job still waiting.
    void bring(Owner owner, bool needed);

    std::shared_ptr<State> state_;
    std::unique_ptr<SoundThread> thread_;
};

} // namespace plat::sound
