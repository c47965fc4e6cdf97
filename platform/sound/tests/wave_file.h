#pragma once
// WAV files made for tests, chunk by chunk.
#include <QByteArray>
#include <QtEndian>

namespace soundtest {

inline QByteArray le16(uint16_t v) {
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray le32(uint32_t v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray c = QByteArray(id, 4) + le32(body.size()) + body;
    if (body.size() & 1) c += '\0';
    return c;
}
inline QByteArray fmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    const uint16_t align = channels * bits / 8;
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}
inline QByteArray riff(const QByteArray& chunks, const char* form = "WAVE") {
    return "RIFF" + le32(4 + chunks.size()) + QByteArray(form, 4) + chunks;
}

inline QByteArray goodWave() {
    return riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("data", QByteArray(400, '\x10')));
}

// Silence at 8000 8-bit mono samples a second, long enough to be still playing when a test looks.
inline QByteArray silentWave(int seconds) {
    return riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("data", QByteArray(8000 * seconds, '\x80')));
}

// The start of a WAV file whose format chunk is followed by nothing but zero bytes: each eight of
// them read as an empty chunk. Grown to its full size as a sparse file, it costs no disk.
inline QByteArray emptyChunksWaveStart() {
    return "RIFF" + le32(0xFFFFFFF0u) + "WAVE" + chunk("fmt ", fmtBody(1, 1, 8000, 8));
}

} // namespace soundtest
