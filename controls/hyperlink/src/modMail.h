#pragma once
// Percent codes for the characters of a mail subject and body that would cut or bend a mailto
// address, and for every control character, so that no character typed into a mail text makes the
// opener refuse the mail.
#include <QString>
#include <cstdint>

namespace Hoverel::modMail {

namespace mailcode {
inline constexpr uint8_t Encode = 1, Decode = 2;
}

// Encode replaces each character of the table by its code (encoding twice equals encoding
// once); Decode puts the characters back for the codes in capitals, lower-case codes stay. Any
// other mode gives the text unchanged.
QString EncodeMailText(const QString& text, uint8_t mode);

} // namespace Hoverel::modMail
