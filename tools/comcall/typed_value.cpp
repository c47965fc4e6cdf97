/*
 * Converts between plat::Variant values and the typed text comcall reads from its command line and
 * prints as results. parseTyped matches the bare keywords first, then splits at the first colon,
 * lowercases the prefix and passes the rest to a reader for that type: wholeNumber, realNumber,
 * currency, unquoted or Qt's ISO date parsing. An unknown prefix falls back to a plain string.
 * printTyped goes the other way, printing the scalar types in forms parseTyped accepts: shortest
 * round-trip numbers, currency without trailing zeros, escaped strings and a date alone at
 * midnight.
 */
#include "typed_value.h"

#include <charconv>
#include <cmath>
#include <string>

namespace comcall {
namespace {

// Only the conversion is checked here; the caller checks each type's range, so "i2:40000" passes
// this step and fails later.
std::optional<int64_t> wholeNumber(const QString& t) {
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    return ok ? std::optional<int64_t>(v) : std::nullopt;
}

// from_chars must use up the whole text, so "1.5x" and "" fail. It takes no leading '+' and
// ignores the locale, so "1,5" is refused.
std::optional<double> realNumber(const QString& t) {
    const std::string s = t.toStdString();
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// Exact decimal text to currency: up to four decimals.
std::optional<plat::Currency> currency(const QString& t) {
    QString s = t;
    // The sign comes off first so the magnitude is built unsigned and negated once at the end;
    // "-0.0001" gives whole "" and frac "0001".
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative || s.startsWith(QLatin1Char('+'))) s.remove(0, 1);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? s : s.left(dot), frac = dot < 0 ? QString() : s.mid(dot + 1);
    // A lone sign or "." has no digits and is refused, while ".5" and "5." are both accepted.
    if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
    // More than four decimals cannot be held exactly, so "1.23456" is refused rather than rounded.
    if (frac.size() > 4) return std::nullopt;
    for (QChar c : whole + frac)
        if (!c.isDigit()) return std::nullopt;
    bool ok = true;
    const qulonglong w = whole.isEmpty() ? 0 : whole.toULongLong(&ok);
    // The whole part is bounded so that its product with kScale stays within int64.
    if (!ok || w > uint64_t(INT64_MAX / plat::Currency::kScale)) return std::nullopt;
    // The fraction is padded on the right to four digits, so "1.5" gives f = 5000 and raw = 1 *
    // kScale + 5000.
    const int64_t f = frac.isEmpty() ? 0 : frac.leftJustified(4, QLatin1Char('0')).toLongLong();
    const int64_t raw = int64_t(w) * plat::Currency::kScale + f;
    return plat::Currency::fromRaw(negative ? -raw : raw);
}

QString shortest(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, end - buf);
}

// The float overload gives the shortest text for the float itself, so r4:2.25 is not widened to
// double digits first.
QString shortest(float v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, end - buf);
}

// Escapes exactly the characters unquoted turns back, so the printed text reads back as the same
// string.
QString quoted(const QString& s) {
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case 0: out += QStringLiteral("\\0"); break;
        default: out += c;
        }
    }
    return out + QLatin1Char('"');
}

std::optional<QString> unquoted(const QString& s) {
    if (!(s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))) return s;
    QString out;
    for (qsizetype i = 1; i < s.size() - 1; ++i) {
        QChar c = s[i];
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A backslash right before the closing quote escapes that quote, which leaves the string
        // unterminated, so it is refused.
        if (++i >= s.size() - 1) return std::nullopt;
        switch (s[i].unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case '0': out += QChar(0); break;
        default: out += s[i];
        }
    }
    return out;
}

} // namespace

std::optional<plat::Variant> parseTyped(const QString& text,
                                        const std::function<plat::ObjectRef(const QString&)>& makeObject) {
    using plat::Variant;
    // The keywords are matched exactly and before the split, so "Empty" has no colon and ends up
    // as the string "Empty".
    if (text == QLatin1String("empty")) return Variant();
    if (text == QLatin1String("null")) return Variant::null();
    if (text == QLatin1String("missing")) return Variant::missing();
    if (text == QLatin1String("nothing")) return Variant::nothing();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // The lowercasing makes "I4:5" equal to "i4:5". Text without a colon gets an empty type and
    // falls through to the string case.
    const QString type = colon < 0 ? QString() : text.left(colon).toLower();
    const QString value = colon < 0 ? QString() : text.mid(colon + 1);
    if (type == QLatin1String("i2") || type == QLatin1String("i4") || type == QLatin1String("ui1") ||
        type == QLatin1String("err")) {
        auto n = wholeNumber(value);
        if (!n) return std::nullopt;
        // "ui1:-1" and "i2:40000" match none of these ranges and reach the refusal below.
        if (type == QLatin1String("i2") && *n >= INT16_MIN && *n <= INT16_MAX) return Variant(int16_t(*n));
        if (type == QLatin1String("i4") && *n >= INT32_MIN && *n <= INT32_MAX) return Variant(int32_t(*n));
        if (type == QLatin1String("ui1") && *n >= 0 && *n <= 255) return Variant(uint8_t(*n));
        // err also accepts the unsigned 32-bit range, and the cast wraps it, so "err:4294967295"
        // stores -1.
        if (type == QLatin1String("err") && *n >= INT32_MIN && *n <= UINT32_MAX) return Variant::error(int32_t(*n));
        return std::nullopt;
    }
    if (type == QLatin1String("r4") || type == QLatin1String("r8")) {
        auto d = realNumber(value);
        if (!d) return std::nullopt;
        // An r4 is read as a double and then narrowed, so it is rounded once to float precision.
        return type == QLatin1String("r4") ? Variant(float(*d)) : Variant(*d);
    }
    if (type == QLatin1String("cy")) {
        auto c = currency(value);
        return c ? std::optional<Variant>(Variant(*c)) : std::nullopt;
    }
    if (type == QLatin1String("b")) {
        if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return Variant(true);
        if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return Variant(false);
        return std::nullopt;
    }
    if (type == QLatin1String("s")) {
        auto s = unquoted(value);
        return s ? std::optional<Variant>(Variant(*s)) : std::nullopt;
    }
    if (type == QLatin1String("date")) {
        // A full date-time is tried first. A date alone, as in "date:2024-05-01", fails that step
        // and is read as a date without a time.
        QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(value, Qt::ISODate);
            if (!d.isValid()) return std::nullopt;
            return Variant(plat::OleDate::fromDate(d));
        }
        return Variant(plat::OleDate::fromDate(dt.date(), dt.time()));
    }
    if (type == QLatin1String("obj")) return Variant(makeObject(value));
    // Any other prefix keeps the whole text, prefix included, so both "bare words" and "x:1"
    // become strings.
    return Variant(text);
}

QString printTyped(const plat::Variant& v) {
    using plat::VarType;
    // Arrays print their elements recursively as array[a, b], a form parseTyped has no reader for.
    if (v.isArray()) {
        QStringList items;
        for (const plat::Variant& e : v.array().values()) items << printTyped(e);
        return QStringLiteral("array[") + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    switch (v.type()) {
    case VarType::Empty: return QStringLiteral("empty");
    case VarType::Null: return QStringLiteral("null");
    case VarType::I2: return QStringLiteral("i2:%1").arg(v.toInteger());
    case VarType::I4: return QStringLiteral("i4:%1").arg(v.toLong());
    case VarType::UI1: return QStringLiteral("ui1:%1").arg(v.toByte());
    case VarType::R4: return QStringLiteral("r4:") + shortest(v.toSingle());
    case VarType::R8: return QStringLiteral("r8:") + shortest(v.toDouble());
    case VarType::Cy: {
        const int64_t raw = v.toCurrency().raw;
        // The magnitude is taken through unsigned arithmetic so that INT64_MIN negates without
        // overflow.
        const uint64_t mag = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
        QString text = QString::number(mag / 10000);
        // Trailing zeros of the four-digit fraction are dropped. Raw 15000 gives "1" and "5000",
        // so "cy:1.5". Raw -1 gives "0" and "0001", so "cy:-0.0001". A zero fraction prints no
        // dot, as in cy:12.
        if (const uint64_t frac = mag % 10000) {
            QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
            while (f.endsWith(QLatin1Char('0'))) f.chop(1);
            text += QLatin1Char('.') + f;
        }
        return QStringLiteral("cy:") + (raw < 0 ? QStringLiteral("-") : QString()) + text;
    }
    case VarType::Date: {
        const plat::OleDate d = v.toDate();
        const QTime t = d.time();
        const QString day = d.date().toString(Qt::ISODate);
        return QStringLiteral("date:") +
               (t == QTime(0, 0) ? day : day + QLatin1Char('T') + t.toString(QStringLiteral("HH:mm:ss")));
    }
    case VarType::Str: return QStringLiteral("s:") + quoted(v.toString());
    case VarType::Bool: return v.toBool() ? QStringLiteral("b:True") : QStringLiteral("b:False");
    // Missing shares the Error type and prints as its keyword, so it reads back as missing rather
    // than as an err: value.
    case VarType::Error: return v.isMissing() ? QStringLiteral("missing") : QStringLiteral("err:%1").arg(v.errorCode());
    // An object that is set prints only as object, which parseTyped would read back as the string
    // "object".
    case VarType::Object: return v.isNothing() ? QStringLiteral("nothing") : QStringLiteral("object");
    case VarType::Decimal: return QStringLiteral("dec:") + v.toString();
    default: return QStringLiteral("vt%1").arg(v.varType());
    }
}

} // namespace comcall
