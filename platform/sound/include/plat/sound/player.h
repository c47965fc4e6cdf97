#pragma once
// A sound player for one owner (a window, a component object): what it starts belongs to it, and
// it ends only that, at the latest when it is destroyed. Used from the thread that made it.
#include <plat/sound/export.h>
#include <plat/sound/sound.h>

namespace plat::sound {

class PLAT_SOUND_EXPORT Player {
public:
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Owner owner() const { return owner_; }

    // Plays a WAV file in the background, ending this player's earlier WAV.
    bool playWave(const QString& path);
    void stopWave();
    bool wavePlaying() const;

    // Opens a MIDI file (closing this player's earlier one) and plays it from the beginning.
    bool openMidi(const QString& path);
    bool playMidi();
    void stopMidi();
    void closeMidi();
    bool midiPlaying() const;

private:
    Owner owner_;
    bool waveStarted_ = false;
    bool midiOpen_ = false;
};

} // namespace plat::sound
