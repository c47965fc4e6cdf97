#pragma once
// The system code page for characters: Windows-1252, as our own table of all 256 bytes.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// controls of the same number and back; a character the code page cannot hold becomes "?".
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <plat/base/export.h>

namespace plat::cp1252 {

inline constexpr uint8_t kReplacement = '?';

PLAT_BASE_EXPORT char16_t toUnicode(uint8_t byte) noexcept;
// The byte of a UTF-16 code unit, or -1 when the code page has no such character.
PLAT_BASE_EXPORT int fromUnicode(char16_t unit) noexcept;
// The byte of a code unit, `fallback` when the code page cannot hold it.
PLAT_BASE_EXPORT uint8_t toByte(char16_t unit, uint8_t fallback = kReplacement) noexcept;

PLAT_BASE_EXPORT QString decode(QByteArrayView bytes);
// Each code unit becomes one byte; a surrogate pair becomes a single "?".
PLAT_BASE_EXPORT QByteArray encode(QStringView text);

} // namespace plat::cp1252

namespace plat {

// Character codes as automation's Asc/Chr (code page) and AscW/ChrW (UTF-16 code units) give them.
// Asc of the empty text, or a code out of range, raises error 5.
PLAT_BASE_EXPORT int32_t asc(QStringView text);
PLAT_BASE_EXPORT QString chr(int32_t code);
// The first code unit as a signed 16-bit number (U+8000 and up are negative).
PLAT_BASE_EXPORT int16_t ascW(QStringView text);
// -32768 to 65535; negative codes count from 65536.
PLAT_BASE_EXPORT QString chrW(int32_t code);

} // namespace plat
