/*
 * Converts between single bytes and UTF-16 code units through one 256-entry table built at compile
 * time. In that table only bytes 0x80 to 0x9F take their value from the 32-entry list, and every
 * other byte maps to the code unit of the same number. Decoding looks each byte up. Encoding
 * reverses the table with a range test plus a linear scan of the 32 entries, falling back to a
 * given byte when nothing matches. asc and chr go through this table, while ascW and chrW work on
 * raw code units; all four raise InvalidCall on empty text or an out-of-range code.
 */
#include <plat/base/cp1252.h>

#include <plat/base/error.h>

#include <array>

namespace plat::cp1252 {
namespace {

// Bytes 0x80 to 0x9F; every other byte is the character of the same number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr std::array<char16_t, 256> makeTable() {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    return t;
}

constexpr std::array<char16_t, 256> kToUnicode = makeTable();

} // namespace

char16_t toUnicode(uint8_t byte) noexcept { return kToUnicode[byte]; }

int fromUnicode(char16_t unit) noexcept {
    // Units below 0x80 and from 0xA0 to 0xFF are their own byte. Units 0x80 to 0x9F are not,
    // because those bytes map to list entries, so they fall through to the scan and match only if
    // the list itself holds them.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return unit;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == unit) return 0x80 + i;
    return -1;
}

uint8_t toByte(char16_t unit, uint8_t fallback) noexcept {
    const int b = fromUnicode(unit);
    return b < 0 ? fallback : uint8_t(b);
}

QString decode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) p[i] = QChar(kToUnicode[uint8_t(bytes[i])]);
    return out;
}

QByteArray encode(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A valid surrogate pair is consumed as one character and yields a single byte, converted
        // from its high half.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) ++i;
        out.append(char(toByte(u)));
    }
    return out;
}

} // namespace plat::cp1252

namespace plat {

int32_t asc(QStringView text) {
    if (text.isEmpty()) raise(err::InvalidCall);
    return cp1252::toByte(text[0].unicode());
}

QString chr(int32_t code) {
    if (code < 0 || code > 255) raise(err::InvalidCall);
    return QString(QChar(cp1252::toUnicode(uint8_t(code))));
}

int16_t ascW(QStringView text) {
    if (text.isEmpty()) raise(err::InvalidCall);
    return int16_t(text[0].unicode());
}

QString chrW(int32_t code) {
    if (code < -32768 || code > 65535) raise(err::InvalidCall);
    // Negative codes wrap into the upper half, e.g. -1 becomes 0xFFFF and -32768 becomes 0x8000.
    return QString(QChar(char16_t(code < 0 ? code + 65536 : code)));
}

} // namespace plat
