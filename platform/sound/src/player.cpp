/*
 * Gives each Player its own owner id and passes its WAV and MIDI calls to the sound service under
 * that id. Two flags record what it started or opened, so the destructor and the stop and close
 * calls reach the service only when there is something to end.
 */
#include <plat/sound/player.h>

namespace plat::sound {

Player::Player() : owner_(newOwner()) {}

Player::~Player() {
    if (midiOpen_) sound().closeMidi(owner_);
    if (waveStarted_) sound().stopWave(owner_);
}

bool Player::playWave(const QString& path) {
    const bool started = sound().playWave(owner_, path);
    waveStarted_ = waveStarted_ || started;
    return started;
}

void Player::stopWave() {
    if (!waveStarted_) return;
    sound().stopWave(owner_);
    waveStarted_ = false;
}

bool Player::wavePlaying() const { return waveStarted_ && sound().wavePlaying(owner_); }

bool Player::openMidi(const QString& path) {
    // A failed open clears the flag, so later MIDI calls skip the service and report nothing
    // playing.
    midiOpen_ = sound().openMidi(owner_, path);
    return midiOpen_;
}

bool Player::playMidi() { return midiOpen_ && sound().playMidi(owner_); }

void Player::stopMidi() {
    if (midiOpen_) sound().stopMidi(owner_);
}

void Player::closeMidi() {
    if (!midiOpen_) return;
    sound().closeMidi(owner_);
    midiOpen_ = false;
}

bool Player::midiPlaying() const { return midiOpen_ && sound().midiPlaying(owner_); }

} // namespace plat::sound
