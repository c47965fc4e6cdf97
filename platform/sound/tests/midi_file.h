#pragma once
// Standard MIDI Files made for tests: one organ note, which does not fade, held for a given time.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace soundtest {

inline QByteArray variableLength(uint32_t value) {
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7) bytes.prepend(char(0x80 | (value & 0x7F)));
    return bytes;
}

// Format 0, 96 ticks per quarter note at the default 120 beats a minute: 192 ticks a second.
inline QByteArray heldNoteMidi(int seconds) {
    QByteArray track;
    track += variableLength(0) + QByteArray("\xC0\x13", 2);     // church organ
    track += variableLength(0) + QByteArray("\x90\x3C\x64", 3); // middle C on, loud
    track += variableLength(192u * seconds) + QByteArray("\x80\x3C\x00", 3);
    track += variableLength(0) + QByteArray("\xFF\x2F\x00", 3); // end of track
    QByteArray file("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
    QByteArray size(4, 0);
    qToBigEndian<uint32_t>(track.size(), size.data());
    return file + "MTrk" + size + track;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace soundtest
