/*
 * Checks the arithmetic, concatenation, negation and comparison operators on Variant. Each table
 * row gives two operands and either the expected result or the error number the operation must
 * raise. The rows fix which type a result takes, and when an overflowing whole result widens to a
 * larger type instead of raising. They also show how Empty, Null, text, dates, Currency and
 * Decimal take part.
 */
#include "variant_testing.h"

#include <limits>

using namespace plat;
using vtest::errorOf;
using vtest::same;

namespace {

class Operators : public vtest::EnglishLocale {};

const Variant kNull = Variant::null();
const Variant kEmpty;
// Shorthands for operands of a given type; cy takes Currency in raw ten-thousandths, so cy(15000)
// is 1.5.
Variant i2(int v) { return Variant(int16_t(v)); }
Variant i4(int32_t v) { return Variant(v); }
Variant ui1(int v) { return Variant(uint8_t(v)); }
Variant cy(int64_t raw) { return Variant(Currency::fromRaw(raw)); }

struct Binary {
    const char* name;
    Variant a, b;
    Variant result; // when error is 0
    int32_t error = 0;
};

// Runs each row through op and expects errorOf to report the row's error number (0 for none). Only
// when no error is expected does it also require a result that vtest::same matches with the
// expected Variant.
void check(Variant (*op)(const Variant&, const Variant&), std::initializer_list<Binary> cases) {
    for (const Binary& c : cases) {
        Variant got;
        EXPECT_EQ(errorOf([&] { got = op(c.a, c.b); }), c.error) << c.name;
        if (!c.error) {
            EXPECT_TRUE(same(got, c.result)) << c.name;
        }
    }
}

} // namespace

TEST_F(Operators, Addition) {
    // A whole sum that overflows widens one step (Byte to Integer, Integer to Long, Long to
    // Double), but Currency, date and Double overflow raise 6. Two texts concatenate, while text
    // plus a number adds as Double. Empty acts as 0 or as empty text, and Null on either side
    // gives Null. True is -1, so True + True is -2, and a Decimal operand makes the sum Decimal.
    check(varAdd, {
                      {"integers stay integers", i2(2), i2(3), i2(5)},
                      {"integer overflow widens to Long", i2(32767), i2(1), i4(32768)},
                      {"Long overflow widens to Double", i4(2147483647), i2(1), Variant(2147483648.0)},
                      {"Byte overflow widens to Integer", ui1(200), ui1(100), i2(300)},
                      {"Byte and Integer give Integer", ui1(1), i2(1), i2(2)},
                      {"Single and Long give Double", Variant(1.5f), i4(1), Variant(2.5)},
                      {"Single and Integer give Single", Variant(1.5f), i2(1), Variant(2.5f)},
                      {"Double and Currency give Currency", Variant(0.5), cy(10000), cy(15000)},
                      {"Currency overflow is an error", Variant(kCurrencyMax), cy(1), {}, 6},
                      {"two texts concatenate", Variant("1"), Variant("2"), Variant("12")},
                      {"text and number add as Double", Variant("5"), i2(1), Variant(6.0)},
                      {"text without a number", Variant("abc"), i2(1), {}, 13},
                      {"Empty and Empty give Integer 0", kEmpty, kEmpty, i2(0)},
                      {"Empty counts as 0", kEmpty, i2(1), i2(1)},
                      {"Empty and text give the text", kEmpty, Variant("ab"), Variant("ab")},
                      {"Null propagates", kNull, i2(1), kNull},
                      {"Null with text propagates", Variant("a"), kNull, kNull},
                      {"Booleans add as Integers", Variant(true), Variant(true), i2(-2)},
                      {"date plus days is a date", Variant(OleDate{1.5}), i2(1), Variant(OleDate{2.5})},
                      {"date plus date is a date", Variant(OleDate{1}), Variant(OleDate{2}), Variant(OleDate{3})},
                      {"date out of range", Variant(OleDate{OleDate::kMax}), i2(1), {}, 6},
                      {"Decimal wins", Variant(Decimal::fromInt(1)), Variant(0.5),
                       Variant(*Decimal::fromDigits(false, "15", -1))},
                      {"Double overflow",
                       Variant(std::numeric_limits<double>::max()),
                       Variant(std::numeric_limits<double>::max()),
                       {},
                       6},
                      {"error values take no part", Variant::error(5), i2(1), {}, 13},
                  });
}

// Subtracting two dates gives the day difference as a Double (10.5 - 3 is 7.5), while subtracting
// a number from a date stays a date.
TEST_F(Operators, SubtractionAndStepping) {
    check(varSub, {
                      {"Integer minimum minus one widens", i2(-32768), i2(1), i4(-32769)},
                      {"Byte below zero widens", ui1(0), ui1(1), i2(-1)},
                      {"texts subtract as numbers", Variant("10"), Variant("4"), Variant(6.0)},
                      {"Empty minus text", kEmpty, Variant("2"), Variant(-2.0)},
                      {"date minus date is a number", Variant(OleDate{10.5}), Variant(OleDate{3}), Variant(7.5)},
                      {"date minus days is a date", Variant(OleDate{10}), i2(3), Variant(OleDate{7})},
                      {"Currency keeps its scale", cy(10000), cy(1), cy(9999)},
                      {"Null", i2(1), kNull, kNull},
                  });
}

// Currency times Currency keeps four decimals (1.5 × 2.5 = 3.75, raw 37500), but a Double operand
// makes the product a Double.
TEST_F(Operators, Multiplication) {
    check(varMul, {
                      {"Integer product widens", i2(300), i2(300), i4(90000)},
                      {"Long product widens to Double", i4(100000), i4(100000), Variant(1e10)},
                      {"Currency times Currency", cy(15000), cy(25000), cy(37500)},
                      {"Currency times Integer", cy(15000), i2(3), cy(45000)},
                      {"Currency times Double is Double", cy(15000), Variant(2.0), Variant(3.0)},
                      {"dates multiply as Doubles", Variant(OleDate{2}), i2(3), Variant(6.0)},
                      {"texts multiply as Doubles", Variant("2"), Variant("3"), Variant(6.0)},
                      {"Null", kNull, i2(0), kNull},
                  });
}

// Integers divide to a Single and Longs to a Double; 0 / 0 raises overflow (6) rather than
// division by zero (11), and Empty counts as 0.
TEST_F(Operators, Division) {
    check(varDiv, {
                      {"Integers give Single", i2(1), i2(4), Variant(0.25f)},
                      {"Longs give Double", i4(1), i4(4), Variant(0.25)},
                      {"by zero", i2(1), i2(0), {}, 11},
                      {"zero by zero overflows", i2(0), i2(0), {}, 6},
                      {"Empty by Empty overflows", kEmpty, kEmpty, {}, 6},
                      {"texts", Variant("9"), Variant("3"), Variant(3.0)},
                      {"Decimal", Variant(Decimal::fromInt(1)), i2(8), Variant(*Decimal::fromDigits(false, "125", -3))},
                      {"Null", kNull, i2(0), kNull},
                  });
    // Integer division rounds each operand half to even, then truncates toward zero. Bytes stay
    // Bytes and -32768 divided by -1 widens to Long, but the Long minimum divided by -1 raises 6.
    check(varIdiv, {
                       {"truncates", i2(7), i2(2), i2(3)},
                       {"truncates towards zero", i2(-7), i2(2), i2(-3)},
                       {"operands round half to even first", Variant(7.5), Variant(2.5), i4(4)}, // 8 \ 2
                       {"Bytes stay Bytes", ui1(9), ui1(2), ui1(4)},
                       {"Integer result widens", i2(-32768), i2(-1), i4(32768)},
                       {"Long minimum by -1 overflows", i4(INT32_MIN), i4(-1), {}, 6},
                       {"by zero", i2(1), kEmpty, {}, 11},
                       {"text", Variant("9"), i2(2), i4(4)},
                       {"Null", kNull, i2(1), kNull},
                   });
    // The remainder takes the dividend's sign, and operands round half to even first, so 5.5
    // becomes 6 and 6 Mod 2 is Long 0.
    check(varMod, {
                      {"remainder", i2(7), i2(3), i2(1)},
                      {"sign of the dividend", i2(-7), i2(3), i2(-1)},
                      {"operands round first", Variant(5.5), i2(2), i4(0)}, // 6 Mod 2
                      {"by zero", i2(7), i2(0), {}, 11},
                  });
}

TEST_F(Operators, PowerConcatenationAndNegation) {
    // Powers always give a Double; a fractional power of a negative base and zero to a negative
    // power raise 5.
    check(varPow, {
                      {"always Double", i2(2), i2(10), Variant(1024.0)},
                      {"negative base, whole exponent", i2(-2), i2(3), Variant(-8.0)},
                      {"negative base, fraction", i2(-8), Variant(0.5), {}, 5},
                      {"zero to a negative power", i2(0), i2(-1), {}, 5},
                      {"overflow", i2(10), i2(400), {}, 6},
                      {"Null", i2(2), kNull, kNull},
                  });
    // Concatenation treats Null as empty text unless both sides are Null, and writes numbers and
    // Booleans as their text.
    check(varCat, {
                      {"numbers as text", i2(1), Variant(2.5), Variant("12.5")},
                      {"Null counts as empty text", kNull, Variant("a"), Variant("a")},
                      {"Null and Null", kNull, kNull, kNull},
                      {"Booleans", Variant(true), kEmpty, Variant("True")},
                  });
    struct Unary {
        Variant in, out;
        int32_t error = 0;
    } cases[] = {
        {i2(5), i2(-5)},
        {i2(-32768), i4(32768)},
        {i4(INT32_MIN), Variant(2147483648.0)},
        {ui1(5), i2(-5)},
        {kEmpty, i2(0)},
        {kNull, kNull},
        {Variant("3"), Variant(-3.0)},
        {Variant(kCurrencyMin), {}, 6},
        {Variant(true), i2(1)},
    };
    // Negation widens the Integer and Long minimums and turns a Byte into an Integer, Empty into
    // Integer 0 and numeric text into a Double. True gives 1, and the Currency minimum raises 6
    // because its negation has no Currency value.
    for (const Unary& c : cases) {
        Variant got;
        EXPECT_EQ(errorOf([&] { got = varNeg(c.in); }), c.error) << ::testing::PrintToString(c.in);
        if (!c.error) {
            EXPECT_TRUE(same(got, c.out)) << ::testing::PrintToString(c.in);
        }
    }
}

TEST_F(Operators, ComparisonRules) {
    struct Case {
        const char* name;
        Variant a, b;
        Cmp result;
        CompareMode mode = CompareMode::Binary;
    } cases[] = {
        {"numbers of any types by value", i2(5), Variant(5.0), Cmp::Eq},
        {"Byte and Long", ui1(200), i4(-1), Cmp::Gt},
        {"Currency and Integer", cy(50000), i2(5), Cmp::Eq},
        {"Currency fractions", cy(50001), i2(5), Cmp::Gt},
        {"a number is less than a text", i2(99), Variant("1"), Cmp::Lt},
        {"a text is greater than a number", Variant("1"), Variant(1e300), Cmp::Gt},
        {"a date is less than a text", Variant(OleDate{1}), Variant("a"), Cmp::Lt},
        {"date as its serial number", Variant(OleDate{2}), i2(2), Cmp::Eq},
        {"Empty is 0 against a number", kEmpty, i2(0), Cmp::Eq},
        {"Empty is 0 against a negative", kEmpty, i2(-1), Cmp::Gt},
        {"Empty is the empty text", kEmpty, Variant(""), Cmp::Eq},
        {"Empty against a text", kEmpty, Variant("a"), Cmp::Lt},
        {"Empty and Empty", kEmpty, kEmpty, Cmp::Eq},
        {"texts by code units", Variant("B"), Variant("a"), Cmp::Lt},
        {"longer text after its prefix", Variant("ab"), Variant("a"), Cmp::Gt},
        {"texts ignoring case", Variant("B"), Variant("a"), Cmp::Gt, CompareMode::Text},
        {"equal ignoring case", Variant("ABC"), Variant("abc"), Cmp::Eq, CompareMode::Text},
        {"Null", kNull, i2(1), Cmp::Null},
        {"Null and Null", kNull, kNull, Cmp::Null},
        {"Boolean is -1", Variant(true), i2(-1), Cmp::Eq},
        {"Single is not the Double", Variant(0.1f), Variant(0.1), Cmp::Gt},
        {"Decimal and Double", Variant(*Decimal::fromDigits(false, "1", -1)), Variant(0.1), Cmp::Eq},
        {"Decimal beyond a huge Double", Variant(Decimal::fromInt(1)), Variant(1e300), Cmp::Lt},
    };
    // Numbers compare by value across types, and any number or date is below any text, even 1e300
    // against 1. Empty acts as 0 against numbers and as empty text against texts, and Null on
    // either side gives Cmp::Null. 0.1f is greater than 0.1 because the Single lies slightly above
    // the Double.
    for (const Case& c : cases) EXPECT_EQ(varCmp(c.a, c.b, c.mode), c.result) << c.name;
    // Error values and arrays cannot be compared and raise 13.
    EXPECT_EQ(errorOf([] { (void)varCmp(Variant::error(5), i2(1)); }), 13);
    EXPECT_EQ(errorOf([] { (void)varCmp(Variant(SafeArray(VarType::Variant, 0, 0)), i2(1)); }), 13);
}

TEST_F(Operators, ComparisonOperatorsGiveBooleanOrNull) {
    EXPECT_TRUE(same(varEq(i2(1), Variant(1.0)), Variant(true)));
    EXPECT_TRUE(same(varNe(i2(1), Variant(1.0)), Variant(false)));
    EXPECT_TRUE(same(varLt(i2(1), Variant("0")), Variant(true)));
    EXPECT_TRUE(same(varLe(i2(2), i2(2)), Variant(true)));
    EXPECT_TRUE(same(varGt(Variant("b"), Variant("a")), Variant(true)));
    EXPECT_TRUE(same(varGe(Variant("a"), Variant("b")), Variant(false)));
    // The comparison functions return a Boolean Variant, or Null when either side is Null.
    EXPECT_TRUE(varEq(kNull, kNull).isNull());
    EXPECT_TRUE(varLt(i2(1), kNull).isNull());
}
