// Comparison and arithmetic of automation values.
#include <plat/base/error.h>
#include <plat/base/variant.h>

#include <cfloat>
#include <cmath>

namespace plat {
namespace {

// Both are [[noreturn]], so a switch default or a failed check that calls them needs no return
// statement after it.
[[noreturn]] void mismatch() { raise(err::TypeMismatch); }
[[noreturn]] void overflow() { raise(err::Overflow); }

// An operand: objects give their default value; errors and arrays take no part.
Variant operand(const Variant& v) {
    // The array and error check runs after valueOf, so an object whose default value is an array
    // or an error is refused as well.
    Variant r = v.valueOf();
    if (r.isArray() || r.isError()) mismatch();
    return r;
}

// These are the types whose values whole() reads as integers without dropping a fraction. exact()
// and Currency multiplication depend on this set, and R4 and R8 are left out of it.
bool isWhole(VarType t) {
    return t == VarType::UI1 || t == VarType::I2 || t == VarType::I4 || t == VarType::Bool || t == VarType::Empty;
}

// Empty reads as 0 without any conversion call. Every type other than Empty and Bool goes through
// toLong.
int64_t whole(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return 0;
    case VarType::Bool: return v.toBool();
    default: return v.toLong();
    }
}

// Position of a type in the promotion order of + and - (Currency above Double) or of *
// (Double above Currency).
int rank(VarType t, bool currencyAboveDouble) {
    switch (t) {
    case VarType::UI1: return 0;
    case VarType::I2: return 1;
    case VarType::I4: return 2;
    case VarType::R4: return 3;
    case VarType::R8: return currencyAboveDouble ? 4 : 5;
    case VarType::Cy: return currencyAboveDouble ? 5 : 4;
    case VarType::Decimal: return 6;
    default: return -1;
    }
}

// The arithmetic type an operand takes part as: texts as doubles, Booleans as integers.
VarType arithType(const Variant& v) {
    // Text takes part as a double whenever it is not joined by +. Date is mapped too because
    // multiplication skips the date branch in arith and then multiplies dates as doubles.
    switch (v.type()) {
    case VarType::Str: return VarType::R8;
    case VarType::Bool: return VarType::I2;
    case VarType::Date: return VarType::R8;
    default: return v.type();
    }
}

// A whole-number result in its type or, when it leaves that type, the next wider one.
Variant wholeResult(int64_t r, VarType t) {
    // The result widens one step at a time. Byte 200 + 100 = 300 falls outside 0..255 and becomes
    // Integer 300. Integer 30000 + 30000 = 60000 becomes Long. Anything outside 32 bits becomes a
    // Double rather than raising.
    if (t == VarType::UI1) {
        if (r >= 0 && r <= 255) return Variant(uint8_t(r));
        t = VarType::I2;
    }
    if (t == VarType::I2) {
        if (r >= INT16_MIN && r <= INT16_MAX) return Variant(int16_t(r));
        t = VarType::I4;
    }
    if (r >= INT32_MIN && r <= INT32_MAX) return Variant(int32_t(r));
    return Variant(double(r));
}

// Infinity and NaN raise Overflow instead of being stored as a Double.
Variant doubleResult(double r) {
    if (!std::isfinite(r)) overflow();
    return Variant(r);
}

// The raw count has four implied decimals. Sums and products are formed in 128 bits so they can be
// range-checked here before narrowing to 64 bits.
Variant currencyResult(__int128 raw) {
    if (raw < INT64_MIN || raw > INT64_MAX) overflow();
    return Variant(Currency::fromRaw(int64_t(raw)));
}

// C++ division truncates, so q is corrected by one toward the sign of the true quotient when the
// remainder is over half, or exactly half with q odd. Example: 25/10 gives q=2 and stays 2. 35/10
// gives q=3, which becomes 4. -35/10 gives q=-3, which becomes -4.
__int128 roundDiv(__int128 n, __int128 d) { // halves to even
    __int128 q = n / d, r = n % d;
    if (r < 0) r = -r;
    const bool negative = (n < 0) != (d < 0);
    if (2 * r > (d < 0 ? -d : d) || (2 * r == (d < 0 ? -d : d) && (q & 1))) q += negative ? -1 : 1;
    return q;
}

enum class Op { Add, Sub, Mul };

// Null in either operand beats every other rule, including the joining of texts.
Variant arith(Op op, const Variant& a0, const Variant& b0) {
    const Variant a = operand(a0), b = operand(b0);
    if (a.isNull() || b.isNull()) return Variant::null();
    // Only + joins texts, and Empty beside a text returns the text unchanged. A text beside a
    // number falls through and is computed as a Double.
    if (op == Op::Add) {
        if (a.isString() && b.isString()) return Variant(a.toString() + b.toString());
        if (a.isEmpty() && b.isString()) return b;
        if (b.isEmpty() && a.isString()) return a;
    }
    // Two Empties give Integer 0 for +, - and * alike.
    if (a.isEmpty() && b.isEmpty()) return Variant(int16_t(0));

    // Dates: date plus or minus a number stays a date; the difference of two dates is a number.
    const bool aDate = a.type() == VarType::Date, bDate = b.type() == VarType::Date;
    // Both sides become doubles. Date 38000.75 - Date 38000 gives Double 0.75. Date 38000 + 1
    // gives Date 38001. Adding two dates also yields a date. Any date result outside OleDate's
    // range raises Overflow.
    if (op != Op::Mul && (aDate || bDate)) {
        const double r = op == Op::Add ? a.toDouble() + b.toDouble() : a.toDouble() - b.toDouble();
        if (op == Op::Sub && aDate && bDate) return doubleResult(r);
        const OleDate d{r};
        if (!d.inRange()) overflow();
        return Variant(d);
    }

    // For + and - Currency outranks Double, so Currency + Double stays Currency. For * Double
    // outranks Currency, so Currency * Double becomes Double.
    const bool cyAbove = op != Op::Mul;
    // An Empty operand borrows the other operand's type, so Empty + Byte stays Byte. whole() and
    // the other conversions then read the Empty.
    VarType ta = a.isEmpty() ? arithType(b) : arithType(a);
    VarType tb = b.isEmpty() ? arithType(a) : arithType(b);
    if (rank(ta, cyAbove) < 0 || rank(tb, cyAbove) < 0) mismatch();
    VarType t = rank(ta, cyAbove) >= rank(tb, cyAbove) ? ta : tb;
    // A Single with a Long is computed as a Double rather than a Single.
    if ((ta == VarType::R4 && tb == VarType::I4) || (ta == VarType::I4 && tb == VarType::R4)) t = VarType::R8;

    switch (t) {
    case VarType::UI1:
    case VarType::I2:
    // The 64-bit product of two 32-bit values cannot overflow. wholeResult then widens as needed:
    // Integer 200 * 200 = 40000 becomes Long. Booleans arrive here as Integer through arithType.
    case VarType::I4: {
        const int64_t x = whole(a), y = whole(b);
        return wholeResult(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y, t);
    }
    case VarType::R4: {
        const double x = a.toSingle(), y = b.toSingle();
        const double r = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
        // The arithmetic is done in double. The result stays a Single while its magnitude fits
        // FLT_MAX and otherwise becomes a Double instead of overflowing.
        if (std::fabs(r) <= double(FLT_MAX)) return Variant(float(r));
        return doubleResult(r);
    }
    case VarType::R8: {
        const double x = a.toDouble(), y = b.toDouble();
        return doubleResult(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y);
    }
    case VarType::Cy: {
        if (op != Op::Mul) {
            // Raw values are added in 128 bits, so a result past the 64-bit range is caught by
            // currencyResult.
            const __int128 x = a.toCurrency().raw, y = b.toCurrency().raw;
            return currencyResult(op == Op::Add ? x + y : x - y);
        }
        // c is whichever operand is Currency and o is the other. Only the ranks below Currency
        // reach here, plus a Currency or Empty partner.
        const VarType other = ta == VarType::Cy ? tb : ta;
        const Variant& o = ta == VarType::Cy ? b : a;
        const Variant& c = ta == VarType::Cy ? a : b;
        const __int128 raw = c.toCurrency().raw;
        // Both raws carry the scale, so their product carries it twice and is divided once,
        // rounding half to even. Example: 1.5 * 1.5 gives 15000 * 15000 / 10000 = 22500, which is
        // 2.25.
        if (other == VarType::Cy) return currencyResult(roundDiv(raw * o.toCurrency().raw, Currency::kScale));
        // A whole multiplier keeps the product exact, with no rounding.
        if (isWhole(other)) return currencyResult(raw * whole(o));
        // A Single multiplier goes through double, and Currency::fromDouble applies its own range
        // check.
        return Variant(Currency::fromDouble(c.toCurrency().toDouble() * o.toDouble()));
    }
    case VarType::Decimal: {
        const Decimal x = a.toDecimal(), y = b.toDecimal();
        return Variant(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y);
    }
    default: mismatch();
    }
}

// Integer division and Mod take their operands as Byte, Integer or Long.
VarType integerType(const Variant& v) {
    // Every other type, including Single, Double, Currency, text, Date and Decimal, counts as a
    // Long, and whole() reads its value through toLong.
    switch (v.type()) {
    case VarType::UI1: return VarType::UI1;
    case VarType::I2:
    case VarType::Bool:
    case VarType::Empty: return VarType::I2;
    default: return VarType::I4;
    }
}

Variant integerOp(bool modulo, const Variant& a0, const Variant& b0) {
    const Variant a = operand(a0), b = operand(b0);
    if (a.isNull() || b.isNull()) return Variant::null();
    const VarType ta = integerType(a), tb = integerType(b);
    const int64_t x = whole(a), y = whole(b);
    if (y == 0) raise(err::DivisionByZero);
    const int64_t r = modulo ? x % y : x / y;
    const VarType t = (ta == VarType::I4 || tb == VarType::I4)   ? VarType::I4
                      : (ta == VarType::I2 || tb == VarType::I2) ? VarType::I2
                                                                 : VarType::UI1;
    // Unlike arith, a result outside 32 bits raises Overflow here. Because this check comes first,
    // wholeResult's Double branch is never reached.
    if (r < INT32_MIN || r > INT32_MAX) overflow();
    return wholeResult(r, t);
}

Cmp fromSign(int s) { return s < 0 ? Cmp::Lt : (s > 0 ? Cmp::Gt : Cmp::Eq); }

// Whole types and Currency are compared as scaled 128-bit integers, so Currency is never rounded
// through double on this path.
bool exact(VarType t) { return isWhole(t) || t == VarType::Cy; }

// A whole value is multiplied by kScale so it shares Currency's fixed-point unit. Example: Long 3
// and Currency 3.0 both become 30000 and compare equal.
__int128 scaled(const Variant& v) { // times 10,000
    return v.type() == VarType::Cy ? __int128(v.toCurrency().raw) : __int128(whole(v)) * Currency::kScale;
}

Cmp numericCmp(const Variant& a, const Variant& b) {
    const VarType ta = a.type(), tb = b.type();
    if (exact(ta) && exact(tb)) {
        const __int128 x = scaled(a), y = scaled(b);
        return fromSign(x < y ? -1 : (x > y ? 1 : 0));
    }
    // If either side is Decimal, both are compared as Decimal. A conversion that raises AutoError
    // falls through to the double comparison below. Dates, Singles and Doubles always end up
    // there.
    if (ta == VarType::Decimal || tb == VarType::Decimal) {
        try {
            return fromSign(compare(a.toDecimal(), b.toDecimal()));
        } catch (const AutoError&) {
            // a double beyond the decimal's range: compare as doubles
        }
    }
    const double x = a.toDouble(), y = b.toDouble();
    return fromSign(x < y ? -1 : (x > y ? 1 : 0));
}

// Null propagates as a Null result, so the test function only ever sees Lt, Eq or Gt.
Variant truth(Cmp c, bool (*test)(Cmp)) {
    if (c == Cmp::Null) return Variant::null();
    return Variant(test(c));
}

} // namespace

// Empty against Empty is equal. Empty against a text compares through toString. A text against a
// number is decided by type alone, without converting the text. Empty against a number goes to
// numericCmp, where Empty counts as exact and scales to 0.
Cmp varCmp(const Variant& a0, const Variant& b0, CompareMode mode) {
    const Variant a = operand(a0), b = operand(b0);
    if (a.isNull() || b.isNull()) return Cmp::Null;
    if (a.isEmpty() && b.isEmpty()) return Cmp::Eq;
    if (a.isString() || b.isString()) {
        if ((a.isString() || a.isEmpty()) && (b.isString() || b.isEmpty()))
            return fromSign(compareText(a.toString(), b.toString(), mode));
        return a.isString() ? Cmp::Gt : Cmp::Lt; // a number is less than a text
    }
    return numericCmp(a, b);
}

Variant varEq(const Variant& a, const Variant& b, CompareMode m) {
    return truth(varCmp(a, b, m), [](Cmp c) { return c == Cmp::Eq; });
}
Variant varNe(const Variant& a, const Variant& b, CompareMode m) {
    return truth(varCmp(a, b, m), [](Cmp c) { return c != Cmp::Eq; });
}
Variant varLt(const Variant& a, const Variant& b, CompareMode m) {
    return truth(varCmp(a, b, m), [](Cmp c) { return c == Cmp::Lt; });
}
Variant varLe(const Variant& a, const Variant& b, CompareMode m) {
    // Le is written as "not Gt" and Ge as "not Lt". This is correct only because truth filters out
    // Null before the lambda runs.
    return truth(varCmp(a, b, m), [](Cmp c) { return c != Cmp::Gt; });
}
Variant varGt(const Variant& a, const Variant& b, CompareMode m) {
    return truth(varCmp(a, b, m), [](Cmp c) { return c == Cmp::Gt; });
}
Variant varGe(const Variant& a, const Variant& b, CompareMode m) {
    return truth(varCmp(a, b, m), [](Cmp c) { return c != Cmp::Lt; });
}

Variant varAdd(const Variant& a, const Variant& b) { return arith(Op::Add, a, b); }
Variant varSub(const Variant& a, const Variant& b) { return arith(Op::Sub, a, b); }
Variant varMul(const Variant& a, const Variant& b) { return arith(Op::Mul, a, b); }

// Decimal is checked first so a Decimal operand never passes through double. In either path 0/0
// raises Overflow and x/0 raises DivisionByZero. The result is a Single only when both operand
// types are small and it fits: Integer 7 / Integer 2 gives Single 3.5, while Long / Long always
// gives a Double.
Variant varDiv(const Variant& a0, const Variant& b0) {
    const Variant a = operand(a0), b = operand(b0);
    if (a.isNull() || b.isNull()) return Variant::null();
    if (a.type() == VarType::Decimal || b.type() == VarType::Decimal) {
        const Decimal x = a.toDecimal(), y = b.toDecimal();
        if (y.isZero()) raise(x.isZero() ? err::Overflow : err::DivisionByZero);
        return Variant(x / y);
    }
    const double x = a.toDouble(), y = b.toDouble();
    if (y == 0) raise(x == 0 ? err::Overflow : err::DivisionByZero);
    const double r = x / y;
    auto small = [](VarType t) {
        return t == VarType::UI1 || t == VarType::I2 || t == VarType::R4 || t == VarType::Bool || t == VarType::Empty;
    };
    if (small(a.type()) && small(b.type()) && std::fabs(r) <= double(FLT_MAX)) return Variant(float(r));
    return doubleResult(r);
}

Variant varIdiv(const Variant& a, const Variant& b) { return integerOp(false, a, b); }
Variant varMod(const Variant& a, const Variant& b) { return integerOp(true, a, b); }

// The result is always a Double. Zero to a negative power and a negative base with a fractional
// exponent raise InvalidCall before std::pow can return infinity or NaN. Example: (-2)^3 = -8 is
// allowed.
Variant varPow(const Variant& a0, const Variant& b0) {
    const Variant a = operand(a0), b = operand(b0);
    if (a.isNull() || b.isNull()) return Variant::null();
    const double x = a.toDouble(), y = b.toDouble();
    if ((x == 0 && y < 0) || (x < 0 && y != std::trunc(y))) raise(err::InvalidCall);
    return doubleResult(std::pow(x, y));
}

// Null reads as an empty part only when the other side is not Null too. Numbers and dates are
// joined through toString.
Variant varCat(const Variant& a0, const Variant& b0) {
    const Variant a = operand(a0), b = operand(b0);
    if (a.isNull() && b.isNull()) return Variant::null();
    return Variant((a.isNull() ? QString() : a.toString()) + (b.isNull() ? QString() : b.toString()));
}

// Byte and Bool widen to Integer because a Byte cannot be negative. Integer -32768 negated is
// 32768, which wholeResult makes a Long. Currency is negated in 128 bits so the lowest raw value
// raises Overflow. A text is negated as a Double.
Variant varNeg(const Variant& a0) {
    const Variant a = operand(a0);
    switch (a.type()) {
    case VarType::Null: return a;
    case VarType::Empty: return Variant(int16_t(0));
    case VarType::UI1:
    case VarType::Bool: return wholeResult(-whole(a), VarType::I2);
    case VarType::I2:
    case VarType::I4: return wholeResult(-whole(a), a.type());
    case VarType::R4: return Variant(-a.toSingle());
    case VarType::R8: return Variant(-a.toDouble());
    case VarType::Cy: return currencyResult(-__int128(a.toCurrency().raw));
    case VarType::Date: {
        const OleDate d{-a.toDouble()};
        if (!d.inRange()) overflow();
        return Variant(d);
    }
    case VarType::Decimal: return Variant(-a.toDecimal());
    case VarType::Str: return doubleResult(-a.toDouble());
    default: mismatch();
    }
}

} // namespace plat
