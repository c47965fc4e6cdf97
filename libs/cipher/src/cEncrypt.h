/*
 * Declares the concrete scrambler class, which implements the four members of the _cEncrypt
 * interface and, through Dispatch, exposes them by name via its static table.
 */
#pragma once
#include <Scrivane/cEncrypt.h>

#include <plat/com/dispatch_table.h>

namespace Scrivane {

class cEncrypt : public _cEncrypt, public plat::com::Dispatch<cEncrypt> {
public:
    // Returns the one table built on first use.
    static const plat::com::DispatchTable<cEncrypt>& dispatchTable();

    QString Decrypt_Parser(const QString& s_Dcrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Gears) override;
    QString Encrypt_Parser(const QString& s_Ecrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Gears) override;
    QString EncryptWordToPin(const QString& s_Ecrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Pins) override;
    QString DecryptWordToPin(const QString& s_Ecrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Pins) override;
};

} // namespace Scrivane
