/*
 * Carries out the four scrambler members on raw bytes, each starting with checkedSeed for the
 * shift check and seed choice. The Parser pair runs runPasses with an add or subtract step. The
 * WordToPin pair exclusive-ors the text with a pad of decimal digit characters, writing or reading
 * two hexadecimal digits per byte. Seed and pad positions are 1-based and wrap to 1 past the end;
 * counts over 32767 raise Overflow.
 */
#include "ciphers.h"

#include "fixed_texts.h"

#include <Scrivane/cEncrypt.h>
#include <plat/base/error.h>

namespace Scrivane {
namespace {

// Text lengths and positions are 16-bit counts in the file formats this class serves; going
// past the largest one is an overflow, never a wrapped position.
constexpr int kMaxCount = 32767;

// Every error carries this library's source name; the description is empty unless given.
[[noreturn]] void raise(int32_t number, const QString& description = {}) {
    plat::raise(number, QString::fromLatin1(kErrorSource), description);
}

// Runs the argument check shared by all four members and gives the seed to use.
QByteArray checkedSeed(const QByteArray& seed, uint8_t shift) {
    // Checked before anything else, so a shift below 32 raises even for empty text.
    if (shift < 32) raise(kShiftRangeError, QStringLiteral("Range shift must be 32 to 255."));
    return seed.isEmpty() ? defaultSeed() : seed;
}

void checkCount(qsizetype count) {
    if (count > kMaxCount) raise(plat::err::Overflow);
}

// Moves a 1-based position on and wraps it past the end.
int advance(int position, qsizetype length) {
    // The check comes before the wrap, so with a seed or pad over 32767 characters the position
    // overflows at 32768 instead of wrapping; with a 2-character seed, positions run 1, 2, 1, 2.
    checkCount(position + 1);
    return position + 1 > length ? 1 : position + 1;
}

template <typename Step>
QByteArray runPasses(QByteArray text, const QByteArray& seed, uint8_t gears, Step step) {
    // Runs gears + 1 passes, each over the previous pass's output and each starting again at the
    // first seed character.
    for (int pass = 0; pass <= gears; ++pass) {
        QByteArray out;
        out.reserve(text.size());
        int position = 1;
        for (char c : text) {
            const int v = step(static_cast<uint8_t>(c), static_cast<uint8_t>(seed[position - 1]));
            // An out-of-range result raises InvalidCall instead of being truncated: with shift 32,
            // seed code 255 and text code 33, 288 - 32 = 256 raises.
            if (v < 0 || v > 255) raise(plat::err::InvalidCall);
            out.append(static_cast<char>(v));
            position = advance(position, seed.size());
        }
        text = std::move(out);
    }
    return text;
}

// The digit characters that the WordToPin pair combines with the text.
QByteArray wordToPinPad(const QByteArray& seed, uint8_t shift, uint8_t pins) {
    QByteArray source;
    // Shift 32 adds no digits and shift 33 adds "33"; pins 0 adds none.
    if (shift > 32) source += QByteArray::number(shift);
    source += seed;
    source += classInternalText();
    if (pins > 0) source += QByteArray::number(pins);
    // Only the source length is checked here; each source byte gives one to three digits, so a pad
    // over 32767 digits is caught later by advance.
    checkCount(source.size());

    QByteArray pad;
    pad.reserve(source.size() * 3);
    // Each source byte becomes its decimal code: 'A' gives "65" and byte 7 gives "7".
    for (char c : source) pad += QByteArray::number(static_cast<uint8_t>(c));
    return pad;
}

// Gives -1 for any other character, which ends the reading of the current piece.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

QByteArray encryptParser(const QByteArray& text, const QByteArray& seed, uint8_t shift, uint8_t gears) {
    const QByteArray key = checkedSeed(seed, shift);
    return runPasses(text, key, gears, [shift](int a, int k) {
        const int v = a + k;
        // Shift 32: 'A' (65) + seed code 1 = 66, above 32, is stored as 34; 10 + 20 = 30 stays as
        // it is.
        return v > shift ? v - shift : v;
    });
}

QByteArray decryptParser(const QByteArray& text, const QByteArray& seed, uint8_t shift, uint8_t gears) {
    const QByteArray key = checkedSeed(seed, shift);
    return runPasses(text, key, gears, [shift](int a, int k) {
        const int v = a - k;
        // Adds shift back only below 256 - shift, so one pass restores a code a exactly when a + k
        // > shift or a >= 256 - shift and otherwise returns a + shift; 34 with seed code 1 gives
        // 33, below 224, so 65.
        return v < 256 - shift ? v + shift : v;
    });
}

QByteArray encryptWordToPin(const QByteArray& text, const QByteArray& seed, uint8_t shift, uint8_t pins) {
    const QByteArray pad = wordToPinPad(checkedSeed(seed, shift), shift, pins);
    // A text over 32767 bytes raises Overflow before any output is built.
    checkCount(text.size());
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size() * 2);
    int position = 1;
    for (char c : text) {
        // Shift 33, seed "A", pins 7 give a pad starting "5151", so 'H' ^ '5' = 0x7D is written
        // "7D".
        const uint8_t x = static_cast<uint8_t>(pad[position - 1]) ^ static_cast<uint8_t>(c);
        out.append(digits[x >> 4]);
        out.append(digits[x & 0x0F]);
        position = advance(position, pad.size());
    }
    return out;
}

QByteArray decryptWordToPin(const QByteArray& text, const QByteArray& seed, uint8_t shift, uint8_t pins) {
    const QByteArray pad = wordToPinPad(checkedSeed(seed, shift), shift, pins);
    // Counted on the hexadecimal text, so 32767 hex characters is the longest input accepted.
    checkCount(text.size());
    QByteArray out;
    out.reserve(text.size() / 2 + 1);
    int position = 1;
    // Two characters per byte; an odd last character is read alone, so "7D5" gives two bytes, the
    // second from 5.
    for (qsizetype i = 0; i < text.size(); i += 2) {
        // A piece is read from its leading hexadecimal digits; none reads as 0.
        int value = 0;
        for (qsizetype j = i; j < std::min(i + 2, text.size()); ++j) {
            const int d = hexDigit(text[j]);
            // "7Z" reads as 7, since reading stops at Z.
            if (d < 0) break;
            value = value * 16 + d;
        }
        // The pad position moves once per piece, as it moves once per byte during encryption.
        out.append(static_cast<char>(value ^ static_cast<uint8_t>(pad[position - 1])));
        position = advance(position, pad.size());
    }
    return out;
}

} // namespace Scrivane
