/*
 * Tests fada's value helpers: conversions between booleans, integers and strings, range checks on
 * plat::Variant values, in-place increment and decrement, swapping, rounding, parity, the currency
 * checks and IsInARangeOfValues. IsInARangeOfValues looks a value up in a list and converts the
 * match, or a fallback, to a requested type. Booleans come back as -1 for true and 0 for false.
 * The Currencies fixture builds its own clsFADA in SetUp, after its fake locale is in place,
 * because the object takes its decimal separator when it is made, as the comma-locale test shows.
 */
#include "fada_fixture.h"

#include <plat/base/fakes.h>

using namespace Tamblin;
using plat::Variant;
using plat::VarType;

namespace {

TEST_F(Fada, BooleanConversionsMapExactly) {
    // Int2Bool is true only for exactly 1, Bool2Int gives 1 for any nonzero value, and Str2Bool
    // accepts only the exact text "1", so padded text, "True" and "-1" are all false.
    EXPECT_EQ(fada.Int2Bool(1), -1);
    for (int16_t v : {int16_t(0), int16_t(-1), int16_t(2), int16_t(-32768)}) EXPECT_EQ(fada.Int2Bool(v), 0) << v;
    EXPECT_EQ(fada.Bool2Int(-1), 1);
    EXPECT_EQ(fada.Bool2Int(5), 1);
    EXPECT_EQ(fada.Bool2Int(0), 0);
    EXPECT_EQ(fada.Bool2Str(-1), QStringLiteral("1"));
    EXPECT_EQ(fada.Bool2Str(0), QStringLiteral("0"));
    EXPECT_EQ(fada.Str2Bool(QStringLiteral("1")), -1);
    for (const char* s : {"0", " 1", "1 ", "True", "TRUE", "-1", ""})
        EXPECT_EQ(fada.Str2Bool(QString::fromUtf8(s)), 0) << s;
}

struct BetweenCase {
    const char* name;
    Variant value, lower, upper;
    bool expected;
};

class IsBetween : public Fada, public ::testing::WithParamInterface<BetweenCase> {};

TEST_P(IsBetween, ComparesAsAutomationValues) {
    const BetweenCase& c = GetParam();
    EXPECT_EQ(fada.IsBetween(c.value, c.lower, c.upper), c.expected ? -1 : 0);
}

// Bounds are inclusive and not reordered, so swapped bounds contain nothing, and any Null gives
// false. Numbers of different widths and currency compare by value (raw 55000 is 5.5), while texts
// compare by code, so "B" is below "a". A number is below any text. Empty acts as 0 beside numbers
// and as "" beside text, a date compares as its serial number, and an object compares with
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsBetween,
    ::testing::Values(BetweenCase{"lower_bound", int16_t(5), int16_t(5), int16_t(10), true},
                      BetweenCase{"upper_bound", int16_t(10), int16_t(5), int16_t(10), true},
                      BetweenCase{"above", int16_t(11), int16_t(5), int16_t(10), false},
                      BetweenCase{"swapped_bounds", int16_t(7), int16_t(10), int16_t(5), false},
                      BetweenCase{"null_bound", int16_t(7), Variant::null(), int16_t(10), false},
                      BetweenCase{"null_value", Variant::null(), int16_t(1), int16_t(10), false},
                      BetweenCase{"mixed_numbers", 7.5, int16_t(7), int32_t(8), true},
                      BetweenCase{"currency", plat::Currency::fromRaw(55000), 5.5, 5.5, true},
                      BetweenCase{"texts_by_code", "b", "a", "c", true},
                      BetweenCase{"texts_case_matters", "B", "a", "c", false},
                      BetweenCase{"number_below_text", int16_t(5), "a", "z", false},
                      BetweenCase{"empty_as_zero", Variant(), int16_t(-1), int16_t(1), true},
                      BetweenCase{"empty_as_empty_text", Variant(), "", "a", true},
                      BetweenCase{"date_as_serial", plat::OleDate{45000.5}, 45000.0, 45001.0, true},
                      BetweenCase{"object_cannot_compare", Variant::nothing(), int16_t(1), int16_t(2), false}),
    [](const ::testing::TestParamInfo<BetweenCase>& info) { return std::string(info.param.name); });

// Each call returns Empty and leaves its result in the argument: Empty becomes I2 1, and Decr at
// the I2 minimum widens to I4 -32769. Numeric text becomes a number, Null stays Null, non-numeric
// text is left as it was, and a double steps by 1.
TEST_F(Fada, IncrAndDecrChangeTheArgumentAndGiveEmpty) {
    Variant v;
    EXPECT_TRUE(fada.Incr(v).isEmpty());
    EXPECT_EQ(v.type(), VarType::I2);
    EXPECT_EQ(v.toLong(), 1);

    Variant low(int16_t(-32768));
    EXPECT_TRUE(fada.Decr(low).isEmpty());
    EXPECT_EQ(low.type(), VarType::I4);
    EXPECT_EQ(low.toLong(), -32769);

    Variant text(QStringLiteral("41"));
    fada.Incr(text);
    EXPECT_DOUBLE_EQ(text.toDouble(), 42.0);

    Variant null = Variant::null();
    fada.Decr(null);
    EXPECT_TRUE(null.isNull());

    Variant word(QStringLiteral("abc"));
    EXPECT_TRUE(fada.Incr(word).isEmpty());
    EXPECT_EQ(word.toString(), QStringLiteral("abc"));

    Variant half(2.5);
    fada.Decr(half);
    EXPECT_DOUBLE_EQ(half.toDouble(), 1.5);
}

TEST_F(Fada, SwapAndRounding) {
    int32_t a = 1, b = -7;
    fada.SWAPLONGS(a, b);
    EXPECT_EQ(a, -7);
    EXPECT_EQ(b, 1);

    struct Case {
        double value, down, up;
    };
    // RoundDown goes toward minus infinity and RoundUp toward plus infinity, so -2.5 gives -3 and
    // -2; 1e15 + 0.5 is still exact in a double and rounds each way.
    for (const Case& c : {Case{2.5, 2, 3}, Case{-2.5, -3, -2}, Case{3, 3, 3}, Case{-0.5, -1, 0}, Case{0, 0, 0},
                          Case{1e15 + 0.5, 1e15, 1e15 + 1}}) {
        EXPECT_EQ(fada.RoundDown(c.value), c.down) << c.value;
        EXPECT_EQ(fada.RoundUp(c.value), c.up) << c.value;
    }

    // Zero, negatives and INT32_MIN count as even.
    for (int32_t n : {0, -2, 2, INT32_MIN}) EXPECT_EQ(fada.IsEven(n), -1) << n;
    for (int32_t n : {-3, 1, INT32_MAX}) EXPECT_EQ(fada.IsEven(n), 0) << n;
}

class Currencies : public Fada {
protected:
    void SetUp() override {
        object = std::make_shared<clsFADA>(); // takes the separator of the pinned locale
    }
    plat::FakeLocale locale_; // English
    // The Currencies tests call through f() so that they use the object built after the locale was
    // set, instead of the fixture's fada.
    _clsFADA& f() { return *object; }
};

TEST_F(Currencies, IsCurrencyAcceptsAmountsOfTheLocale) {
    // At four decimal places, 922337203685477 is the largest whole amount a Currency holds, so the
    // next number up fails. Group separators and a currency sign are accepted, while empty text,
    // letters and an exponent out of range are not.
    for (const char* s : {"12", "-3", "0", "12.5", "1,234.56", "$5", "922337203685477"})
        EXPECT_EQ(f().IsCurrency(QString::fromUtf8(s)), -1) << s;
    for (const char* s : {"", "abc", "1e400", "922337203685478", "12x"})
        EXPECT_EQ(f().IsCurrency(QString::fromUtf8(s)), 0) << s;
}

TEST_F(Currencies, IsCurrencyMoreRejectsWhatItIsToldTo) {
    struct Case {
        const char* text;
        uint8_t zero, positive, negative, decimals;
        bool expected;
    };
    // Each flag allows its kind when nonzero: zero, positive and negative amounts, and a decimal
    // separator; 2 counts like 1. Decimals are judged by the separator in the text, so "5.00"
    // fails with decimals off while "1,000" passes.
    const Case cases[] = {
        {"-3", 1, 1, 0, 1, false}, {"0", 0, 1, 1, 1, false},    {"12.5", 1, 1, 1, 0, false}, {"abc", 1, 1, 1, 1, false},
        {"12", 1, 1, 1, 0, true},  {"5.00", 1, 1, 1, 0, false}, {"7", 1, 0, 1, 1, false},    {"-3", 1, 0, 1, 1, true},
        {"0", 1, 0, 0, 0, true},   {"12.5", 1, 1, 1, 2, true},  {"1,000", 1, 1, 1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f().IsCurrencyMore(QString::fromUtf8(c.text), c.zero, c.positive, c.negative, c.decimals),
                  c.expected ? -1 : 0)
            << c.text << " " << int(c.zero) << int(c.positive) << int(c.negative) << int(c.decimals);
    // With its defaults, IsCurrencyMore agrees with IsCurrency.
    EXPECT_EQ(f().IsCurrencyMore(QStringLiteral("-1.5")), f().IsCurrency(QStringLiteral("-1.5")));
}

TEST_F(Currencies, IsCurrencyMoreLooksForTheSeparatorOfItsOwnLocale) {
    locale_.value = plat::FakeLocale::commaDecimal();
    const auto object = std::make_shared<clsFADA>();
    // This object was made under the comma locale, so "12,5" holds a decimal separator and fails
    // with decimals off.
    EXPECT_EQ(object->IsCurrencyMore(QStringLiteral("12,5"), 1, 1, 1, 0), 0);
    EXPECT_EQ(object->IsCurrencyMore(QStringLiteral("12"), 1, 1, 1, 0), -1);
}

struct RangeCase {
    const char* name;
    // type is a plain int so that an unknown value such as 9 can be passed as EnmVType.
    int32_t type;
    Variant find, fallback;
    std::vector<Variant> list;
    Variant expected;
};

class IsInARangeOfValues : public Fada, public ::testing::WithParamInterface<RangeCase> {
protected:
    plat::FakeLocale locale_;
};

TEST_P(IsInARangeOfValues, PicksTheMatchAndConverts) {
    const RangeCase& c = GetParam();
    const Variant r = fada.IsInARangeOfValues(EnmVType(c.type), c.find, c.fallback, c.list);
    EXPECT_EQ(r.varType(), c.expected.varType()) << r.typeName().toStdString();
    // For an expected Empty or Null, only the type is checked.
    if (!c.expected.isEmpty() && !c.expected.isNull()) {
        EXPECT_EQ(plat::varCmp(r, c.expected), plat::Cmp::Eq) << r.toString().toStdString();
    }
}

// The find value must match an element exactly: case counts for text, Null never matches, and the
// text "5" does not match the number 5. The match, or the fallback when none is found, is
// converted to the requested type. Long gives I4, halves round to even (2.5 to 2, 3.5 to 4), and a
// value out of range, text that is no number or a Null fallback gives Empty. Variant keeps the
// element's own type, and an unknown type leaves the value unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsInARangeOfValues,
    ::testing::Values(
        RangeCase{"found_as_long", EmvbLong, int16_t(3), int16_t(-1), {int16_t(1), int16_t(2), int16_t(3)}, int32_t(3)},
        RangeCase{"missing_gives_default", EmvbLong, int16_t(9), int16_t(-1), {int16_t(1), int16_t(2)}, int32_t(-1)},
        RangeCase{"no_list", EmvbString, int16_t(9), int16_t(-1), {}, "-1"},
        RangeCase{"default_text_no_number", EmvbInteger, int16_t(9), "none", {}, Variant()},
        RangeCase{"variant_keeps_list_type", EmvbVariant, int16_t(2), Variant(), {"a", 2.0}, 2.0},
        RangeCase{"unknown_type_unchanged", 9, int16_t(2), Variant(), {int32_t(2)}, int32_t(2)},
        RangeCase{"texts_exact", EmvbString, "abc", "no", {"ABC", "abc"}, "abc"},
        RangeCase{"texts_case_matters", EmvbString, "abc", "no", {"ABC"}, "no"},
        RangeCase{"null_never_matches", EmvbVariant, Variant::null(), int16_t(0), {Variant::null()}, int16_t(0)},
        RangeCase{"null_default_gives_empty", EmvbLong, int16_t(1), Variant::null(), {}, Variant()},
        RangeCase{"half_to_even_down", EmvbInteger, 2.5, Variant(), {2.5}, int16_t(2)},
        RangeCase{"half_to_even_up", EmvbLong, 3.5, Variant(), {3.5}, int32_t(4)},
        RangeCase{"out_of_range", EmvbByte, int16_t(1), int16_t(300), {}, Variant()},
        RangeCase{"to_boolean", EmvbBoolean, int16_t(1), int16_t(5), {}, true},
        RangeCase{"to_currency", EmvbCurrency, int16_t(1), "12.5", {}, plat::Currency::fromRaw(125000)},
        RangeCase{"to_double", EmvbDouble, int16_t(1), int16_t(5), {}, 5.0},
        RangeCase{"to_single", EmvbSingle, int16_t(1), 0.5, {}, 0.5f},
        RangeCase{"to_byte", EmvbByte, int16_t(1), int32_t(255), {}, uint8_t(255)},
        RangeCase{"number_matches_text", EmvbVariant, "5", int16_t(0), {int16_t(4), int16_t(5)}, int16_t(0)}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(Fada, IsInARangeOfValuesReadsAtMost32768Values) {
    // Only the first 32768 elements are searched: a 7 at index 32768 is missed, while the same 7
    // at index 32767 is found.
    std::vector<Variant> list(32769, Variant(int16_t(0)));
    list.back() = int16_t(7);
    EXPECT_EQ(fada.IsInARangeOfValues(EmvbLong, int16_t(7), int16_t(-1), list).toLong(), -1);
    list[32767] = int16_t(7);
    EXPECT_EQ(fada.IsInARangeOfValues(EmvbLong, int16_t(7), int16_t(-1), list).toLong(), 7);
}

} // namespace
