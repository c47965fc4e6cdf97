#include "sound_files.h"

#include "skip_step.h"

#include <Tamblin/clsFADA.h>

#include <plat/com/com.h>

namespace Pellora {

bool fileExists(const QString& path) {
    const auto files = plat::com::globalInstance<Tamblin::_clsFADA>(Tamblin::CLSID_clsFADA);
    return plat::isTrue(files->FileExists(path));
}

void playWindowSounds(clsSounds& player, const QString& waveFile, const QString& midiFile) {
    for (const QString* file : {&waveFile, &midiFile})
        skipOnFailure([&] {
            if (!file->isEmpty() && fileExists(*file)) player.PlayMeSound(*file);
        });
}

} // namespace Pellora
