/*
 * Implements Variant's conversions between automation types. Each toX method switches on type_: an
 * array raises Type mismatch, Null raises Invalid use of Null, and an Object is first resolved
 * through valueOf's chain of default-property calls. Text goes through parseNumber with
 * Locale::current(), so the current separators and currency symbol apply. changeType maps a target
 * VarType onto these methods, and the array accessors share one SafeArray between copies until a
 * write needs a private copy.
 */
#include <plat/base/variant.h>

#include <plat/base/error.h>
#include <plat/base/locale.h>

#include "numparse.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <limits>

namespace plat {
namespace {

[[noreturn]] void mismatch() { raise(err::TypeMismatch); }
[[noreturn]] void overflow() { raise(err::Overflow); }

QString numberText(double v, int precision) {
    // Also catches -0.0, so zero never prints as "-0".
    if (v == 0) return QStringLiteral("0");
    char buf[64];
    // Uses general format with 15 significant digits for Double and 7 for Single, then gives the
    // exponent a capital E and swaps '.' for the locale separator. Example: 1e20 gives "1E+20".
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    s.replace(u'e', u'E');
    const QString& sep = Locale::current().decimalSeparator;
    if (sep != QLatin1String(".")) s.replace(u'.', sep);
    return s;
}

detail::ParsedNumber parsed(const QString& s) {
    detail::ParsedNumber p = detail::parseNumber(s, Locale::current());
    // Overflow from parsing is reported as Overflow; any other failure is Type mismatch.
    if (p.status == detail::ParsedNumber::Overflow) overflow();
    if (p.status != detail::ParsedNumber::Ok) mismatch();
    return p;
}

double textToDouble(const QString& s) {
    const double d = parsed(s).toDouble();
    // Parsed text beyond the double's range comes back as infinity and is reported as Overflow
    // here.
    if (!std::isfinite(d)) overflow();
    return d;
}

// "True"/"False" in any letter case, or a number.
bool textToBool(const QString& s) {
    const QString t = trim(s);
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // Numeric text counts as True when it is non-zero; any other text raises through textToDouble.
    return textToDouble(s) != 0;
}

int64_t wholeInRange(double d, int64_t lo, int64_t hi) {
    const double r = roundHalfEven(d);
    // The negated test also sends NaN to Overflow. Example: 2.5 rounds to 2 and 3.5 to 4; 32767.5
    // rounds to 32768, which overflows an Integer.
    if (!(r >= double(lo) && r <= double(hi))) overflow();
    return int64_t(r);
}

int64_t roundCurrency(int64_t raw) {
    // Whole units of a currency amount, halves to even.
    int64_t q = raw / Currency::kScale, r = raw % Currency::kScale;
    if (r < 0) {
        r = -r;
        // Division truncates toward zero, so a negative remainder rounds down. Example: raw /
        // kScale = -1 with remainder -5000; q is odd, so it becomes -2, while q = -2 with the same
        // remainder stays -2.
        if (r > 5000 || (r == 5000 && (q & 1))) --q;
    } else if (r > 5000 || (r == 5000 && (q & 1))) {
        ++q;
    }
    return q;
}

} // namespace

double roundHalfEven(double v) noexcept {
    if (!std::isfinite(v)) return v;
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    // Exact halves go to the even neighbour. Example: 2.5 gives 2, and -2.5 gives floor -3, which
    // is odd, so -2.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

QString doubleText(double v) { return numberText(v, 15); }
QString singleText(float v) { return numberText(double(v), 7); }

// For arrays, type_ holds the element type and a non-null arr_ marks the value as an array; this
// is why the conversions test arr_ before type_.
Variant::Variant(SafeArray array) : type_(array.elementType()), arr_(std::make_shared<SafeArray>(std::move(array))) {}

Variant Variant::null() noexcept {
    Variant v;
    v.type_ = VarType::Null;
    return v;
}

Variant Variant::error(int32_t code) noexcept {
    Variant v;
    v.type_ = VarType::Error;
    v.u_.i = code;
    return v;
}

QString Variant::typeName() const {
    QString name;
    switch (type_) {
    case VarType::Empty: name = QStringLiteral("Empty"); break;
    case VarType::Null: name = QStringLiteral("Null"); break;
    case VarType::I2: name = QStringLiteral("Integer"); break;
    case VarType::I4: name = QStringLiteral("Long"); break;
    case VarType::R4: name = QStringLiteral("Single"); break;
    case VarType::R8: name = QStringLiteral("Double"); break;
    case VarType::Cy: name = QStringLiteral("Currency"); break;
    case VarType::Date: name = QStringLiteral("Date"); break;
    case VarType::Str: name = QStringLiteral("String"); break;
    // An Object with neither an array nor an object reference is named Nothing.
    case VarType::Object: name = (arr_ || obj_) ? QStringLiteral("Object") : QStringLiteral("Nothing"); break;
    case VarType::Error: name = QStringLiteral("Error"); break;
    case VarType::Bool: name = QStringLiteral("Boolean"); break;
    case VarType::Variant: name = QStringLiteral("Variant"); break;
    case VarType::Decimal: name = QStringLiteral("Decimal"); break;
    case VarType::UI1: name = QStringLiteral("Byte"); break;
    }
    // Arrays get "()" after the element type, as in "Long()".
    return arr_ ? name + QStringLiteral("()") : name;
}

Variant Variant::valueOf() const {
    if (!isObject()) return *this;
    Variant v = *this;
    // Each step calls the default property (an empty name with PropertyGet) until the result is
    // not an object. A null reference raises Object not set, and an object still left after 8
    // calls raises Type mismatch.
    for (int depth = 0; v.isObject(); ++depth) {
        if (!v.obj_) raise(err::ObjectNotSet);
        if (depth == 8) mismatch();
        std::vector<Variant> args;
        v = v.obj_->invoke(QString(), CallKind::PropertyGet, args);
    }
    return v;
}

bool Variant::isNumeric() const {
    if (arr_) return false;
    switch (type_) {
    case VarType::Empty:
    case VarType::I2:
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::Cy:
    case VarType::Bool:
    case VarType::Decimal:
    case VarType::UI1: return true;
    // Text counts as numeric only if it parses fully; Null, Date, Error and Object values give
    // false.
    case VarType::Str: return detail::parseNumber(str_, Locale::current()).status == detail::ParsedNumber::Ok;
    default: return false;
    }
}

bool Variant::isDate() const {
    if (arr_) return false;
    if (type_ == VarType::Date) return true;
    if (type_ == VarType::Str) return detail::parseDate(str_, Locale::current()).has_value();
    return false;
}

// Whole-number coercion shared by Integer, Long and Byte.
static int64_t toWhole(const Variant& in, int64_t lo, int64_t hi) {
    const Variant v = in.valueOf();
    if (v.isArray()) mismatch();
    switch (v.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::I2:
    case VarType::I4:
    case VarType::UI1:
    case VarType::Bool: {
        const int64_t i = v.type() == VarType::Bool ? (v.toBool() ? -1 : 0) : v.toLong();
        if (i < lo || i > hi) overflow();
        return i;
    }
    case VarType::R4:
    case VarType::R8:
    case VarType::Date: return wholeInRange(v.toDouble(), lo, hi);
    case VarType::Cy: {
        const int64_t i = roundCurrency(v.toCurrency().raw);
        if (i < lo || i > hi) overflow();
        return i;
    }
    case VarType::Decimal: {
        const auto i = v.toDecimal().roundToInt();
        // An empty result from roundToInt is treated as Overflow.
        if (!i || *i < lo || *i > hi) overflow();
        return *i;
    }
    case VarType::Str: {
        const detail::ParsedNumber p = parsed(v.toString());
        if (p.isHex) {
            if (p.hexValue < lo || p.hexValue > hi) overflow();
            return p.hexValue;
        }
        return wholeInRange(p.toDouble(), lo, hi);
    }
    default: mismatch();
    }
}

int16_t Variant::toInteger() const {
    // Fast path skips toWhole when the value already is an Integer.
    if (type_ == VarType::I2 && !arr_) return int16_t(u_.i);
    return int16_t(toWhole(*this, INT16_MIN, INT16_MAX));
}

int32_t Variant::toLong() const {
    // Integer, Long and Byte values always fit a Long, so no range check is needed.
    if (!arr_ && (type_ == VarType::I2 || type_ == VarType::I4 || type_ == VarType::UI1)) return int32_t(u_.i);
    return int32_t(toWhole(*this, INT32_MIN, INT32_MAX));
}

uint8_t Variant::toByte() const {
    if (type_ == VarType::UI1 && !arr_) return uint8_t(u_.i);
    return uint8_t(toWhole(*this, 0, 255));
}

double Variant::toDouble() const {
    if (arr_) mismatch();
    switch (type_) {
    case VarType::Empty: return 0;
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::I2:
    case VarType::I4:
    case VarType::UI1:
    case VarType::Bool: return double(u_.i);
    case VarType::R4: return double(u_.f);
    case VarType::R8:
    case VarType::Date: return u_.d;
    case VarType::Cy: return Currency::fromRaw(u_.i).toDouble();
    case VarType::Decimal: return dec_.toDouble();
    case VarType::Str: return textToDouble(str_);
    case VarType::Object: return valueOf().toDouble();
    default: mismatch();
    }
}

float Variant::toSingle() const {
    if (type_ == VarType::R4 && !arr_) return u_.f;
    const double d = toDouble();
    const float f = float(d);
    // Only a finite double too large for float raises; lost precision is not reported.
    if (std::isinf(f) && std::isfinite(d)) overflow();
    return f;
}

Currency Variant::toCurrency() const {
    if (arr_) mismatch();
    switch (type_) {
    case VarType::Empty: return Currency{};
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::I2:
    case VarType::I4:
    case VarType::UI1:
    case VarType::Bool: return Currency::fromWhole(u_.i);
    case VarType::R4:
    case VarType::R8:
    case VarType::Date: return Currency::fromDouble(toDouble());
    case VarType::Cy: return Currency::fromRaw(u_.i);
    case VarType::Decimal: return dec_.toCurrency();
    case VarType::Str: {
        const detail::ParsedNumber p = parsed(str_);
        if (p.isHex) return Currency::fromWhole(p.hexValue);
        // Text becomes a Decimal straight from the parsed digits, not through a double, so decimal
        // fractions stay exact before the Currency conversion; an empty result from fromDigits
        // means Overflow.
        const auto d = Decimal::fromDigits(p.negative, p.digits, p.exponent);
        if (!d) overflow();
        return d->toCurrency();
    }
    case VarType::Object: return valueOf().toCurrency();
    default: mismatch();
    }
}

Decimal Variant::toDecimal() const {
    if (arr_) mismatch();
    switch (type_) {
    case VarType::Empty: return Decimal{};
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::I2:
    case VarType::I4:
    case VarType::UI1:
    case VarType::Bool: return Decimal::fromInt(u_.i);
    case VarType::R4: return Decimal::fromDouble(double(u_.f));
    case VarType::R8:
    case VarType::Date: return Decimal::fromDouble(u_.d);
    case VarType::Cy: return Decimal::fromCurrency(Currency::fromRaw(u_.i));
    case VarType::Decimal: return dec_;
    case VarType::Str: {
        const detail::ParsedNumber p = parsed(str_);
        if (p.isHex) return Decimal::fromInt(p.hexValue);
        const auto d = Decimal::fromDigits(p.negative, p.digits, p.exponent);
        if (!d) overflow();
        return *d;
    }
    case VarType::Object: return valueOf().toDecimal();
    default: mismatch();
    }
}

OleDate Variant::toDate() const {
    if (arr_) mismatch();
    switch (type_) {
    case VarType::Date: return OleDate{u_.d};
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Str: {
        const auto d = detail::parseDate(str_, Locale::current());
        if (!d) mismatch();
        return *d;
    }
    case VarType::Object: return valueOf().toDate();
    case VarType::Error: mismatch();
    default: {
        const OleDate d{toDouble()};
        if (!d.inRange()) overflow();
        return d;
    }
    }
}

QString Variant::toString() const {
    if (arr_) mismatch();
    switch (type_) {
    case VarType::Empty: return emptyText();
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::I2:
    case VarType::I4:
    case VarType::UI1: return QString::number(u_.i);
    case VarType::R4: return singleText(u_.f);
    case VarType::R8: return doubleText(u_.d);
    // Currency is printed through Decimal, using the locale's decimal separator.
    case VarType::Cy: return Decimal::fromCurrency(Currency::fromRaw(u_.i)).toText(Locale::current().decimalSeparator);
    case VarType::Decimal: return dec_.toText(Locale::current().decimalSeparator);
    case VarType::Date: return detail::dateText(OleDate{u_.d}, Locale::current());
    case VarType::Str: return str_; // a null text stays null
    case VarType::Bool: return u_.i ? QStringLiteral("True") : QStringLiteral("False");
    // Example: error code 7 gives "Error 7".
    case VarType::Error: return QStringLiteral("Error %1").arg(u_.i);
    case VarType::Object: return valueOf().toString();
    default: mismatch();
    }
}

VBool Variant::toBool() const {
    if (arr_) mismatch();
    switch (type_) {
    case VarType::Empty: return kFalse;
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::I2:
    case VarType::I4:
    case VarType::UI1:
    case VarType::Bool:
    // Currency is tested on its raw stored value.
    case VarType::Cy: return vbool(u_.i != 0);
    case VarType::R4: return vbool(u_.f != 0);
    case VarType::R8:
    case VarType::Date: return vbool(u_.d != 0);
    case VarType::Decimal: return vbool(!dec_.isZero());
    case VarType::Str: return vbool(textToBool(str_));
    case VarType::Object: return valueOf().toBool();
    default: mismatch();
    }
}

ObjectRef Variant::toObject() const {
    if (!isObject()) raise(err::ObjectRequired);
    // For Nothing this returns an empty reference without raising.
    return obj_;
}

int32_t Variant::errorCode() const {
    if (!isError()) mismatch();
    return int32_t(u_.i);
}

Variant Variant::changeType(VarType to) const {
    // Converting to Variant returns the value unchanged, even for arrays; every other target
    // rejects arrays.
    if (to == VarType::Variant) return *this;
    if (arr_) mismatch();
    // A same-type request returns the value itself, except for Object, which goes through toObject
    // so that a non-object raises Object required.
    if (to == type_ && to != VarType::Object) return *this;
    switch (to) {
    case VarType::Empty: return Variant();
    // Empty and Null targets give Empty or Null whatever the source was.
    case VarType::Null: return Variant::null();
    case VarType::I2: return Variant(toInteger());
    case VarType::I4: return Variant(toLong());
    case VarType::R4: return Variant(toSingle());
    case VarType::R8: return Variant(toDouble());
    case VarType::Cy: return Variant(toCurrency());
    case VarType::Date: return Variant(toDate());
    case VarType::Str: return Variant(toString());
    case VarType::Object: return Variant(toObject());
    case VarType::Error: return Variant::error(errorCode());
    case VarType::Bool: return Variant::fromVBool(toBool());
    case VarType::Decimal: return Variant(toDecimal());
    case VarType::UI1: return Variant(toByte());
    default: mismatch();
    }
}

std::optional<Variant> Variant::tryChangeType(VarType to) const noexcept {
    try {
        return changeType(to);
    } catch (...) {
        // Any exception from the conversion, not only automation errors, gives nullopt.
        return std::nullopt;
    }
}

const SafeArray& Variant::array() const {
    if (!arr_) mismatch();
    return *arr_;
}

SafeArray& Variant::array() {
    if (!arr_) mismatch();
    // Detaches before handing out a writable reference, so writes never reach other Variants that
    // share the array; the const overload leaves the array shared.
    detach();
    return *arr_;
}

void Variant::detach() {
    // Copies the array only when another Variant still holds it; a single owner keeps writing in
    // place.
    if (arr_ && arr_.use_count() > 1) arr_ = std::make_shared<SafeArray>(*arr_);
}

} // namespace plat
