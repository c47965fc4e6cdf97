/*
 * Enciphers texts through the cEncrypt component, converting between Windows-1252 bytes and
 * strings on the way in and out.
 */
#include <updateinfo/fixed_texts.h>
#include <updateinfo/scramble.h>

#include <Scrivane/cEncrypt.h>

#include <plat/base/cp1252.h>
#include <plat/com/com.h>

namespace updateinfo {

QByteArray EncipherText(const QByteArray& text, const QByteArray& seed) {
    try {
        // A null instance and any exception both give the text back unchanged, so a caller never
        // sees a failure.
        const auto cipher = plat::com::createInstance<Scrivane::_cEncrypt>(Scrivane::CLSID_cEncrypt);
        if (!cipher) return text;
        return plat::cp1252::encode(
            cipher->Encrypt_Parser(plat::cp1252::decode(text),
                                   plat::cp1252::decode(seed.isEmpty() ? defaultScrambleKey() : seed), kWrapAmount, 0));
    } catch (...) {
        return text;
    }
}

} // namespace updateinfo
