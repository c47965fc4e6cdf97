#include "modSect.h"

#include <plat/base/text.h>
#include <plat/profile/profile.h>

namespace {
// The buffer the value is read into, and the size the read is told (one less).
constexpr int kBufferChars = 256;
constexpr uint32_t kReadSize = 255;
} // namespace

void WriteIni(const QString& section, const QString& key, const QString& value, const QString& file) {
    try {
        plat::writePrivateProfileString(section, key, value, file);
    } catch (...) {}
}

plat::Variant ReadIni(const QString& section, const QString& key, const QString& defaultValue, const QString& file) {
    QString buffer;
    try {
        plat::getPrivateProfileString(section, key, defaultValue, buffer, kReadSize, file);
    } catch (...) {
        buffer.clear();
    }
    // What the read left in a buffer of NULs: the text up to the first NUL is the value.
    buffer.resize(kBufferChars, QChar(0));
    return plat::Variant(TrimNul(buffer));
}

QString TrimNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    const QString result = nul >= 0 ? text.left(nul) : plat::trim(text);
    return result.isNull() ? plat::emptyText() : result;
}

QString FavoriteKey(int number) {
    return kKeyFavoritePrefix + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}
