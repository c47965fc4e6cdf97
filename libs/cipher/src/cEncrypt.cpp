/*
 * Carries out the four scrambler members by handing each to the byte function of the same name
 * declared in ciphers.h. Each member encodes its text and seed to Windows-1252 bytes and runs that
 * function with the shift and count. It then decodes the resulting bytes back to text. The
 * dispatch table maps each member's name and parameter names to the member.
 */
#include "cEncrypt.h"

#include "ciphers.h"

#include <plat/base/cp1252.h>
#include <plat/base/text.h>

namespace Scrivane {
namespace {

using BytesMember = QByteArray (*)(const QByteArray&, const QByteArray&, uint8_t, uint8_t);

// The one path shared by all four members; nothing here catches, so an error raised by the byte
// function reaches the caller before any decoding.
QString onBytes(BytesMember member, const QString& text, const QString& seed, uint8_t shift, uint8_t count) {
    const QString result =
        plat::cp1252::decode(member(plat::cp1252::encode(text), plat::cp1252::encode(seed), shift, count));
    // A null decoded text is swapped for the empty text, so callers get an empty, non-null string
    // for empty output.
    return result.isNull() ? plat::emptyText() : result;
}

} // namespace

const plat::com::DispatchTable<cEncrypt>& cEncrypt::dispatchTable() {
    using namespace plat::com;
    // Built on the first call and shared by every later call.
    static const auto table =
        DispatchTable<cEncrypt>()
            .method("Decrypt_Parser", &cEncrypt::Decrypt_Parser, {"s_Dcrp", "s_Seed", "b_Shift", "b_Gears"})
            .method("Encrypt_Parser", &cEncrypt::Encrypt_Parser, {"s_Ecrp", "s_Seed", "b_Shift", "b_Gears"})
            .method("EncryptWordToPin", &cEncrypt::EncryptWordToPin, {"s_Ecrp", "s_Seed", "b_Shift", "b_Pins"})
            .method("DecryptWordToPin", &cEncrypt::DecryptWordToPin, {"s_Ecrp", "s_Seed", "b_Shift", "b_Pins"});
    return table;
}

QString cEncrypt::Decrypt_Parser(const QString& s_Dcrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Gears) {
    return onBytes(decryptParser, s_Dcrp, s_Seed, b_Shift, b_Gears);
}

QString cEncrypt::Encrypt_Parser(const QString& s_Ecrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Gears) {
    return onBytes(encryptParser, s_Ecrp, s_Seed, b_Shift, b_Gears);
}

QString cEncrypt::EncryptWordToPin(const QString& s_Ecrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Pins) {
    return onBytes(encryptWordToPin, s_Ecrp, s_Seed, b_Shift, b_Pins);
}

QString cEncrypt::DecryptWordToPin(const QString& s_Ecrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Pins) {
    return onBytes(decryptWordToPin, s_Ecrp, s_Seed, b_Shift, b_Pins);
}

} // namespace Scrivane
