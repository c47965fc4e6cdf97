#include <plat/sound/wave_header.h>

#include <plat/files/atomic_file.h>

#include <QFile>
#include <QtEndian>
#include <fcntl.h>
#include <unistd.h>

namespace plat::sound {
namespace {

constexpr uint16_t PcmFormat = 1;
constexpr uint32_t PlainFormatChunkBytes = 16;
constexpr uint32_t MaxPlayableBytes = 64u << 20; // the player refuses larger files and chunks

struct ChunkHead {
    QByteArray id;
    uint32_t size = 0;
};

bool readChunkHead(QIODevice& in, ChunkHead& head) {
    const QByteArray bytes = in.read(8);
    if (bytes.size() != 8) return false;
    head.id = bytes.left(4);
    head.size = qFromLittleEndian<uint32_t>(bytes.constData() + 4);
    return true;
}

// Moves past a chunk's body; chunks are padded to an even size.
bool skipChunk(QIODevice& in, uint32_t size) {
    const qint64 to = in.pos() + qint64(size) + (size & 1);
    if (in.isSequential()) return in.skip(to - in.pos()) == to - in.pos();
    return to <= in.size() && in.seek(to);
}

} // namespace

WaveHeader readWaveHeader(QIODevice& in) {
    WaveHeader header;
    const QByteArray riff = in.read(12);
    if (riff.size() < 12) {
        // A file that starts like a WAV file and stops is cut short; anything else is not one.
        if (!riff.isEmpty() && QByteArrayLiteral("RIFF").startsWith(riff.left(4))) header.check = WaveCheck::Truncated;
        return header;
    }
    if (!riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return header;
    const uint32_t riffBytes = qFromLittleEndian<uint32_t>(riff.constData() + 4);

    bool haveFormat = false;
    ChunkHead chunk;
    header.check = WaveCheck::Truncated;
    while (readChunkHead(in, chunk)) {
        if (chunk.id == "fmt ") {
            const QByteArray body = in.read(qMin<uint32_t>(chunk.size, 16));
            if (chunk.size < 16 || body.size() < 16) return header;
            const char* p = body.constData();
            header.formatTag = qFromLittleEndian<uint16_t>(p);
            header.channels = qFromLittleEndian<uint16_t>(p + 2);
            header.sampleRate = qFromLittleEndian<uint32_t>(p + 4);
            header.bitsPerSample = qFromLittleEndian<uint16_t>(p + 14);
            haveFormat = true;
            if (!skipChunk(in, chunk.size - 16)) return header;
            if (header.channels == 0 || header.sampleRate == 0) {
                header.check = WaveCheck::Unsupported;
                return header;
            }
            // The player reads only plain PCM format chunks of 8 or 16 bits.
            if (chunk.size != PlainFormatChunkBytes || header.formatTag != PcmFormat ||
                (header.bitsPerSample != 8 && header.bitsPerSample != 16))
                header.check = WaveCheck::Unsupported;
        } else if (chunk.id == "data") {
            if (!haveFormat) return header;
            header.dataBytes = chunk.size;
            if (header.check != WaveCheck::Truncated) return header;
            if (riffBytes == 0 || riffBytes >= MaxPlayableBytes || chunk.size >= MaxPlayableBytes)
                header.check = WaveCheck::Unsupported;
            else if (chunk.size % (header.bitsPerSample / 8) != 0)
                header.check = WaveCheck::Truncated; // ends inside a sample
            else
                header.check = WaveCheck::Good;
            return header;
        } else if (!skipChunk(in, chunk.size)) {
            return header;
        }
    }
    return header;
}

WaveHeader readWaveHeaderOfFile(const QString& path) {
    // A pipe or device named like a sound would hold the caller (and the sound lock) for ever.
    const int fd = plat::openRegularFile(path, O_RDONLY);
    if (fd < 0) return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return readWaveHeader(file);
}

} // namespace plat::sound
