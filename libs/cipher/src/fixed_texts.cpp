/*
 * Builds the two fixed texts from static byte-code arrays, returning a fresh byte array on each
 * call.
 */
#include "fixed_texts.h"

#include <plat/base/bytes.h>

namespace Scrivane {

QByteArray defaultSeed() {
    static const unsigned char codes[] = {0x51, 0x76, 0x37, 0x23, 0x6D, 0x4B, 0x32, 0x24, 0x7A};
    return plat::bytesFromCodes(codes);
}

QByteArray classInternalText() {
    static const unsigned char codes[] = {0x54, 0x72, 0x34, 0x21, 0x67, 0x57, 0x70};
    return plat::bytesFromCodes(codes);
}

} // namespace Scrivane
