/*
 * Turns a key into the escaped text of marker names from its UTF-8 bytes, then adds the prefix and
 * the process id.
 */
#include "markerName.h"

namespace numbrel {

QString escapeKey(const QString& key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString escaped;
    // Example: the key "a b" gives "a_20b", and "é" (UTF-8 C3 A9) gives "_C3_A9".
    for (const char c : key.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
            escaped += QLatin1Char(c);
        } else {
            escaped += QLatin1Char('_');
            escaped += QLatin1Char(kHex[byte >> 4]);
            escaped += QLatin1Char(kHex[byte & 0x0F]);
        }
    }
    return escaped;
}

QString markerPrefix(const QString& key) { return QString::fromLatin1(kMarkerNamePrefix) + escapeKey(key); }

QString markerName(const QString& key, qint64 pid) {
    const QString escaped = escapeKey(key);
    // The limit applies to the escape, not the key: one non-ASCII character can take six
    // characters.
    if (escaped.size() > kMaxEscapedKey) return {};
    return QString::fromLatin1(kMarkerNamePrefix) + escaped + QStringLiteral(".p") + QString::number(pid);
}

} // namespace numbrel
