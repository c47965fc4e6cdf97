#include <updateinfo/version_number.h>

#include <plat/base/error.h>
#include <plat/base/variant.h>

#include <limits>

namespace updateinfo {

std::optional<int32_t> packVersion(int major, int minor, int revision) {
    if (major < 0 || minor < 0 || minor > 9999 || revision < 0 || revision > 9999) return std::nullopt;
    const int64_t packed = int64_t(major) * 100000000 + int64_t(minor) * 10000 + revision;
    if (packed > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(packed);
}

double versionTextToNumber(const QString& text) {
    try {
        return plat::Variant(text).toDouble();
    } catch (const plat::AutoError&) {
        return 0;
    }
}

int32_t versionTextToLong(const QString& text) {
    try {
        return plat::Variant(text).toLong();
    } catch (const plat::AutoError&) {
        return 0;
    }
}

std::optional<VersionParts> splitVersionText(const QString& text) {
    const qsizetype length = text.size();
    const qsizetype majorDigits = (length >= 9 && length <= 12) ? length - 8 : 1;
    try {
        VersionParts parts;
        parts.major = plat::Variant(text.left(majorDigits)).toInteger();
        parts.minor = plat::Variant(text.mid(majorDigits, 4)).toInteger();
        parts.revision = plat::Variant(text.right(4)).toInteger();
        return parts;
    } catch (const plat::AutoError&) {
        return std::nullopt;
    }
}

} // namespace updateinfo
