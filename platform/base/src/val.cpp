/*
 * Implements Val, which reads the longest numeric prefix of a text, ignores the rest, and returns
 * zero when no number is found. Spaces, tabs and line feeds are dropped everywhere before parsing,
 * so "1 2" reads as 12. &H and &O prefixes go to radixValue, and decimal text is gathered into an
 * ASCII string and converted with from_chars. Only '.' is taken as the decimal point; locale
 * settings play no part.
 */
#include <plat/base/error.h>
#include <plat/base/val.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace plat {
namespace {

int digitValue(char16_t c, int base) {
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c - u'A' + 10;
    return v < base ? v : -1;
}

double radixValue(const std::u16string& s, size_t pos, int base) {
    uint64_t v = 0;
    for (; pos < s.size(); ++pos) {
        const int d = digitValue(s[pos], base);
        if (d < 0) break;
        v = v * uint64_t(base) + uint64_t(d);
        // More than 32 bits raises Overflow instead of returning a value.
        if (v > 0xFFFFFFFFull) raise(err::Overflow);
    }
    // Same sign extension as literals: &HFFFF gives -1 and &H10000 gives 65536. No digits leaves v
    // at 0.
    return v <= 0xFFFF ? double(int16_t(uint16_t(v))) : double(int32_t(uint32_t(v)));
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

double val(QStringView text) {
    std::u16string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') s.push_back(c.unicode());

    if (s.size() >= 2 && s[0] == u'&') {
        if (s[1] == u'H' || s[1] == u'h') return radixValue(s, 2, 16);
        if (s[1] == u'O' || s[1] == u'o') return radixValue(s, 2, 8);
        // '&' followed by anything other than H or O gives 0.
        return 0;
    }

    // The longest prefix of the form [sign] digits [. digits] [(E|D) [sign] digits], in ASCII.
    std::string number;
    size_t pos = 0;
    if (pos < s.size() && (s[pos] == u'-' || s[pos] == u'+')) number += char(s[pos++]);
    bool anyDigit = false;
    for (; pos < s.size() && isDigit(s[pos]); ++pos, anyDigit = true) number += char(s[pos]);
    if (pos < s.size() && s[pos] == u'.') {
        number += '.';
        for (++pos; pos < s.size() && isDigit(s[pos]); ++pos, anyDigit = true) number += char(s[pos]);
    }
    // Text such as "-", "." or "abc" has no digits and gives 0.
    if (!anyDigit) return 0;
    if (pos < s.size() && (s[pos] == u'E' || s[pos] == u'e' || s[pos] == u'D' || s[pos] == u'd')) {
        size_t p = pos + 1;
        std::string exponent = "e";
        if (p < s.size() && (s[p] == u'-' || s[p] == u'+')) exponent += char(s[p++]);
        const size_t firstDigit = p;
        for (; p < s.size() && isDigit(s[p]); ++p) exponent += char(s[p]);
        // The exponent is kept only when at least one digit follows it, so "12E" and "12E+" read
        // as 12.
        if (p > firstDigit) number += exponent;
    }

    const char* first = number.data();
    if (*first == '+') ++first; // from_chars takes no plus sign
    double d = 0;
    const auto res = std::from_chars(first, number.data() + number.size(), d);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small is zero; too large does not fit. The decimal magnitude tells which.
        const size_t e = number.find('e');
        const std::string mantissa = number.substr(0, e);
        const size_t point = std::min(mantissa.find('.'), mantissa.size());
        const size_t lead = mantissa.find_first_of("123456789");
        // Counts the digits before the point, or the negative position of the first significant
        // digit. Example: "123.4" gives 3 and "0.005" gives 1 - 4 + 1 = -2. "1e400" gives 401 and
        // raises Overflow, while "1e-400" returns 0.
        long magnitude = long(point) - long(lead) + (lead > point ? 1 : 0);
        if (e != std::string::npos)
            magnitude += std::clamp(std::strtol(number.c_str() + e + 1, nullptr, 10), -100000L, 100000L);
        if (magnitude > 0) raise(err::Overflow);
        return 0;
    }
    return d;
}

} // namespace plat
