#include "numparse.h"

#include <charconv>

namespace plat::detail {
namespace {

bool isSpace(QChar c) {
    const char16_t u = c.unicode();
    // Blanks are space, tab, CR, LF and the no-break space U+00A0.
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == 0xA0;
}

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

int hexDigit(QChar c, int base) {
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    // Digits at or above the base are rejected here. Example: '8' in base 8 gives -1 and ends the
    // number.
    return v < base ? v : -1;
}

ParsedNumber parseRadix(QStringView s, qsizetype pos, int base) {
    ParsedNumber r;
    uint64_t v = 0;
    qsizetype digits = 0;
    for (; pos < s.size(); ++pos) {
        const int d = hexDigit(s[pos], base);
        if (d < 0) break;
        v = v * uint64_t(base) + uint64_t(d);
        // Checked after each digit, so more than 32 bits reports Overflow even if invalid
        // characters follow. Example: "&H123456789" gives Overflow.
        if (v > 0xFFFFFFFFull) {
            r.status = ParsedNumber::Overflow;
            return r;
        }
        ++digits;
    }
    while (pos < s.size() && isSpace(s[pos])) ++pos;
    // The status is still Mismatch, as for "&H" with no digits or "&H12G" with a character left
    // over.
    if (digits == 0 || pos != s.size()) return r;
    r.status = ParsedNumber::Ok;
    r.isHex = true;
    // As in the language's literals: up to 16 bits is an Integer, up to 32 bits a Long.
    r.hexValue = v <= 0xFFFF ? int64_t(int16_t(uint16_t(v))) : int64_t(int32_t(uint32_t(v)));
    return r;
}

} // namespace

double ParsedNumber::toDouble() const {
    if (isHex) return double(hexValue);
    // No digits means zero, with the sign kept as -0.0.
    if (digits.empty()) return negative ? -0.0 : 0.0;
    // Example: digits "15" and exponent -1 give "15e-1", which reads as 1.5.
    const std::string s = digits + "e" + std::to_string(exponent);
    double d = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), d);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large is infinite; too small is zero.
        d = exponent > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -d : d;
}

ParsedNumber parseNumber(QStringView s, const LocaleInfo& loc) {
    ParsedNumber r;
    qsizetype pos = 0;
    const qsizetype n = s.size();
    auto skipSpaces = [&] {
        while (pos < n && isSpace(s[pos])) ++pos;
    };
    auto takes = [&](const QString& token) {
        // The match ignores letter case. An empty token never matches, so a locale without a
        // currency symbol or decimal separator simply skips that step.
        if (token.isEmpty() || !s.mid(pos).startsWith(token, Qt::CaseInsensitive)) return false;
        pos += token.size();
        return true;
    };
    skipSpaces();
    if (pos < n && s[pos] == u'&') {
        if (pos + 1 < n && (s[pos + 1] == u'H' || s[pos + 1] == u'h')) return parseRadix(s, pos + 2, 16);
        if (pos + 1 < n && (s[pos + 1] == u'O' || s[pos + 1] == u'o')) return parseRadix(s, pos + 2, 8);
        // Any other character after '&' starts octal digits right after the '&'. Example: "&17"
        // gives 15.
        return parseRadix(s, pos + 1, 8);
    }

    bool sign = false, paren = false, currency = false;
    for (;;) { // leading sign, parenthesis and currency symbol, in any order
        if (!sign && pos < n && (s[pos] == u'-' || s[pos] == u'+')) {
            r.negative = s[pos] == u'-';
            sign = true;
            ++pos;
        } else if (!paren && !sign && pos < n && s[pos] == u'(') {
            paren = true;
            ++pos;
        } else if (!currency && takes(loc.currencySymbol)) {
            currency = true;
        } else {
            break;
        }
        skipSpaces();
    }

    bool anyDigit = false, point = false;
    std::string digits;
    int scale = 0; // digits after the decimal separator
    while (pos < n) {
        const QChar c = s[pos];
        if (isDigit(c)) {
            digits += char(c.unicode());
            if (point) ++scale;
            anyDigit = true;
            ++pos;
        } else if (!point && takes(loc.decimalSeparator)) {
            point = true;
        } else if (!point && anyDigit && !loc.thousandsSeparator.isEmpty() &&
                   s.mid(pos).startsWith(loc.thousandsSeparator)) {
            pos += loc.thousandsSeparator.size();
        } else {
            break;
        }
    }
    if (!anyDigit) return r;

    long exponent = 0;
    if (pos < n && (s[pos] == u'E' || s[pos] == u'e' || s[pos] == u'D' || s[pos] == u'd')) {
        ++pos;
        bool expNeg = false;
        if (pos < n && (s[pos] == u'-' || s[pos] == u'+')) expNeg = s[pos++] == u'-';
        // An exponent marker without digits, as in "1E" or "1E+", is a Mismatch.
        if (pos >= n || !isDigit(s[pos])) return r;
        for (; pos < n && isDigit(s[pos]); ++pos)
            if (exponent < 100000) exponent = exponent * 10 + (s[pos].unicode() - u'0');
        if (expNeg) exponent = -exponent;
    }

    skipSpaces();
    for (;;) { // trailing currency symbol, sign and closing parenthesis
        if (!currency && takes(loc.currencySymbol)) {
            currency = true;
        } else if (!sign && !paren && pos < n && (s[pos] == u'-' || s[pos] == u'+')) {
            r.negative = s[pos] == u'-';
            sign = true;
            ++pos;
        } else if (paren && pos < n && s[pos] == u')') {
            paren = false;
            r.negative = true;
            ++pos;
        } else {
            break;
        }
        skipSpaces();
    }
    // An unclosed parenthesis or leftover text is a Mismatch.
    if (paren || pos != n) return r;

    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        digits.clear();
    } else {
        digits.erase(0, first);
        const size_t last = digits.find_last_not_of('0');
        // Trailing zeros move into the exponent. Example: "1,200.50" collects "120050" with scale
        // 2; the trailing zero adds 1 to the exponent, leaving "12005" and exponent 1 - 2 = -1,
        // which is 1200.5.
        exponent += long(digits.size() - 1 - last);
        digits.erase(last + 1);
    }
    r.digits = std::move(digits);
    r.exponent = int(exponent - scale);
    r.status = ParsedNumber::Ok;
    return r;
}

} // namespace plat::detail
