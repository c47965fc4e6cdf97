#pragma once
// Scrivane: a small text scrambler with two pairs of methods. Callers include only this header.
// Texts are single-byte Windows-1252 texts: every character stands for one byte, 0 to 255;
// a character outside that code page counts as "?".
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

namespace Scrivane {

inline constexpr char kCEncryptProgId[] = "Scrivane.cEncrypt";
inline constexpr plat::com::Guid CLSID_cEncrypt{"{F15FACD5-6221-4015-AF84-E0D776ED0A57}"};
inline constexpr plat::com::Guid IID__cEncrypt{"{2C258FB2-6E8F-4E64-B5AB-7ED8178339D3}"};

// The error every member raises for a shift below 32.
inline constexpr int32_t kShiftRangeError = static_cast<int32_t>(0x80047E7Du);

// Members in slot order. Every member raises kShiftRangeError for b_Shift below 32, and uses the
// class's built-in seed when s_Seed is empty. Errors are thrown as plat::AutoError. An object
// created by class ID gives this interface with std::dynamic_pointer_cast.
class _cEncrypt {
public:
    virtual ~_cEncrypt() = default;

    // The Parser pair: each character's code is shifted by the code of the matching seed
    // character, in b_Gears + 1 passes; the result has the text's length. A code that leaves
    // 0 to 255 raises error 5.
    virtual QString Decrypt_Parser(const QString& s_Dcrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Gears) = 0;
    virtual QString Encrypt_Parser(const QString& s_Ecrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Gears) = 0;

    // The WordToPin pair: each character is combined with a pad of digit characters by
    // exclusive-or and written as two upper-case hexadecimal digits, and read back.
    virtual QString EncryptWordToPin(const QString& s_Ecrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Pins) = 0;
    virtual QString DecryptWordToPin(const QString& s_Ecrp, const QString& s_Seed, uint8_t b_Shift, uint8_t b_Pins) = 0;
};

} // namespace Scrivane
