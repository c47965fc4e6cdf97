#include "clsSounds.h"

#include "help_file.h"

#include <plat/sound/sound.h>

namespace Pellora {

namespace {
// What the extension test reads: the last three characters, in any letter case.
constexpr qsizetype KeyLength = 3;
const QString MidiKey = QStringLiteral("mid");
const QString WaveKey = QStringLiteral("wav");
} // namespace

clsSounds::clsSounds() {
    waveAvailable_ = WaveDevicesPresent();
    midiAvailable_ = MidiDevicesPresent();
}

clsSounds::~clsSounds() {
    if (plat::isTrue(midiPlaying_)) player_.closeMidi();
    if (plat::isTrue(wavePlaying_)) player_.stopWave();
    // The player itself closes a sequence that opened but never played.
}

plat::VBool clsSounds::WaveDevicesPresent() { return plat::vbool(plat::sound::sound().waveOutDevices() >= 1); }

plat::VBool clsSounds::MidiDevicesPresent() {
    // The count is taken as a 16-bit signed number.
    return plat::vbool(int16_t(plat::sound::sound().midiOutDevices()) >= 1);
}

void clsSounds::PlayMeSound(const QString& sPathToSound) {
    const QString key = sPathToSound.right(KeyLength).toLower();
    if (key == MidiKey)
        PlayMidi(sPathToSound);
    else if (key == WaveKey)
        PlayWave(sPathToSound);
    else if (key.isEmpty())
        stop();
}

void clsSounds::SetHelpFile(const QString& strHelpFile) { setHelpFile(strHelpFile); }

void clsSounds::stop() {
    if (plat::isTrue(midiPlaying_)) {
        player_.closeMidi();
        midiPlaying_ = plat::kFalse;
    }
    if (plat::isTrue(wavePlaying_)) {
        // Only ends the sound; nothing, not even the system's default sound, plays instead.
        player_.stopWave();
        wavePlaying_ = plat::kFalse;
    }
}

void clsSounds::PlayMidi(const QString& path) {
    if (!plat::isTrue(midiAvailable_)) return;
    // Playing again starts the music from the beginning. The path goes as it is, blanks and
    // quotes included: it is never pasted into a command.
    player_.closeMidi();
    player_.openMidi(path);
    if (player_.playMidi()) midiPlaying_ = plat::kTrue;
}

void clsSounds::PlayWave(const QString& path) {
    if (!plat::isTrue(waveAvailable_)) return;
    if (player_.playWave(path)) wavePlaying_ = plat::kTrue;
}

} // namespace Pellora
