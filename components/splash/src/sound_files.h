#pragma once
// What the library's windows ask of the file library, and how they start their sounds.
#include "clsSounds.h"

#include <QString>

namespace Pellora {

// The file library's FileExists: a file or folder (or a wildcard match) is there.
bool fileExists(const QString& path);

// A window's sounds as it loads: the WAV file, then, independently, the MIDI file, each only when
// named and there; both may sound at once. A failure plays nothing and reports nothing.
void playWindowSounds(clsSounds& player, const QString& waveFile, const QString& midiFile);

} // namespace Pellora
