/*
 * Converts Variant values to and from the tagged (qv) form carried on the bus. Each WireValue
 * pairs a VarType tag, with the array flag for arrays, with a D-Bus variant whose signature the
 * tag fixes. toWire and fromWire send scalars through scalarToWire and scalarFromWire, and arrays
 * through a structure of bounds plus tagged elements. Objects pass through the ObjectMapper, and
 * texts a D-Bus string cannot hold go as UTF-16 units. Incoming values are checked against the
 * signature each tag expects, and a mismatch throws WireError. The single-value toWire and
 * fromWire register the marshalling types first.
 */
#include <plat/rpc/wire.h>

#include <plat/base/error.h>

#include <QDBusMetaType>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <mutex>

namespace plat::rpc {
namespace {

// `(ybtu)`: a decimal's scale, sign and 96-bit mantissa.
struct WireDecimal {
    uchar scale = 0;
    bool negative = false;
    // low holds the mantissa's low 64 bits and high the next 32, which together make 96.
    qulonglong low = 0;
    uint high = 0;
};

// `(ii)`: one dimension of an array.
struct WireBound {
    qint32 lower = 0;
    // The element count of the dimension: its upper bound is lower + count - 1, so lower 1 with
    // count 3 covers 1 to 3.
    qint32 count = 0;
};

// `(a(ii)a(qv))`: an array's dimensions and its elements in storage order.
struct WireArray {
    QList<WireBound> bounds;
    // Each element carries its own tag, so an array of Variant can hold mixed types.
    WireList items;
};

} // namespace
} // namespace plat::rpc

// Q_DECLARE_METATYPE must stand at global scope, so the namespace is closed around it.
Q_DECLARE_METATYPE(plat::rpc::WireDecimal)
Q_DECLARE_METATYPE(plat::rpc::WireBound)
Q_DECLARE_METATYPE(plat::rpc::WireArray)

namespace plat::rpc {
namespace {

// Each operator<< must stream its fields in the same order as the matching operator>> reads them,
// as the signature gives: (ybtu) is scale, sign, low, high.
QDBusArgument& operator<<(QDBusArgument& arg, const WireDecimal& d) {
    arg.beginStructure();
    arg << d.scale << d.negative << d.low << d.high;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, WireDecimal& d) {
    arg.beginStructure();
    arg >> d.scale >> d.negative >> d.low >> d.high;
    arg.endStructure();
    return arg;
}
QDBusArgument& operator<<(QDBusArgument& arg, const WireBound& b) {
    arg.beginStructure();
    arg << b.lower << b.count;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, WireBound& b) {
    arg.beginStructure();
    arg >> b.lower >> b.count;
    arg.endStructure();
    return arg;
}
QDBusArgument& operator<<(QDBusArgument& arg, const WireArray& a) {
    arg.beginStructure();
    arg << a.bounds << a.items;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, WireArray& a) {
    arg.beginStructure();
    arg >> a.bounds >> a.items;
    arg.endStructure();
    return arg;
}

constexpr quint16 kArray = kArrayFlag;
// A longer dimension list is refused before any bound is read.
constexpr int kMaxDims = 60;

// Malformed incoming data throws WireError, while problems on the sending side use raise.
[[noreturn]] void bad(const QString& what) { throw WireError(what); }

// Empty, Null and the null text all travel as the byte 0, and only the tag tells them apart on
// arrival.
QDBusVariant noValue() { return QDBusVariant(QVariant::fromValue(uchar(0))); }

template <class T>
QDBusVariant boxed(const T& v) {
    return QDBusVariant(QVariant::fromValue(v));
}

// The D-Bus signature of what a variant holds.
QString signatureOf(const QVariant& v) {
    // A value still unmarshalled from a message stays a QDBusArgument, and its signature is read
    // from the argument itself.
    if (v.metaType() == QMetaType::fromType<QDBusArgument>()) return v.value<QDBusArgument>().currentSignature();
    const char* sig = QDBusMetaType::typeToSignature(v.metaType());
    // A type unknown to QtDBus gives an empty signature, which matches no expected one.
    return sig ? QString::fromLatin1(sig) : QString();
}

template <class T>
T unbox(const QVariant& v) {
    // qdbus_cast demarshals a value still in argument form; a value already converted is read
    // directly.
    if (v.metaType() == QMetaType::fromType<QDBusArgument>()) return qdbus_cast<T>(v.value<QDBusArgument>());
    return v.value<T>();
}

// A text a D-Bus string cannot carry: NUL characters or unpaired surrogates.
bool needsUnits(const QString& s) {
    // A proper surrogate pair, such as an emoji, is skipped as one unit; a NUL anywhere, a high
    // surrogate at the end or before a non-low unit, or a lone low surrogate sends the text as
    // units.
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        if (c.isNull()) return true;
        if (c.isHighSurrogate()) {
            if (i + 1 < n && s.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            return true;
        }
        if (c.isLowSurrogate()) return true;
    }
    return false;
}

// Empty, Null and nested arrays are not element types; Variant elements carry their own tags.
bool validElementType(quint16 t) {
    switch (VarType(t)) {
    case VarType::I2:
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::Cy:
    case VarType::Date:
    case VarType::Str:
    case VarType::Object:
    case VarType::Error:
    case VarType::Bool:
    case VarType::Variant:
    case VarType::Decimal:
    case VarType::UI1: return true;
    default: return false;
    }
}

QDBusVariant scalarToWire(const Variant& v, ObjectMapper* mapper) {
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null: return noValue();
    case VarType::I2: return boxed(qint16(v.toInteger()));
    case VarType::I4: return boxed(qint32(v.toLong()));
    // D-Bus has no float type, so a Single is widened to double, and scalarFromWire narrows it
    // back with a range check.
    case VarType::R4: return boxed(double(v.toSingle()));
    case VarType::R8: return boxed(v.toDouble());
    case VarType::Cy: return boxed(qlonglong(v.toCurrency().raw));
    case VarType::Date: return boxed(v.toDate().value);
    case VarType::Str: {
        const QString s = v.toString();
        // The null text goes as byte 0, while an empty but non-null text goes as the string "".
        if (s.isNull()) return noValue();
        if (!needsUnits(s)) return boxed(s);
        // Copies the UTF-16 code units as they are, lone surrogates and NULs included, into an aq
        // array.
        QList<ushort> units(s.size());
        std::memcpy(units.data(), s.utf16(), size_t(s.size()) * sizeof(ushort));
        return boxed(units);
    }
    case VarType::Object: {
        const ObjectRef obj = v.toObject();
        // Nothing goes as the root path /, which scalarFromWire turns back into Variant::nothing
        // without needing a mapper.
        if (!obj) return boxed(QDBusObjectPath(QStringLiteral("/")));
        // A live object cannot be sent without a mapper to export it.
        if (!mapper) raise(err::TypeMismatch);
        return boxed(mapper->exportObject(obj));
    }
    case VarType::Error: return boxed(qint32(v.errorCode()));
    // The comparison with 0 turns the stored Bool into a plain C++ bool, which marshals as b.
    case VarType::Bool: return boxed(v.toBool() != 0);
    case VarType::Decimal: {
        const Decimal d = v.toDecimal();
        WireDecimal w;
        w.scale = uchar(d.scale());
        w.negative = d.isNegative();
        // The mantissa is split in two: the cast keeps the low 64 bits, and the shift moves bits
        // 64 and up into high. A mantissa of 2^64 + 5 gives low 5 and high 1.
        w.low = qulonglong(d.mantissa());
        w.high = uint(d.mantissa() >> 64);
        return boxed(w);
    }
    case VarType::UI1: return boxed(uchar(v.toByte()));
    // Variant is only an element type, so as a scalar tag it falls through to TypeMismatch.
    case VarType::Variant: break;
    }
    raise(err::TypeMismatch);
}

// The message names the tag, the wanted signature and the one received.
void expect(const QString& sig, const char* want, quint16 tag) {
    if (sig != QLatin1String(want))
        bad(QStringLiteral("type %1 needs a value of signature %2, not %3").arg(tag).arg(QLatin1String(want), sig));
}

Variant scalarFromWire(quint16 tag, const QVariant& in, ObjectMapper* mapper) {
    // The signature is computed once for every case; Empty and Null ignore it along with the
    // value.
    const QString sig = signatureOf(in);
    switch (VarType(tag)) {
    case VarType::Empty: return Variant();
    case VarType::Null: return Variant::null();
    case VarType::I2: expect(sig, "n", tag); return Variant(int16_t(in.value<qint16>()));
    case VarType::I4: expect(sig, "i", tag); return Variant(int32_t(in.value<qint32>()));
    case VarType::R4: {
        expect(sig, "d", tag);
        const double d = in.value<double>();
        // Infinities and NaN pass unchanged, but a finite value beyond FLT_MAX, such as 1e39, is
        // refused rather than turned into infinity.
        if (std::isfinite(d) && std::fabs(d) > double(FLT_MAX)) bad(QStringLiteral("a Single out of range"));
        return Variant(float(d));
    }
    case VarType::R8: expect(sig, "d", tag); return Variant(in.value<double>());
    case VarType::Cy: expect(sig, "x", tag); return Variant(Currency::fromRaw(in.value<qlonglong>()));
    // A Date travels as a double day count.
    case VarType::Date: expect(sig, "d", tag); return Variant(OleDate::fromDays(in.value<double>()));
    case VarType::Str: {
        // A byte under the Str tag marks the null text, whatever the byte's value.
        if (sig == QLatin1String("y")) return Variant(QString());
        QString s;
        if (sig == QLatin1String("s")) {
            s = in.value<QString>();
        } else if (sig == QLatin1String("aq")) {
            const QList<ushort> units = unbox<QList<ushort>>(in);
            // QChar has the same size as ushort, so the units become the string directly, lone
            // surrogates included.
            s = QString(reinterpret_cast<const QChar*>(units.constData()), units.size());
        } else {
            bad(QStringLiteral("type 8 needs a value of signature s, aq or y, not %1").arg(sig));
        }
        // Never null here: the null text travels as `y 0`.
        if (s.isNull()) s = QStringLiteral("");
        return Variant(std::move(s));
    }
    case VarType::Object: {
        expect(sig, "o", tag);
        const QDBusObjectPath path = unbox<QDBusObjectPath>(in);
        // The root path is checked before the mapper, so nothing can arrive without a mapper.
        if (path.path() == QLatin1String("/")) return Variant::nothing();
        if (!mapper) bad(QStringLiteral("an object cannot be passed here"));
        return Variant(mapper->importObject(path));
    }
    case VarType::Error: expect(sig, "i", tag); return Variant::error(in.value<qint32>());
    case VarType::Bool: expect(sig, "b", tag); return Variant(in.value<bool>());
    case VarType::Decimal: {
        expect(sig, "(ybtu)", tag);
        const WireDecimal w = unbox<WireDecimal>(in);
        // Rebuilds the mantissa: high 1 and low 5 give 2^64 + 5.
        const Decimal::Mantissa m = (Decimal::Mantissa(w.high) << 64) | Decimal::Mantissa(w.low);
        try {
            // fromParts throws AutoError for values it cannot hold, and that becomes a WireError
            // here.
            return Variant(Decimal::fromParts(m, w.scale, w.negative));
        } catch (const AutoError&) {
            bad(QStringLiteral("a Decimal out of range"));
        }
    }
    case VarType::UI1: expect(sig, "y", tag); return Variant(uint8_t(in.value<uchar>()));
    case VarType::Variant: break;
    }
    // Unknown tags, and Variant used as a scalar tag, end here.
    bad(QStringLiteral("unknown type %1").arg(tag));
}

Variant arrayFromWire(quint16 tag, const QVariant& in, ObjectMapper* mapper) {
    // Strips the array flag to get the element type.
    const quint16 elem = tag & ~kArray;
    if (!validElementType(elem)) bad(QStringLiteral("no arrays of type %1").arg(elem));
    expect(signatureOf(in), "(a(ii)a(qv))", tag);
    const WireArray w = unbox<WireArray>(in);
    if (w.bounds.size() > kMaxDims) bad(QStringLiteral("too many dimensions"));
    std::vector<SafeArray::Bound> bounds;
    // The element count must match the dimensions; the product is checked before anything is made.
    qint64 total = w.bounds.isEmpty() ? 0 : 1;
    for (const WireBound& b : w.bounds) {
        if (b.count < 0) bad(QStringLiteral("a negative element count"));
        // The upper bound must fit in 32 bits: lower 2147483647 with count 2 reaches 2147483648
        // and is refused.
        if (qint64(b.lower) + b.count - 1 > INT32_MAX) bad(QStringLiteral("array bounds out of range"));
        total = b.count == 0 ? 0 : (total > w.items.size() ? total : total * b.count);
        bounds.push_back(SafeArray::Bound{b.lower, b.count});
    }
    if (total != w.items.size()) bad(QStringLiteral("the element count does not match the dimensions"));
    // The array is made only after its shape and element count have passed.
    SafeArray a(VarType(elem), std::move(bounds));
    for (qsizetype i = 0; i < w.items.size(); ++i) {
        const WireValue& item = w.items.at(i);
        // In an array of Variant each element may carry any tag; otherwise every element must
        // carry the array's element tag.
        if (VarType(elem) != VarType::Variant && item.tag != elem) bad(QStringLiteral("an element of another type"));
        // Elements are stored by storage index, and each one is converted recursively, so nested
        // values get the same checks.
        a.setStored(size_t(i), fromWire(item, mapper));
    }
    return Variant(std::move(a));
}

} // namespace

// A WireValue travels as the structure (qv): its tag, then its variant.
QDBusArgument& operator<<(QDBusArgument& arg, const WireValue& v) {
    arg.beginStructure();
    arg << v.tag << v.value;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, WireValue& v) {
    arg.beginStructure();
    arg >> v.tag >> v.value;
    arg.endStructure();
    return arg;
}

// Streams index, then value, in the order operator>> reads them.
QDBusArgument& operator<<(QDBusArgument& arg, const WireWritten& v) {
    arg.beginStructure();
    arg << v.index << v.value;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, WireWritten& v) {
    arg.beginStructure();
    arg >> v.index >> v.value;
    arg.endStructure();
    return arg;
}

void registerWireTypes() {
    // call_once registers the types once even with concurrent callers; each later toWire or
    // fromWire call passes through it cheaply.
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<WireValue>();
        qDBusRegisterMetaType<WireList>();
        qDBusRegisterMetaType<WireWritten>();
        qDBusRegisterMetaType<WireWrittenList>();
        qDBusRegisterMetaType<WireDecimal>();
        qDBusRegisterMetaType<WireBound>();
        // The list types need registering on their own: a(ii) for the bounds and aq for texts sent
        // as units.
        qDBusRegisterMetaType<QList<WireBound>>();
        qDBusRegisterMetaType<WireArray>();
        qDBusRegisterMetaType<QList<ushort>>();
    });
}

WireValue toWire(const Variant& v, ObjectMapper* mapper) {
    registerWireTypes();
    WireValue w;
    // The tag is varType(), and fromWire reads it back through its kArray bit to choose the array
    // path.
    w.tag = v.varType();
    if (!v.isArray()) {
        w.value = scalarToWire(v, mapper);
        return w;
    }
    const SafeArray& a = v.array();
    WireArray arr;
    // Each dimension is sent as its lower bound and its count, where count is ubound - lbound + 1:
    // bounds 0 to 9 send (0,10).
    for (int32_t d = 1; d <= a.dims(); ++d) arr.bounds.append(WireBound{a.lbound(d), a.ubound(d) - a.lbound(d) + 1});
    arr.items.reserve(qsizetype(a.size()));
    // Elements go in the order of values(), which arrayFromWire stores back by the same index.
    for (const Variant& e : a.values()) arr.items.append(toWire(e, mapper));
    w.value = boxed(arr);
    return w;
}

Variant fromWire(const WireValue& w, ObjectMapper* mapper) {
    registerWireTypes();
    const QVariant in = w.value.variant();
    // A variant with nothing in it is refused before the tag is looked at.
    if (!in.isValid()) bad(QStringLiteral("a value without content"));
    if (w.tag & kArray) return arrayFromWire(w.tag, in, mapper);
    return scalarFromWire(w.tag, in, mapper);
}

WireList toWire(const std::vector<Variant>& values, ObjectMapper* mapper) {
    WireList list;
    list.reserve(qsizetype(values.size()));
    for (const Variant& v : values) list.append(toWire(v, mapper));
    return list;
}

std::vector<Variant> fromWireList(const WireList& list, ObjectMapper* mapper) {
    std::vector<Variant> out;
    out.reserve(size_t(list.size()));
    for (const WireValue& w : list) out.push_back(fromWire(w, mapper));
    return out;
}

// Compares two values as the wire distinguishes them: equal varType, and for arrays also equal
// bounds in every dimension and equal elements.
bool sameValue(const Variant& a, const Variant& b) {
    if (a.varType() != b.varType()) return false;
    if (a.isArray()) {
        const SafeArray& x = a.array();
        const SafeArray& y = b.array();
        if (x.dims() != y.dims() || x.size() != y.size()) return false;
        for (int32_t d = 1; d <= x.dims(); ++d)
            if (x.lbound(d) != y.lbound(d) || x.ubound(d) != y.ubound(d)) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!sameValue(x.values()[i], y.values()[i])) return false;
        return true;
    }
    switch (a.type()) {
    case VarType::Empty:
    // Empty and Null carry no value, so an equal type is enough.
    case VarType::Null: return true;
    case VarType::I2: return a.toInteger() == b.toInteger();
    case VarType::I4: return a.toLong() == b.toLong();
    case VarType::UI1: return a.toByte() == b.toByte();
    case VarType::Bool: return a.toBool() == b.toBool();
    case VarType::Error: return a.errorCode() == b.errorCode();
    case VarType::Cy: return a.toCurrency() == b.toCurrency();
    case VarType::R4: {
        const float x = a.toSingle(), y = b.toSingle();
        // Floats are compared bit for bit, so a NaN equals the same NaN, and 0.0 differs from
        // -0.0.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case VarType::R8:
    case VarType::Date: {
        // Equal varTypes mean both values are Dates or both are R8, and each is read as its raw
        // double.
        const double x = a.type() == VarType::Date ? a.toDate().value : a.toDouble();
        const double y = b.type() == VarType::Date ? b.toDate().value : b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case VarType::Str: {
        const QString x = a.toString(), y = b.toString();
        // The null text and the empty text differ here, as they do on the wire.
        return x.isNull() == y.isNull() && x == y;
    }
    case VarType::Object: return a.toObject() == b.toObject();
    case VarType::Decimal: {
        const Decimal x = a.toDecimal(), y = b.toDecimal();
        // Parts are compared, not amounts: 1 (mantissa 1, scale 0) differs from 1.00 (mantissa
        // 100, scale 2).
        return x.mantissa() == y.mantissa() && x.scale() == y.scale() && x.isNegative() == y.isNegative();
    }
    case VarType::Variant: break;
    }
    // Variant, and any type not handled above, never compare equal.
    return false;
}

} // namespace plat::rpc
