#include <plat/sound/wave_header.h>

#include <plat/files/atomic_file.h>

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plat::sound {
namespace {

constexpr uint16_t PcmFormat = 1;
constexpr uint32_t PlainFormatChunkBytes = 16;
constexpr uint32_t MaxPlayableBytes = 64u << 20; // the player refuses larger files and chunks

// How much of the file one read brings in: a run of small chunks costs no call per chunk.
constexpr qsizetype ReadBlockBytes = 64 * 1024;

struct ChunkHead {
    char id[4] = {};
    uint32_t size = 0;

    bool is(const char (&name)[5]) const { return std::memcmp(id, name, 4) == 0; }
};

// Reads a device forward in blocks and keeps count of where it is. A file's size is asked once,
// and a skip within the block in hand moves no file position.
class ChunkWalk {
public:
    explicit ChunkWalk(QIODevice& in) : in_(in), end_(in.isSequential() ? -1 : in.size() - in.pos()) {}

    // Bytes read or skipped since the walk began.
    qint64 offset() const { return offset_; }

    QByteArray read(qsizetype bytes) {
        while (inHand() < bytes && fill()) {}
        const QByteArray taken = block_.mid(used_, qMin(bytes, inHand()));
        used_ += taken.size();
        offset_ += taken.size();
        return taken;
    }

    bool readHead(ChunkHead& head) {
        while (inHand() < 8 && fill()) {}
        if (inHand() < 8) return false;
        const char* at = block_.constData() + used_;
        std::memcpy(head.id, at, 4);
        head.size = qFromLittleEndian<uint32_t>(at + 4);
        used_ += 8;
        offset_ += 8;
        return true;
    }

    // Moves past a chunk's body; chunks are padded to an even size.
    bool skipChunk(uint32_t size) { return skip(qint64(size) + (size & 1)); }

private:
    qsizetype inHand() const { return block_.size() - used_; }

    bool fill() {
        if (used_ > 0) {
            block_.remove(0, used_);
            used_ = 0;
        }
        const QByteArray more = in_.read(ReadBlockBytes);
        block_ += more;
        return !more.isEmpty();
    }

    bool skip(qint64 bytes) {
        if (bytes <= inHand()) {
            used_ += bytes;
            offset_ += bytes;
            return true;
        }
        const qint64 beyond = bytes - inHand();
        block_.clear();
        used_ = 0;
        if (end_ < 0) {
            if (in_.skip(beyond) != beyond) return false;
        } else if (offset_ + bytes > end_ || !in_.seek(in_.pos() + beyond)) {
            return false;
        }
        offset_ += bytes;
        return true;
    }

    QIODevice& in_;
    const qint64 end_; // bytes from the walk's start to the end of the file; -1 for a stream
    QByteArray block_;
    qsizetype used_ = 0;
    qint64 offset_ = 0;
};

} // namespace

WaveHeader readWaveHeader(QIODevice& in) {
    WaveHeader header;
    ChunkWalk walk(in);
    const QByteArray riff = walk.read(12);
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
    while (walk.readHead(chunk)) {
        if (chunk.is("fmt ")) {
            const QByteArray body = walk.read(qMin<uint32_t>(chunk.size, 16));
            if (chunk.size < 16 || body.size() < 16) return header;
            const char* p = body.constData();
            header.formatTag = qFromLittleEndian<uint16_t>(p);
            header.channels = qFromLittleEndian<uint16_t>(p + 2);
            header.sampleRate = qFromLittleEndian<uint32_t>(p + 4);
            header.bitsPerSample = qFromLittleEndian<uint16_t>(p + 14);
            haveFormat = true;
            if (!walk.skipChunk(chunk.size - 16)) return header;
            if (header.channels == 0 || header.sampleRate == 0) {
                header.check = WaveCheck::Unsupported;
                return header;
            }
            // The player reads only plain PCM format chunks of 8 or 16 bits.
            if (chunk.size != PlainFormatChunkBytes || header.formatTag != PcmFormat ||
                (header.bitsPerSample != 8 && header.bitsPerSample != 16))
                header.check = WaveCheck::Unsupported;
        } else if (chunk.is("data")) {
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
        } else if (!walk.skipChunk(chunk.size)) {
            return header;
        }
        // Whatever comes after the playable limit cannot be played: the walk ends there, however
        // many chunks the rest of the file holds.
        if (walk.offset() >= MaxPlayableBytes) {
            header.check = WaveCheck::Unsupported;
            return header;
        }
    }
    return header;
}

WaveHeader readWaveHeaderOfFile(const QString& path) {
    // A pipe or device named like a sound would hold the caller for ever.
    const int fd = plat::openRegularFile(path, O_RDONLY);
    if (fd < 0) return {};
    const WaveHeader header = readWaveHeaderOfDescriptor(fd);
    ::close(fd);
    return header;
}

WaveHeader readWaveHeaderOfDescriptor(int fd) {
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return {};
    return readWaveHeader(file);
}

} // namespace plat::sound
