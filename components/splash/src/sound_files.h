#pragma once
// What the library's windows ask of the file library, and how they start their sounds.
#include "clsSounds.h"

#include <QString>

namespace Pellora {

// The file library's FileExists: a file or folder (or a wildcard match) is there.
bool fileExists(const QString& path);

// What a window does with a named sound when the file library cannot tell whether its file is
// there (the library cannot be reached): skips it, or hands it to the player, which fails
// quietly on a missing file.
enum class UntestedSound { Skip, Play };

// A window's sounds as it loads: the WAV file, then, independently, the MIDI file, each only when
// named and there; both may sound at once. A failure plays nothing and reports nothing.
void playWindowSounds(clsSounds& player, const QString& waveFile, const QString& midiFile,
                      UntestedSound untested = UntestedSound::Skip);

} // namespace Pellora
