// Values crossing the bus in their wire form: every type comes back as the same value, and a
// malformed value is refused with a clear error rather than read wrongly.
#include "bus_pair.h"

#include <plat/base/error.h>
#include <plat/rpc/wire.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace plat;
using namespace plat::rpc;

namespace {

// A dispatch object that does nothing when invoked; the tests use only its identity, checking that
// the very same shared pointer comes back after a trip.
class Thing : public IDispatch {
public:
    Variant invoke(const QString&, CallKind, std::vector<Variant>&) override { return Variant(); }
};

// Paths "/obj/N" for the objects it was given, and back.
class TableMapper : public ObjectMapper {
public:
    // Appends the object and names it by its index, so the first export becomes /obj/0; exporting
    // the same object again adds a second entry rather than reusing the first.
    QDBusObjectPath exportObject(const ObjectRef& obj) override {
        objects.push_back(obj);
        return QDBusObjectPath(QStringLiteral("/obj/%1").arg(objects.size() - 1));
    }
    ObjectRef importObject(const QDBusObjectPath& path) override {
        const QString p = path.path();
        // A path without the "/obj/" prefix is refused with ObjectRequired; after the prefix, a
        // tail that toInt cannot read becomes 0, and an index past the table makes at() throw
        // std::out_of_range.
        if (!p.startsWith(QLatin1String("/obj/"))) plat::raise(err::ObjectRequired, {}, p);
        return objects.at(size_t(p.mid(5).toInt()));
    }
    std::vector<ObjectRef> objects;
};

class Wire : public ::testing::Test {
protected:
    // Runs before every test, so the D-Bus marshalling of WireValue is registered before any echo
    // is made.
    void SetUp() override { registerWireTypes(); }

    // The value after a trip over the bus and back.
    Variant trip(const Variant& v, ObjectMapper* mapper = nullptr) {
        // The echo sends the value through real D-Bus marshalling and back, so a type that only
        // survives in memory fails here.
        const QDBusMessage reply = peer.echo({QVariant::fromValue(toWire(v, mapper))});
        // A failed call is only recorded, not fatal; decoding still goes on with whatever
        // arguments came back.
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
        EXPECT_EQ(reply.signature(), QStringLiteral("(qv)"));
        return fromWire(qdbus_cast<WireValue>(reply.arguments().value(0)), mapper);
    }

    // What arrives when a peer sends exactly `w`.
    Variant tripRaw(const WireValue& w) {
        // The exact tag and payload are sent, skipping toWire and any mapper, so a test can send a
        // value toWire would never produce; errors from fromWire reach the caller.
        const QDBusMessage reply = peer.echo({QVariant::fromValue(w)});
        return fromWire(qdbus_cast<WireValue>(reply.arguments().value(0)));
    }

    rpctest::EchoPeer peer;
};

// Only a WireError is turned into its message; any other exception passes through, and the fixed
// text (no error) marks a call that threw nothing.
QString wireError(const std::function<void()>& f) {
    try {
        f();
    } catch (const WireError& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

// A two-dimensional array of Variants whose second dimension starts at -1, holding a text, a
// nested array that contains a null, and a null text, with the other cells left at their defaults.
SafeArray grid() {
    SafeArray a(VarType::Variant, {{0, 2}, {-1, 3}});
    a.set({0, -1}, Variant("corner"));
    a.set({1, 1}, Variant(SafeArray::ofValues({Variant(int16_t(1)), Variant::null()})));
    a.set({0, 0}, Variant(QString()));
    return a;
}

TEST_F(Wire, EveryTypeComesBackTheSame) {
    SafeArray texts(VarType::Str, 1, 3);
    texts.set(1, Variant("a"));
    texts.set(2, Variant(QString()));
    const struct {
        const char* what;
        Variant value;
    } cases[] = {
        {"empty", Variant()},
        {"null", Variant::null()},
        {"integer min", Variant(int16_t(-32768))},
        {"long max", Variant(int32_t(2147483647))},
        {"byte", Variant(uint8_t(255))},
        {"single", Variant(1.1f)},
        {"double", Variant(-2.5e-300)},
        {"negative zero", Variant(-0.0)},
        {"NaN", Variant(std::numeric_limits<double>::quiet_NaN())},
        {"currency", Variant(kCurrencyMin)},
        {"date", Variant(OleDate::fromDays(-1.25))},
        {"text", Variant("Ormlet ä €")},
        {"empty text", Variant(QStringLiteral(""))},
        {"null text", Variant(QString())},
        {"text with NUL", Variant(QString::fromUtf16(u"a\0b", 3))},
        {"unpaired surrogate", Variant(QString::fromUtf16(u"x\xD800y", 3))},
        {"surrogate pair", Variant(QString::fromUtf16(u"\xD83D\xDE00", 2))},
        {"true", Variant(true)},
        {"false", Variant(false)},
        {"omitted argument", Variant::missing()},
        {"error", Variant::error(int32_t(0x800A01B6))},
        {"decimal", Variant(Decimal::fromParts(Decimal::kMantissaLimit - 1, 28, true))},
        {"decimal scale kept", Variant(Decimal::fromParts(1250, 3, false))},
        {"nothing", Variant::nothing()},
        {"typed array with a null text", Variant(texts)},
        {"empty array", Variant(SafeArray(VarType::I4, 0, -1))},
        {"two dimensions, nested", Variant(grid())},
    };
    // sameValue tells int16 from int32, a null text from an empty one and 0.0 from -0.0, but
    // counts NaN equal to itself, so each case fails on any change of type or form.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Variant back = trip(c.value);
        EXPECT_TRUE(sameValue(back, c.value)) << qPrintable(back.typeName());
    }
}

TEST_F(Wire, TextsTravelAsPlainStringsWhenTheyCan) {
    // A text without NUL goes as a plain D-Bus string; one holding NUL goes as a list of UTF-16
    // units, because a D-Bus string cannot contain NUL.
    EXPECT_EQ(toWire(Variant("plain")).value.variant().metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(toWire(Variant(QString::fromUtf16(u"a\0", 2))).value.variant().metaType(),
              QMetaType::fromType<QList<ushort>>());
    // What a D-Bus client writes for a text.
    EXPECT_EQ(tripRaw(WireValue{8, QDBusVariant(QStringLiteral("hi"))}).toString(), QStringLiteral("hi"));
    // A null QString reaches the other side as an empty D-Bus string, and tag 8 must turn it into
    // an empty text, not a null one.
    const Variant empty = tripRaw(WireValue{8, QDBusVariant(QString())});
    EXPECT_FALSE(empty.toString().isNull());
}

TEST_F(Wire, ObjectsTravelAsPaths) {
    TableMapper mapper;
    auto thing = std::make_shared<Thing>();
    const Variant back = trip(Variant(ObjectRef(thing)), &mapper);
    EXPECT_EQ(back.toObject(), thing);
    // One export for one object: the table holds exactly one entry after the round trip.
    ASSERT_EQ(mapper.objects.size(), 1u);

    // Index 0 holds the object and index 1 is left unset; the unset Object slot must come back as
    // Nothing.
    SafeArray list(VarType::Object, 0, 1);
    list.set(0, Variant(ObjectRef(thing)));
    const Variant arr = trip(Variant(list), &mapper);
    EXPECT_EQ(arr.array().at(0).toObject(), thing);
    EXPECT_TRUE(arr.array().at(1).isNothing());

    // Without a mapper only Nothing can be sent.
    try {
        // Without a mapper, a live object is refused with the TypeMismatch automation error rather
        // than a WireError.
        toWire(Variant(ObjectRef(thing)));
        FAIL();
    } catch (const AutoError& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
    // On the receiving side, tag 9 with a path but no mapper to import it must raise a WireError.
    EXPECT_NE(wireError([&] {
                  tripRaw(WireValue{9, QDBusVariant(QVariant::fromValue(QDBusObjectPath("/x")))});
              }),
              QStringLiteral("(no error)"));
}

// An array value built by hand, as any D-Bus client could write it: (a(ii)a(qv)).
QDBusVariant arrayValue(QList<std::pair<int, int>> bounds, WireList items) {
    // Registers marshallers for the pair and the list, so the bounds are written as an a(ii)
    // array.
    qDBusRegisterMetaType<std::pair<int, int>>();
    qDBusRegisterMetaType<QList<std::pair<int, int>>>();
    // The structure is written by hand, so the bounds and the items need not agree with each
    // other.
    QDBusArgument a;
    a.beginStructure();
    a << bounds << items;
    a.endStructure();
    return QDBusVariant(QVariant::fromValue(a));
}

// Each case breaks one rule. A tag carries a payload of another D-Bus type, or the tag is unknown,
// or a double is too large for a single. Or an array's bounds, element count or element tags do
// not fit. In the last case the two dimensions multiply to 4e18 elements against the one sent, so
// it must be refused rather than sized.
TEST_F(Wire, MalformedValuesAreRefused) {
    const struct {
        const char* what;
        WireValue value;
    } cases[] = {
        {"integer sent as long", WireValue{2, QDBusVariant(qint32(5))}},
        {"long sent as text", WireValue{3, QDBusVariant(QStringLiteral("5"))}},
        {"boolean sent as byte", WireValue{11, QDBusVariant(QVariant::fromValue(uchar(1)))}},
        {"unknown type", WireValue{99, QDBusVariant(qint32(5))}},
        {"bare Variant type", WireValue{12, QDBusVariant(qint32(5))}},
        {"single out of range", WireValue{4, QDBusVariant(1e300)}},
        {"text as number", WireValue{8, QDBusVariant(qint32(5))}},
        {"array that is no array", WireValue{0x2003, QDBusVariant(qint32(5))}},
        {"array of Empty", WireValue{0x2000, arrayValue({}, {})}},
        {"count mismatch", WireValue{0x2003, arrayValue({{0, 3}}, {WireValue{3, QDBusVariant(qint32(1))}})}},
        {"negative count", WireValue{0x2003, arrayValue({{0, -1}}, {})}},
        {"element of another type",
         WireValue{0x2003, arrayValue({{0, 1}}, {WireValue{8, QDBusVariant(QStringLiteral("x"))}})}},
        {"huge dimensions, few elements",
         WireValue{0x2003, arrayValue({{0, 2000000000}, {0, 2000000000}}, {WireValue{3, QDBusVariant(qint32(1))}})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(wireError([&] { tripRaw(c.value); }), QStringLiteral("(no error)"));
    }
}

// Each case is a difference sameValue must see, or must ignore. These are integer width, a null
// against an empty text, object identity and the sign of zero. Also NaN against NaN, nested arrays
// compared by content, and arrays that differ only in their bounds.
TEST(SameValue, TellsChangedArguments) {
    auto a = std::make_shared<Thing>(), b = std::make_shared<Thing>();
    const struct {
        Variant x, y;
        bool same;
    } cases[] = {
        {Variant(int16_t(1)), Variant(int32_t(1)), false},
        {Variant(QString()), Variant(QStringLiteral("")), false},
        {Variant("a"), Variant("a"), true},
        {Variant(ObjectRef(a)), Variant(ObjectRef(a)), true},
        {Variant(ObjectRef(a)), Variant(ObjectRef(b)), false},
        {Variant(0.0), Variant(-0.0), false},
        {Variant(std::nan("")), Variant(std::nan("")), true},
        {Variant(grid()), Variant(grid()), true},
        {Variant(SafeArray(VarType::I2, 0, 1)), Variant(SafeArray(VarType::I2, 1, 2)), false},
    };
    for (const auto& c : cases) EXPECT_EQ(sameValue(c.x, c.y), c.same) << qPrintable(c.x.typeName());
}

} // namespace
