/*
 * Converts between UTF-16 in either byte order and UTF-8, so that INI text can be worked on as
 * UTF-8 and written back in the file's own encoding. The byte order comes from the leading byte
 * order mark. Surrogates with no partner are carried through as three-byte forms, and
 * utf16FromUtf8 decodes those forms back to the same units. A UTF-8 sequence it cannot read
 * becomes U+FFFD, one byte at a time.
 */
#include "ini_encoding.h"

namespace plat::detail {
namespace {

bool isHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Builds a 16-bit unit from two bytes in the given order.
char32_t unitAt(const char* p, IniEncoding order) {
    const auto b0 = uchar(p[0]), b1 = uchar(p[1]);
    return order == IniEncoding::Utf16LE ? char32_t(b0 | b1 << 8) : char32_t(b0 << 8 | b1);
}

void putUnit(QByteArray& out, char32_t u, IniEncoding order) {
    const char lo = char(u & 0xFF), hi = char(u >> 8);
    if (order == IniEncoding::Utf16LE)
        out.append(lo).append(hi);
    else
        out.append(hi).append(lo);
}

// UTF-8's form of a code point; surrogates, not valid in UTF-8, take the three-byte form too.
void putUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | c >> 6)).append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | c >> 12)).append(char(0x80 | (c >> 6 & 0x3F))).append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | c >> 18))
            .append(char(0x80 | (c >> 12 & 0x3F)))
            .append(char(0x80 | (c >> 6 & 0x3F)))
            .append(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

IniEncoding iniEncodingOf(QByteArrayView file) {
    // FF FE is the little-endian mark; any other start, a UTF-8 mark included, is read as UTF-8.
    if (file.startsWith("\xFF\xFE")) return IniEncoding::Utf16LE;
    if (file.startsWith("\xFE\xFF")) return IniEncoding::Utf16BE;
    return IniEncoding::Utf8;
}

QByteArray utf8FromUtf16(QByteArrayView file, IniEncoding order) {
    // Whole units only, so an odd last byte is ignored.
    const qsizetype units = file.size() / 2;
    const char* p = file.data();
    QByteArray out;
    out.reserve(units + units / 2);
    for (qsizetype i = 0; i < units; ++i) {
        char32_t c = unitAt(p + 2 * i, order);
        // A high surrogate followed by a low one forms a single code point. Example: D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate with no partner passes
        // through alone.
        if (isHigh(c) && i + 1 < units) {
            const char32_t next = unitAt(p + 2 * (i + 1), order);
            if (isLow(next)) {
                c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            }
        }
        putUtf8(out, c);
    }
    return out;
}

QByteArray utf16FromUtf8(QByteArrayView text, IniEncoding order) {
    const auto* p = reinterpret_cast<const uchar*>(text.data());
    const qsizetype n = text.size();
    QByteArray out;
    out.reserve(2 * n);
    for (qsizetype i = 0; i < n;) {
        const uchar lead = p[i];
        // The number of continuation bytes follows from the lead byte. A continuation byte
        // (0x80–0xBF) or 0xF8 and above cannot lead, so they get -1.
        const int extra = lead < 0x80    ? 0
                          : lead >= 0xF8 ? -1
                          : lead >= 0xF0 ? 3
                          : lead >= 0xE0 ? 2
                          : lead >= 0xC0 ? 1
                                         : -1;
        char32_t c = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : extra == 1 ? lead & 0x1F : lead;
        // The sequence must also fit inside the text.
        bool whole = extra >= 0 && i + extra < n;
        for (int k = 1; whole && k <= extra; ++k) {
            whole = (p[i + k] & 0xC0) == 0x80;
            c = c << 6 | (p[i + k] & 0x3F);
        }
        // Only the forms made above or by a QString come here; anything else stands for U+FFFD.
        if (!whole || c > 0x10FFFF) {
            putUnit(out, 0xFFFD, order);
            ++i;
            continue;
        }
        i += extra + 1;
        // Reverses the pairing done in utf8FromUtf16; 0x1F600 gives D83D DE00 again.
        if (c >= 0x10000) {
            putUnit(out, 0xD800 + ((c - 0x10000) >> 10), order);
            putUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), order);
        } else {
            putUnit(out, c, order);
        }
    }
    return out;
}

} // namespace plat::detail
