/*
 * Implements a decimal number made of an unsigned mantissa below kMantissaLimit, a scale of 0 to
 * kMaxScale decimal places and a separate sign, together with its conversions and arithmetic.
 * Intermediate results are widened to a 192-bit integer, so products and aligned sums cannot
 * overflow. reduce then drops trailing digits, rounding half to even, until the value fits 96 bits
 * again, and the caller raises Overflow when it cannot. Conversion from double goes through 15
 * printed significant digits and fromDigits. Conversions to double, text and currency go through
 * the mantissa's decimal digits.
 */
#include <plat/base/decimal.h>

#include <plat/base/error.h>

#include <charconv>
#include <cstdio>
#include <string>

namespace plat {
namespace {

using U128 = Decimal::Mantissa;

// Exact for n up to 38, since 10^38 still fits in 128 bits; callers pass scale differences of at
// most 28 or small exponents.
constexpr U128 pow10(int n) {
    U128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// A 192-bit unsigned number: enough for a 96-bit mantissa times another one, or times 10^28.
struct U192 {
    uint64_t w[3] = {0, 0, 0}; // least significant first

    static U192 of(U128 v) {
        U192 r;
        r.w[0] = uint64_t(v);
        r.w[1] = uint64_t(v >> 64);
        return r;
    }
    bool fits96() const { return w[2] == 0 && (w[1] >> 32) == 0; }
    U128 low() const { return (U128(w[1]) << 64) | w[0]; }
    bool isZero() const { return (w[0] | w[1] | w[2]) == 0; }

    // Both factors below 2^96.
    static U192 mul(U128 a, U128 b) {
        const uint64_t a0 = uint64_t(a), a1 = uint64_t(a >> 64);
        const uint64_t b0 = uint64_t(b), b1 = uint64_t(b >> 64);
        const U128 p00 = U128(a0) * b0;
        const U128 mid = U128(a0) * b1 + U128(a1) * b0; // < 2^97
        const U128 p11 = U128(a1) * b1;                 // < 2^64
        U192 r;
        r.w[0] = uint64_t(p00);
        // Places the partial products at their word offsets. The high half of p00 plus the low
        // half of mid form word 1, and the carry plus mid's high bits plus p11 form word 2.
        U128 t = (p00 >> 64) + uint64_t(mid);
        r.w[1] = uint64_t(t);
        t = (t >> 64) + (mid >> 64) + p11;
        r.w[2] = uint64_t(t);
        return r;
    }
    // Divides in place; returns the remainder.
    uint32_t divSmall(uint32_t d) {
        U128 rem = 0;
        for (int i = 2; i >= 0; --i) {
            const U128 cur = (rem << 64) | w[i];
            w[i] = uint64_t(cur / d);
            rem = cur % d;
        }
        return uint32_t(rem);
    }
    void addSmall(uint64_t v) {
        for (int i = 0; i < 3 && v; ++i) {
            const uint64_t before = w[i];
            w[i] += v;
            v = w[i] < before ? 1 : 0;
        }
    }
    friend int cmp(const U192& a, const U192& b) {
        for (int i = 2; i >= 0; --i)
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        return 0;
    }
    friend U192 add(const U192& a, const U192& b) {
        U192 r;
        uint64_t carry = 0;
        for (int i = 0; i < 3; ++i) {
            const U128 s = U128(a.w[i]) + b.w[i] + carry;
            r.w[i] = uint64_t(s);
            carry = uint64_t(s >> 64);
        }
        return r;
    }
    // a >= b
    friend U192 sub(const U192& a, const U192& b) {
        U192 r;
        uint64_t borrow = 0;
        for (int i = 0; i < 3; ++i) {
            const uint64_t bi = b.w[i] + borrow;
            // A borrow arises when adding the previous borrow wrapped b's word, or when a's word
            // is smaller than the amount subtracted.
            borrow = (bi < borrow) || (a.w[i] < bi) ? 1 : 0;
            r.w[i] = a.w[i] - bi;
        }
        return r;
    }
};

// Scales v (with `scale` decimals) down until it fits 96 bits and 28 decimals, rounding half to
// even. `last` is the most significant digit already dropped, `sticky` whether any digit after
// it was not zero. Returns false on overflow.
bool reduce(U192& v, int& scale, int last, bool sticky, bool dropped) {
    // Each pass drops one digit. The previous last digit is folded into sticky first, so sticky
    // covers every digit after the most significant dropped one.
    while (!v.fits96() || scale > Decimal::kMaxScale) {
        // Running out of decimals while the value is still too wide means the integer part alone
        // exceeds 96 bits.
        if (scale <= 0) return false;
        if (dropped) sticky = sticky || last != 0;
        last = int(v.divSmall(10));
        dropped = true;
        --scale;
    }
    // Half to even: an exact half rounds only onto an even result, so 2.5 gives 2, 3.5 gives 4 and
    // 2.51 gives 3.
    if (dropped && (last > 5 || (last == 5 && (sticky || (v.w[0] & 1))))) {
        v.addSmall(1);
        // Rounding up 2^96-1 reaches 2^96, so one more digit has to be dropped, and that drop
        // rounds again.
        if (!v.fits96()) {
            if (scale <= 0) return false;
            const int r = int(v.divSmall(10)); // 2^96 / 10: remainder 6 rounds up
            if (r >= 5) v.addSmall(1);
            --scale;
        }
    }
    return true;
}

std::string digitsOf(U128 v) {
    if (v == 0) return "0";
    std::string s;
    while (v) {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

U192 aligned(const Decimal& d, int scale) { return U192::mul(d.mantissa(), pow10(scale - d.scale())); }

Decimal make(const U192& v, int scale, bool negative) { return Decimal::fromParts(v.low(), scale, negative); }

// Aligns both mantissas to the larger scale. Equal signs add magnitudes; otherwise the smaller is
// subtracted from the larger and the larger's sign is kept. A zero b never counts as negative, so
// 0 - 0 stays positive.
Decimal addSigned(const Decimal& a, const Decimal& b, bool negateB) {
    const int scale = std::max(a.scale(), b.scale());
    const U192 x = aligned(a, scale), y = aligned(b, scale);
    const bool na = a.isNegative(), nb = b.isNegative() != negateB && !b.isZero();
    U192 r;
    bool neg;
    if (na == nb) {
        r = add(x, y);
        neg = na;
    } else if (cmp(x, y) >= 0) {
        r = sub(x, y);
        neg = na;
    } else {
        r = sub(y, x);
        neg = nb;
    }
    int s = scale;
    if (!reduce(r, s, 0, false, false)) raise(err::Overflow);
    return make(r, s, neg);
}

} // namespace

Decimal Decimal::fromParts(Mantissa mantissa, int scale, bool negative) {
    if (mantissa >= kMantissaLimit || scale < 0 || scale > kMaxScale) raise(err::Overflow);
    Decimal d;
    d.mant_ = mantissa;
    d.scale_ = uint8_t(scale);
    d.neg_ = negative && mantissa != 0;
    return d;
}

Decimal Decimal::fromInt(int64_t v) noexcept {
    Decimal d;
    d.neg_ = v < 0;
    // Computes the magnitude without overflowing on the most negative int64: -(v+1) fits, and the
    // 1 is added back in 128 bits.
    d.mant_ = v < 0 ? Mantissa(-(v + 1)) + 1 : Mantissa(v);
    return d;
}

Decimal Decimal::fromCurrency(Currency c) noexcept {
    // The currency's raw integer carries four implied decimals, so it becomes the mantissa at
    // scale 4.
    Decimal d = fromInt(c.raw);
    d.scale_ = 4;
    return d;
}

Decimal Decimal::fromDouble(double v) {
    // Also rejects NaN, because every comparison with NaN is false.
    if (!(v > -8e28 && v < 8e28)) raise(err::Overflow);
    if (v == 0) return Decimal();
    char buf[64];
    // Prints 15 significant digits: 0.1 becomes 1.00000000000000e-01, giving the digits 1 followed
    // by fourteen zeros and an exponent of -1-14 = -15.
    std::snprintf(buf, sizeof buf, "%.14e", v < 0 ? -v : v); // d.dddddddddddddde±XX, digits only
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = std::atoi(p + 1) - 14;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Each trailing zero removed raises the exponent by one, so for 0.1 a single digit remains and
    // the exponent becomes -15 + 14 = -1.
    const int dropped = 15 - int(digits.size());
    auto d = fromDigits(v < 0, digits, exponent + dropped);
    if (!d) raise(err::Overflow);
    return *d;
}

std::optional<Decimal> Decimal::fromDigits(bool negative, std::string_view digits, int exponent) {
    size_t start = 0;
    while (start < digits.size() && digits[start] == '0') ++start;
    digits.remove_prefix(start);
    const int n = int(digits.size());
    if (n == 0) return Decimal();
    if (exponent >= 0) {
        // More than 29 integer digits can never be below the limit. Exactly 29 digits are checked
        // by value after multiplying.
        if (n + exponent > 29) return std::nullopt;
        U128 m = 0;
        for (char c : digits) m = m * 10 + U128(c - '0');
        m *= pow10(exponent);
        if (m >= kMantissaLimit) return std::nullopt;
        return fromParts(m, 0, negative);
    }
    int scale = -exponent;
    // Digits beyond kMaxScale decimals must be dropped. At most 40 are kept, so v stays far inside
    // 192 bits.
    int drop = std::max(0, scale - kMaxScale);
    if (n - drop > 40) drop = n - 40;
    // Dropping this many digits would cut into the integer part, which only happens when there are
    // more than 40 integer digits.
    if (drop > scale) return std::nullopt;
    // Every digit lies at least two places below the last kept decimal, so the value rounds to
    // zero. When drop equals n, the first digit still takes part in the rounding below.
    if (drop > n) return Decimal();
    const int keep = n - drop;
    U192 v;
    for (int i = 0; i < keep; ++i) {
        // v = v * 10 + digit
        U192 t = U192::mul(v.low(), 10);
        t.w[2] += v.w[2] * 10;
        v = t;
        v.addSmall(uint64_t(digits[i] - '0'));
    }
    int last = 0;
    bool sticky = false;
    if (drop > 0) {
        last = digits[keep] - '0';
        for (int i = keep + 1; i < n; ++i) sticky = sticky || digits[i] != '0';
    }
    scale -= drop;
    if (!reduce(v, scale, last, sticky, drop > 0)) return std::nullopt;
    return fromParts(v.low(), scale, negative);
}

double Decimal::toDouble() const {
    // Builds text such as 12345e-2 and lets from_chars round it to the nearest double.
    const std::string s = digitsOf(mant_) + "e-" + std::to_string(int(scale_));
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return neg_ ? -d : d;
}

Currency Decimal::toCurrency() const {
    U192 v = U192::of(mant_);
    int scale = scale_;
    if (scale <= 4) {
        v = U192::mul(mant_, pow10(4 - scale));
    } else {
        int last = 0;
        bool sticky = false;
        for (; scale > 4; --scale) {
            sticky = sticky || last != 0;
            last = int(v.divSmall(10));
        }
        // Rounds half to even in the same way as reduce, using the most significant dropped digit
        // and the sticky flag.
        if (last > 5 || (last == 5 && (sticky || (v.w[0] & 1)))) v.addSmall(1);
    }
    // The bounds are asymmetric: a magnitude of 2^63 is allowed only when negative, where it gives
    // the minimum int64.
    const U128 limit = neg_ ? U128(1) << 63 : (U128(1) << 63) - 1;
    if (v.w[2] != 0 || v.low() > limit) raise(err::Overflow);
    const U128 m = v.low();
    // -(m-1)-1 reaches the minimum int64 without overflowing.
    return Currency::fromRaw(neg_ ? int64_t(-(m - 1)) - 1 : int64_t(m));
}

std::optional<int64_t> Decimal::roundToInt() const noexcept {
    const U128 p = pow10(scale_);
    U128 q = mant_ / p;
    const U128 r = mant_ % p;
    // Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
    if (scale_ > 0 && (r * 2 > p || (r * 2 == p && (q & 1)))) ++q;
    const U128 limit = neg_ ? U128(1) << 63 : (U128(1) << 63) - 1;
    if (q > limit) return std::nullopt;
    return neg_ ? int64_t(-(q - 1)) - 1 : int64_t(q);
}

QString Decimal::toText(QStringView decimalSeparator) const {
    std::string s = digitsOf(mant_);
    // Pads with leading zeros so at least one digit comes before the separator: mantissa 5 at
    // scale 3 becomes 0005, printed as 0.005.
    if (int(s.size()) <= scale_) s.insert(0, size_t(scale_ - int(s.size()) + 1), '0');
    std::string whole = s.substr(0, s.size() - scale_), frac = s.substr(s.size() - scale_);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    QString out = QString::fromLatin1(whole);
    if (!frac.empty()) out += decimalSeparator.toString() + QString::fromLatin1(frac);
    if (isNegative()) out.prepend(u'-');
    return out;
}

int compare(const Decimal& a, const Decimal& b) noexcept {
    // Signs decide first. Values of equal sign compare by magnitude at a common scale, with the
    // result reversed for negatives.
    const int sa = a.isZero() ? 0 : (a.isNegative() ? -1 : 1);
    const int sb = b.isZero() ? 0 : (b.isNegative() ? -1 : 1);
    if (sa != sb) return sa < sb ? -1 : 1;
    if (sa == 0) return 0;
    const int scale = std::max(a.scale(), b.scale());
    const int c = cmp(aligned(a, scale), aligned(b, scale));
    return sa < 0 ? -c : c;
}

Decimal operator+(const Decimal& a, const Decimal& b) { return addSigned(a, b, false); }
Decimal operator-(const Decimal& a, const Decimal& b) { return addSigned(a, b, true); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    U192 v = U192::mul(a.mantissa(), b.mantissa());
    int scale = a.scale() + b.scale();
    if (!reduce(v, scale, 0, false, false)) raise(err::Overflow);
    return make(v, scale, a.isNegative() != b.isNegative());
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.isZero()) raise(err::DivisionByZero);
    const U128 d = b.mantissa();
    U128 q = a.mantissa() / d, rem = a.mantissa() % d;
    int scale = a.scale() - b.scale();
    // Adds one decimal digit per pass until the division is exact, scale reaches kMaxScale, or
    // another digit would reach the mantissa limit.
    while (rem != 0 && scale < Decimal::kMaxScale) {
        const U128 digit = rem * 10 / d;
        if (q * 10 + digit >= Decimal::kMantissaLimit) break;
        q = q * 10 + digit;
        rem = rem * 10 % d;
        ++scale;
    }
    // Rounds the last kept digit half to even from the remainder.
    if (rem != 0 && (rem * 2 > d || (rem * 2 == d && (q & 1)))) ++q;
    U192 v = U192::of(q);
    if (!reduce(v, scale, 0, false, false)) raise(err::Overflow);
    q = v.low();
    // A negative scale, left by dividing by a value with more decimals, is scaled back up to zero.
    // For example, 1 / 0.01 gives mantissa 1 at scale -2, which becomes 100.
    for (; scale < 0; ++scale) {
        q *= 10;
        if (q >= Decimal::kMantissaLimit) raise(err::Overflow);
    }
    return Decimal::fromParts(q, scale, a.isNegative() != b.isNegative());
}

} // namespace plat
