/*
 * Checks how Variant converts between its types under the pinned English locale. It covers
 * rounding and range checks into the whole types, and parsing of numeric text with locale
 * separators, currency signs and sign forms. It also covers text written from numbers, Boolean and
 * Currency rules, changeType, the isNumeric and isDate predicates, and type numbers and names.
 * Objects answer through their default member, and the SafeArray tests cover bounds, coercion and
 * copying. Many expectations are error numbers from vtest::errorOf, where 0 means the call did not
 * raise.
 */
#include "variant_testing.h"

#include <cmath>

using namespace plat;
using vtest::errorOf;
using vtest::same;

namespace {

class Coercion : public vtest::EnglishLocale {};

struct ToInteger {
    Variant in;
    int32_t result; // when error is 0
    int32_t error;
};

} // namespace

TEST_F(Coercion, ToIntegerRoundsHalvesToEvenAndChecksRange) {
    // toInteger rounds half to even before the Integer range check, so 32767.5 becomes 32768 and
    // overflows (6), while -32768.5 becomes the even -32768 and fits. Empty gives 0 and Null error
    // 94. Text without a number, or blank text, gives 13; text may carry thousands separators, a
    // currency sign, an exponent, parentheses or a trailing minus.
    const ToInteger cases[] = {
        {Variant(2.5), 2, 0},
        {Variant(3.5), 4, 0},
        {Variant(-2.5), -2, 0},
        {Variant(-3.5), -4, 0},
        {Variant(2.5000001), 3, 0},
        {Variant(32767.4), 32767, 0},
        {Variant(32767.5), 0, 6}, // rounds to 32768
        {Variant(-32768.5), -32768, 0},
        {Variant(-32768.6), 0, 6},
        {Variant(int32_t(40000)), 0, 6},
        {Variant(Currency::fromRaw(25000)), 2, 0}, // 2.5
        {Variant(Currency::fromRaw(35000)), 4, 0},
        {Variant(Currency::fromRaw(-25000)), -2, 0},
        {Variant(true), -1, 0},
        {Variant(false), 0, 0},
        {Variant(), 0, 0},
        {Variant::null(), 0, 94},
        {Variant("2.5"), 2, 0},
        {Variant(" 12 "), 12, 0},
        {Variant("1,234"), 1234, 0},
        {Variant("&HFFFF"), -1, 0},
        {Variant("&h7fff"), 32767, 0},
        {Variant("&H10000"), 0, 6},
        {Variant("&O17"), 15, 0},
        {Variant("abc"), 0, 13},
        {Variant(""), 0, 13},
        {Variant("   "), 0, 13},
        {Variant("1e3"), 1000, 0},
        {Variant("(5)"), -5, 0},
        {Variant("5-"), -5, 0},
        {Variant("$7"), 7, 0},
        {Variant(std::nan("")), 0, 6},
        {Variant::error(5), 0, 13},
    };
    for (const ToInteger& c : cases) {
        int16_t got = 0;
        const int32_t e = errorOf([&] { got = c.in.toInteger(); });
        EXPECT_EQ(e, c.error) << ::testing::PrintToString(c.in);
        if (!c.error) {
            EXPECT_EQ(got, c.result) << ::testing::PrintToString(c.in);
        }
    }
}

TEST_F(Coercion, LimitsOfEachWholeType) {
    struct Case {
        VarType to;
        double inside, outside;
    } cases[] = {
        {VarType::UI1, 255, 256},
        {VarType::UI1, 0, -1},
        {VarType::I2, 32767, 32768},
        {VarType::I2, -32768, -32769},
        {VarType::I4, 2147483647, 2147483648.0},
        {VarType::I4, -2147483648.0, -2147483649.0},
        {VarType::UI1, 255.49, 255.5},
        {VarType::I4, 2147483647.49, 2147483647.5},
    };
    // Each row pairs a value just inside a type's range with one just outside. Halves round to
    // even first, so 255.5 becomes 256 and 2147483647.5 becomes 2147483648, both out of range.
    // tryChangeType signals failure with an empty optional, while changeType raises.
    for (const Case& c : cases) {
        const auto ok = Variant(c.inside).tryChangeType(c.to);
        ASSERT_TRUE(ok.has_value()) << c.inside;
        EXPECT_EQ(ok->type(), c.to);
        EXPECT_EQ(errorOf([&] { (void)Variant(c.outside).changeType(c.to); }), 6) << c.outside;
    }
    EXPECT_EQ(Variant("2147483647").toLong(), 2147483647);
    EXPECT_EQ(Variant("&HFFFFFFFF").toLong(), -1);
    EXPECT_EQ(Variant("&H8000").toLong(), -32768); // 16-bit hex counts as an Integer
    // Five hex digits no longer fit in 16 bits, so the text is read as a 32-bit value and stays
    // positive.
    EXPECT_EQ(Variant("&H18000").toLong(), 0x18000);
    EXPECT_EQ(errorOf([] { (void)Variant("&H100000000").toLong(); }), 6);
    EXPECT_EQ(errorOf([] { (void)Variant(1e39).toSingle(); }), 6);
    EXPECT_EQ(errorOf([] { (void)Variant("1e400").toDouble(); }), 6);
    EXPECT_EQ(Variant("1e-400").toDouble(), 0.0);
}

TEST_F(Coercion, TextsWithTheLocalesSeparators) {
    // Under German separators the period groups thousands and the comma marks decimals. The euro
    // sign is accepted here, but it raises 13 under the default locale, as does a second decimal
    // comma.
    locale_.value = vtest::germanLocale();
    EXPECT_EQ(Variant("1.234,5").toDouble(), 1234.5);
    EXPECT_EQ(Variant("-0,25").toDouble(), -0.25);
    EXPECT_EQ(Variant("12,5 \u20AC").toCurrency(), Currency::fromRaw(125000));
    EXPECT_EQ(Variant(1234.5).toString(), QStringLiteral("1234,5"));
    EXPECT_EQ(errorOf([] { (void)Variant("1,5,5").toDouble(); }), 13);
    EXPECT_EQ(errorOf([] { (void)Variant("1.5").toDouble(); }), 0); // a thousands separator: 15
    EXPECT_TRUE(Variant("1.000").isNumeric());
    EXPECT_EQ(Variant("1.000").toLong(), 1000);
    locale_.value = LocaleInfo{};
    EXPECT_EQ(Variant("1,234.5").toDouble(), 1234.5);
    EXPECT_EQ(errorOf([] { (void)Variant("1,5").toCurrency(); }), 0); // thousands separator in the whole part
    // Under the default locale the comma groups thousands, so 1,5 reads as fifteen whole units.
    EXPECT_EQ(Variant("1,5").toCurrency(), Currency::fromWhole(15));
    EXPECT_EQ(errorOf([] { (void)Variant("12,5 \u20AC").toCurrency(); }), 13);
}

TEST_F(Coercion, TextOfNumbers) {
    struct Case {
        Variant in;
        const char* text;
    } cases[] = {
        {Variant(0.1), "0.1"},
        {Variant(1e20), "1E+20"},
        {Variant(1e15), "1E+15"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(1234567890123456.0), "1.23456789012346E+15"},
        {Variant(0.0001), "0.0001"},
        {Variant(0.00001), "1E-05"},
        {Variant(-1.5), "-1.5"},
        {Variant(-0.0), "0"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(0.1f), "0.1"},
        {Variant(1e7f), "1E+07"},
        {Variant(1234567.0f), "1234567"},
        {Variant(int16_t(-32768)), "-32768"},
        {Variant(uint8_t(255)), "255"},
        {Variant(Currency::fromRaw(15000)), "1.5"},
        {Variant(Currency::fromRaw(-1)), "-0.0001"},
        {Variant(kCurrencyMax), "922337203685477.5807"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(), ""},
    };
    // Doubles print with up to 15 significant digits and switch to E notation from 1E+15 and below
    // 0.0001. Singles print with up to 7 digits, so 1234567 stays plain. -0 prints as 0, and
    // Currency drops trailing zeros.
    for (const auto& c : cases) EXPECT_EQ(c.in.toString(), QString::fromUtf8(c.text)) << c.text;
    // Empty converts to an empty but non-null text, while a Variant holding a null QString keeps
    // it null and still counts as a String.
    EXPECT_FALSE(Variant().toString().isNull());
    EXPECT_TRUE(Variant(QString()).toString().isNull());
    EXPECT_TRUE(Variant(QString()).isString());
    EXPECT_EQ(errorOf([] { (void)Variant::null().toString(); }), 94);
}

TEST_F(Coercion, Booleans) {
    struct Case {
        Variant in;
        VBool result;
        int32_t error;
    } cases[] = {
        {Variant("True"), kTrue, 0},     {Variant("false"), kFalse, 0}, {Variant(" TRUE "), kTrue, 0},
        {Variant("0"), kFalse, 0},       {Variant("-2"), kTrue, 0},     {Variant("yes"), kFalse, 13},
        {Variant(0.5), kTrue, 0},        {Variant(), kFalse, 0},        {Variant::null(), kFalse, 94},
        {Variant(int16_t(2)), kTrue, 0},
    };
    // Text converts only when it reads True or False, in any case and with blanks around, or when
    // it is a number. Any nonzero number is True, 0.5 included, without rounding; yes raises 13.
    for (const auto& c : cases) {
        VBool got = 0;
        EXPECT_EQ(errorOf([&] { got = c.in.toBool(); }), c.error) << ::testing::PrintToString(c.in);
        if (!c.error) {
            EXPECT_EQ(got, c.result) << ::testing::PrintToString(c.in);
        }
    }
    EXPECT_EQ(Variant(true).toInteger(), -1);
    EXPECT_EQ(Variant(true).toDouble(), -1.0);
    EXPECT_EQ(Variant(true).varType(), 11);
}

TEST_F(Coercion, CurrencyConversions) {
    // Doubles round to four decimals half to even, so 0.00005 goes to the even 0 and 0.00015 to 2.
    // The Currency limits convert exactly, and one ten-thousandth past the maximum, or 1e15,
    // overflows.
    EXPECT_EQ(Variant(1.23456).toCurrency(), Currency::fromRaw(12346));
    EXPECT_EQ(Variant(-1.23454).toCurrency(), Currency::fromRaw(-12345));
    EXPECT_EQ(Variant("922337203685477.5807").toCurrency(), kCurrencyMax);
    EXPECT_EQ(Variant("-922337203685477.5808").toCurrency(), kCurrencyMin);
    EXPECT_EQ(errorOf([] { (void)Variant("922337203685477.5808").toCurrency(); }), 6);
    EXPECT_EQ(errorOf([] { (void)Variant(1e15).toCurrency(); }), 6);
    EXPECT_EQ(Variant("0.00005").toCurrency(), Currency::fromRaw(0));
    EXPECT_EQ(Variant("0.00015").toCurrency(), Currency::fromRaw(2));
    EXPECT_EQ(Variant("$1,234.56").toCurrency(), Currency::fromRaw(12345600));
    EXPECT_EQ(Variant("(1.5)").toCurrency(), Currency::fromRaw(-15000));
    EXPECT_EQ(Variant(Currency::fromRaw(12345)).toDouble(), 1.2345);
}

TEST_F(Coercion, ChangeTypeAndPredicates) {
    // changeType to Variant leaves the value and its type as they are, Null included; -1 converts
    // to True.
    EXPECT_TRUE(same(Variant(3.0).changeType(VarType::I2), Variant(int16_t(3))));
    EXPECT_TRUE(same(Variant("42").changeType(VarType::I4), Variant(int32_t(42))));
    EXPECT_TRUE(same(Variant(int32_t(7)).changeType(VarType::Str), Variant("7")));
    EXPECT_TRUE(same(Variant(int32_t(7)).changeType(VarType::Variant), Variant(int32_t(7))));
    EXPECT_TRUE(same(Variant(int32_t(-1)).changeType(VarType::Bool), Variant(true)));
    EXPECT_TRUE(Variant::null().changeType(VarType::Variant).isNull());
    EXPECT_FALSE(Variant::null().tryChangeType(VarType::I2).has_value());
    EXPECT_FALSE(Variant("x").tryChangeType(VarType::R8).has_value());

    struct Pred {
        Variant v;
        bool numeric, date;
    } preds[] = {
        {Variant(), true, false},           {Variant::null(), false, false},      {Variant(true), true, false},
        {Variant("12.5"), true, true},      {Variant(" 7 "), true, false},        {Variant("abc"), false, false},
        {Variant(""), false, false},        {Variant("&HFF"), true, false},       {Variant(OleDate{1}), false, true},
        {Variant("1/2/2004"), false, true}, {Variant("2004-01-02"), false, true},
    };
    // isNumeric holds for Empty, Booleans, hex text and numeric text with blanks, but not for
    // OleDate values; isDate accepts date serials and date texts, and 12.5 is expected to pass
    // both.
    for (const auto& p : preds) {
        EXPECT_EQ(p.v.isNumeric(), p.numeric) << ::testing::PrintToString(p.v);
        EXPECT_EQ(p.v.isDate(), p.date) << ::testing::PrintToString(p.v);
    }
}

TEST_F(Coercion, TypeNumbersAndNames) {
    struct Case {
        Variant v;
        uint16_t vt;
        const char* name;
    } cases[] = {
        {Variant(), 0, "Empty"},
        {Variant::null(), 1, "Null"},
        {Variant(int16_t(1)), 2, "Integer"},
        {Variant(int32_t(1)), 3, "Long"},
        {Variant(1.0f), 4, "Single"},
        {Variant(1.0), 5, "Double"},
        {Variant(Currency{}), 6, "Currency"},
        {Variant(OleDate{}), 7, "Date"},
        {Variant("x"), 8, "String"},
        {Variant::nothing(), 9, "Nothing"},
        {Variant::error(5), 10, "Error"},
        {Variant(true), 11, "Boolean"},
        {Variant(Decimal::fromInt(1)), 14, "Decimal"},
        {Variant(uint8_t(1)), 17, "Byte"},
        {Variant(SafeArray(VarType::Variant, 0, 2)), 0x200C, "Variant()"},
        {Variant(SafeArray(VarType::Str, 1, 3)), 0x2008, "String()"},
    };
    // An array's type number is 0x2000 combined with its element type's number (String is 8, so
    // String() is 0x2008), and typeName appends ().
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.varType(), c.vt) << c.name;
        EXPECT_EQ(c.v.typeName(), QString::fromLatin1(c.name));
    }
    // missing() is an Error value (type 10) carrying a particular code; an ordinary error value is
    // not treated as missing.
    const Variant missing = Variant::missing();
    EXPECT_TRUE(missing.isMissing());
    EXPECT_EQ(missing.varType(), 10);
    EXPECT_EQ(missing.errorCode(), int32_t(0x80020004u));
    EXPECT_FALSE(Variant::error(5).isMissing());
}

namespace {

// An object whose default member gives a value.
class Holder : public IDispatch {
public:
    explicit Holder(Variant v) : value(std::move(v)) {}
    Variant value;
    // Answers only a property get of the unnamed default member, with the held value; any other
    // call raises MemberNotSupported.
    Variant invoke(const QString& name, CallKind kind, std::vector<Variant>&) override {
        if (name.isNull() && kind == CallKind::PropertyGet) return value;
        plat::raise(err::MemberNotSupported);
    }
};

} // namespace

TEST_F(Coercion, ObjectsGiveTheirDefaultValue) {
    const Variant obj(std::make_shared<Holder>(Variant("12")));
    EXPECT_TRUE(obj.isObject());
    EXPECT_EQ(obj.typeName(), QStringLiteral("Object"));
    // Objects convert through their default value: the text 12 gives Long 12, and adding Integer 1
    // follows the text-plus-number rule, giving Double 13. Nothing raises 91, toObject on a number
    // raises 424, and toObject on Nothing yields nullptr.
    EXPECT_EQ(obj.toLong(), 12);
    EXPECT_EQ(obj.toString(), QStringLiteral("12"));
    EXPECT_TRUE(same(varAdd(obj, Variant(int16_t(1))), Variant(13.0)));
    EXPECT_EQ(errorOf([] { (void)Variant::nothing().toLong(); }), 91);
    EXPECT_EQ(errorOf([] { (void)Variant(int32_t(1)).toObject(); }), 424);
    EXPECT_EQ(Variant::nothing().toObject(), nullptr);
}

TEST_F(Coercion, ArraysAreValues) {
    // SafeArray(type, lower, upper) makes one dimension whose elements start at the type's zero.
    // set coerces values into the element type and raises 13 when it cannot; indices outside the
    // bounds raise 9.
    SafeArray a(VarType::I2, 1, 3);
    a.set(1, Variant("5"));
    EXPECT_TRUE(same(a.at(1), Variant(int16_t(5))));
    EXPECT_TRUE(same(a.at(3), Variant(int16_t(0))));
    EXPECT_EQ(errorOf([&] { (void)a.at(0); }), 9);
    EXPECT_EQ(errorOf([&] { (void)a.at(4); }), 9);
    EXPECT_EQ(errorOf([&] { a.set(2, Variant("x")); }), 13);

    Variant v(a);
    // Copying a Variant copies its array, so writing through copy.array() leaves v unchanged.
    Variant copy = v;
    copy.array().set(2, Variant(int16_t(9)));
    EXPECT_TRUE(same(v.array().at(2), Variant(int16_t(0)))); // the original is untouched
    EXPECT_TRUE(same(copy.array().at(2), Variant(int16_t(9))));
    EXPECT_EQ(errorOf([&] { (void)v.toLong(); }), 13);
    EXPECT_EQ(errorOf([] { (void)Variant(int32_t(1)).array(); }), 13);

    // In this list form each pair gives a lower bound and an element count, as the bound checks
    // show: {0, 2} spans 0 to 1 and {1, 3} spans 1 to 3, six elements in all.
    SafeArray grid(VarType::Variant, {{0, 2}, {1, 3}});
    grid.set({1, 3}, Variant("corner"));
    EXPECT_EQ(grid.dims(), 2);
    EXPECT_EQ(grid.ubound(1), 1);
    EXPECT_EQ(grid.lbound(2), 1);
    EXPECT_EQ(grid.ubound(2), 3);
    EXPECT_EQ(grid.at({1, 3}).toString(), QStringLiteral("corner"));
    EXPECT_EQ(errorOf([&] { (void)grid.ubound(3); }), 9);
    // Storage order runs the first index fastest: position 4 is (0, 3).
    grid.setStored(4, Variant(int32_t(7)));
    EXPECT_EQ(grid.at({0, 3}).toLong(), 7);
    // Stored positions run 0 to 5, so 6 raises 9; for a, stored position 0 is index 1.
    EXPECT_EQ(errorOf([&] { grid.setStored(6, Variant()); }), 9);
    a.setStored(0, Variant("3"));
    EXPECT_TRUE(same(a.at(1), Variant(int16_t(3))));

    SafeArray objects(VarType::Object, 0, 1);
    EXPECT_TRUE(objects.at(1).isNothing());
    objects.redim(0, 2, true);
    EXPECT_TRUE(objects.at(2).isNothing());

    // ofValues makes a zero-based array. Redims that preserve fill new Object elements with
    // Nothing and new Variant elements with Empty, and can shrink to one element; changing the
    // lower bound raises 9.
    SafeArray list = SafeArray::ofValues({Variant(int32_t(1)), Variant("two")});
    list.redim(0, 3, true);
    EXPECT_EQ(list.ubound(), 3);
    EXPECT_EQ(list.at(1).toString(), QStringLiteral("two"));
    EXPECT_TRUE(list.at(3).isEmpty());
    list.redim(0, 0, true);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(errorOf([&] { list.redim(1, 4, true); }), 9);
}
