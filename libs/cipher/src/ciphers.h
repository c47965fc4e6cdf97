#pragma once
// The four members on bytes: argument check, default seed and algorithm. The class converts
// texts to and from Windows-1252 around these.
#include <QByteArray>
#include <cstdint>

namespace Scrivane {

inline constexpr char kErrorSource[] = "Scrivane.cEncrypt";

QByteArray encryptParser(const QByteArray& text, const QByteArray& seed, uint8_t shift, uint8_t gears);
QByteArray decryptParser(const QByteArray& text, const QByteArray& seed, uint8_t shift, uint8_t gears);
QByteArray encryptWordToPin(const QByteArray& text, const QByteArray& seed, uint8_t shift, uint8_t pins);
QByteArray decryptWordToPin(const QByteArray& text, const QByteArray& seed, uint8_t shift, uint8_t pins);

} // namespace Scrivane
