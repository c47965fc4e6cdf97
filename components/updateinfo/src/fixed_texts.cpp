/*
 * Defines the fixed scramble key, creator marker and pass text that every writer and reader of the
 * record files must share.
 */
#include <updateinfo/fixed_texts.h>

#include <plat/base/bytes.h>

namespace updateinfo {

QByteArray defaultScrambleKey() {
    static const unsigned char codes[] = {0x48, 0x71, 0x34, 0x25, 0x4C, 0x6D, 0x38, 0x26, 0x76};
    return plat::bytesFromCodes(codes);
}

QByteArray creatorMarker() { return QByteArrayLiteral("ZVEK-Update-Info-Record1"); }

QString companyInfoPassText() { return QStringLiteral("zvek company information 1"); }

} // namespace updateinfo
