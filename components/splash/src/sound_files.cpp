/*
 * Asks the file library whether a sound file exists, then hands each named file to the player in
 * its own failure-skipping step.
 */
#include "sound_files.h"

#include <plat/base/skip_on_failure.h>

#include <Tamblin/clsFADA.h>

#include <plat/com/com.h>

namespace Pellora {

bool fileExists(const QString& path) {
    const auto files = plat::com::globalInstance<Tamblin::_clsFADA>(Tamblin::CLSID_clsFADA);
    return plat::isTrue(files->FileExists(path));
}

void playWindowSounds(clsSounds& player, const QString& waveFile, const QString& midiFile, UntestedSound untested) {
    for (const QString* file : {&waveFile, &midiFile})
        plat::skipOnFailure([&] {
            if (file->isEmpty()) return;
            // This value stands when the existence test throws: Play keeps the file and Skip drops
            // it.
            bool there = untested == UntestedSound::Play;
            plat::skipOnFailure([&] { there = fileExists(*file); });
            if (there) player.PlayMeSound(*file);
        });
}

} // namespace Pellora
