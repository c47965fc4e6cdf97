#pragma once
// The header of a WAV file: what it holds, and whether it is a WAV file that we can play
// (uncompressed PCM of 8 or 16 bits, with a plain 16-byte format chunk).
#include <QString>
#include <cstdint>
#include <plat/sound/export.h>

class QIODevice;

namespace plat::sound {

enum class WaveCheck {
    Good,
    NotRiff,     // not a RIFF file of form WAVE
    Truncated,   // the file ends before its format or data chunk
    Unsupported, // a WAV file of a format that cannot be played (compressed, 24 bits, ...)
};

struct PLAT_SOUND_EXPORT WaveHeader {
    WaveCheck check = WaveCheck::NotRiff;
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
    uint32_t dataBytes = 0; // as the data chunk declares it
};

// Reads the header from the current position of `in` (a file or buffer open for reading), up to
// the data chunk's header; chunks before it are skipped, the samples are not looked at (the device
// may have been read beyond the header). The walk ends at the playable limit: a file with no data
// chunk before it is Unsupported, however many chunks follow.
PLAT_SOUND_EXPORT WaveHeader readWaveHeader(QIODevice& in);

// The header of a regular file; NotRiff when it cannot be read or is a pipe, device or folder (never
// waiting on one).
PLAT_SOUND_EXPORT WaveHeader readWaveHeaderOfFile(const QString& path);

// The header of the regular file open as `fd`, read from where the descriptor stands; it stays open.
PLAT_SOUND_EXPORT WaveHeader readWaveHeaderOfDescriptor(int fd);

} // namespace plat::sound
