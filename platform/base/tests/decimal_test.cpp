/*
 * Tests the 96-bit Decimal type: building values from a digit string and a power-of-ten exponent,
 * rounding them to fit, the arithmetic operators with their overflow and division errors, and
 * conversions to and from Double, Integer, Currency, text and Variant. The dec helper records a
 * failure when fromDigits rejects its input and then yields a default Decimal, so a bad literal
 * fails the test without crashing it.
 */
#include "variant_testing.h"

using namespace plat;
using vtest::errorOf;

namespace {

Decimal dec(const char* digits, int exponent, bool negative = false) {
    const auto d = Decimal::fromDigits(negative, digits, exponent);
    EXPECT_TRUE(d.has_value()) << digits;
    return d.value_or(Decimal{});
}

} // namespace

TEST(Decimal, DigitsRoundHalfToEvenToFit) {
    struct Case {
        const char* digits;
        int exponent;
        const char* text; // nullptr: overflow
    } cases[] = {
        {"12345", -2, "123.45"},
        {"150", -2, "1.5"},
        {"79228162514264337593543950335", 0, "79228162514264337593543950335"},
        {"79228162514264337593543950336", 0, nullptr},
        {"1", 29, nullptr},
        {"1", -28, "0.0000000000000000000000000001"},
        {"5", -29, "0"}, // half to even: 0
        {"15", -29, "0.0000000000000000000000000002"},
        {"25", -29, "0.0000000000000000000000000002"},
        {"251", -30, "0.0000000000000000000000000003"},
        {"1", -40, "0"},
        {"12345678901234567890123456789012", -3, "12345678901234567890123456789"},
        {"123456789012345678901234567890123456789", -10, "12345678901234567890123456789"},
    };
    // Beyond 28 decimal places values round half to even. 5e-29 is exactly half a unit of the 28th
    // place and goes to the even 0, 15e-29 and 25e-29 both give 2e-28, and 251e-30, above half,
    // gives 3e-28. When the integer part alone needs all the digits, as in the 32-digit row at
    // exponent -3, the fraction is dropped.
    for (const auto& c : cases) {
        const auto d = Decimal::fromDigits(false, c.digits, c.exponent);
        if (!c.text) {
            EXPECT_FALSE(d.has_value()) << c.digits;
            continue;
        }
        ASSERT_TRUE(d.has_value()) << c.digits;
        EXPECT_EQ(d->toText(), QString::fromLatin1(c.text)) << c.digits;
    }
}

TEST(Decimal, Arithmetic) {
    EXPECT_EQ((dec("1", -1) + dec("2", -1)).toText(), QStringLiteral("0.3"));
    EXPECT_EQ((dec("1", 0) - dec("25", -1)).toText(), QStringLiteral("-1.5"));
    EXPECT_EQ((dec("15", -1) * dec("15", -1)).toText(), QStringLiteral("2.25"));
    // Quotients keep 28 decimal places, and 2/3 rounds its last digit up to 7.
    EXPECT_EQ((dec("1", 0) / dec("3", 0)).toText(), QStringLiteral("0.3333333333333333333333333333"));
    EXPECT_EQ((dec("2", 0) / dec("3", 0)).toText(), QStringLiteral("0.6666666666666666666666666667"));
    EXPECT_EQ((dec("1", 0) / dec("8", 0)).toText(), QStringLiteral("0.125"));
    EXPECT_EQ((dec("1", 28) / dec("5", -1)).toText(), QStringLiteral("20000000000000000000000000000"));
    const Decimal max = dec("79228162514264337593543950335", 0);
    // Error 6 is overflow, including max / 0.5, which doubles the value; dividing by a default
    // Decimal gives error 11.
    EXPECT_EQ(errorOf([&] { (void)(max + Decimal::fromInt(1)); }), 6);
    EXPECT_EQ(errorOf([&] { (void)(max * Decimal::fromInt(2)); }), 6);
    EXPECT_EQ(errorOf([&] { (void)(max / dec("5", -1)); }), 6);
    EXPECT_EQ(errorOf([&] { (void)(max / Decimal{}); }), 11);
    // A sum that needs more than 96 bits gives up decimals.
    EXPECT_EQ((dec("79228162514264337593543950335", -1) + dec("1", -1)).toText(),
              QStringLiteral("7922816251426433759354395034"));
}

TEST(Decimal, ConversionsAndComparison) {
    EXPECT_EQ(Decimal::fromDouble(0.1).toText(), QStringLiteral("0.1"));
    EXPECT_EQ(Decimal::fromDouble(-1234.5678).toText(), QStringLiteral("-1234.5678"));
    // fromDouble keeps 15 significant digits, so 1/3 stops after fifteen threes.
    EXPECT_EQ(Decimal::fromDouble(1.0 / 3.0).toText(), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(errorOf([] { (void)Decimal::fromDouble(1e29); }), 6);
    EXPECT_EQ(dec("25", -1).roundToInt(), 2);
    EXPECT_EQ(dec("35", -1).roundToInt(), 4);
    EXPECT_EQ(dec("25", -1, true).roundToInt(), -2);
    EXPECT_EQ(dec("123456", -4).toCurrency(), Currency::fromRaw(123456));
    // toCurrency rounds to four decimals half to even: 1.23455 goes up to the even 1.2346 and
    // 1.23445 stays at the even 1.2344; fromRaw counts ten-thousandths.
    EXPECT_EQ(dec("123455", -5).toCurrency(), Currency::fromRaw(12346)); // 1.23455 -> 1.2346
    EXPECT_EQ(dec("123445", -5).toCurrency(), Currency::fromRaw(12344));
    EXPECT_EQ(errorOf([&] { (void)dec("1", 16).toCurrency(); }), 6);
    EXPECT_EQ(Decimal::fromCurrency(kCurrencyMin).toText(), QStringLiteral("-922337203685477.5808"));
    EXPECT_DOUBLE_EQ(dec("125", -3).toDouble(), 0.125);
    EXPECT_EQ(compare(dec("1", -1), dec("10", -2)), 0);
    EXPECT_LT(compare(dec("1", 0, true), Decimal{}), 0);
    EXPECT_GT(compare(dec("79228162514264337593543950335", 0), dec("1", -28)), 0);
    EXPECT_EQ(Variant(dec("5", -1)).toInteger(), 0);
    EXPECT_EQ(Variant(dec("15", -1)).toInteger(), 2);
    EXPECT_EQ(Variant("0.1").toDecimal(), dec("1", -1));
}
