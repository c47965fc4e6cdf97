/*
 * Checks formatNumber under the English locale pinned by the vtest::EnglishLocale fixture, the
 * effect of replacing that pinned LocaleInfo, and LocaleInfo::fromQLocale. Rounding is half away
 * from zero and works from the number's 15-significant-digit text. That is why 1.005 gives 1.01
 * and the 18-digit value keeps only 15 digits before its trailing zeros.
 */
#include "variant_testing.h"

using namespace plat;

namespace {

class Formatting : public vtest::EnglishLocale {};

} // namespace

TEST_F(Formatting, DecimalsRoundHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        bool grouping;
        const char* text;
    } cases[] = {
        {1023, 0, true, "1,023"},
        {-2048, 0, true, "-2,048"},
        {0, 0, true, "0"},
        {1234567.891, 2, true, "1,234,567.89"},
        {1234567.891, 2, false, "1234567.89"},
        {1.5, 0, false, "2"},
        {2.5, 0, false, "3"},
        {-2.5, 0, false, "-3"},
        {0.5, 0, false, "1"},
        {0.125, 2, false, "0.13"},
        {1.005, 2, false, "1.01"}, // the 15-digit text 1.005 rounds up
        {9.999, 2, false, "10.00"},
        {999.95, 1, true, "1,000.0"},
        {1000.0 / 1024.0, 2, false, "0.98"},
        {-0.4, 0, false, "0"},
        {0.00001, 3, false, "0.000"},
        {858993.459199999, 2, false, "858993.46"},
        {1, 50, false, "1.00000000000000000000000000000000000000000000000000"},
        {123456789012345678.0, 0, true, "123,456,789,012,346,000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.decimals, c.grouping), QString::fromLatin1(c.text)) << c.value;
}

TEST_F(Formatting, UsesThePinnedSeparators) {
    // Assigning locale_.value changes what formatNumber and Locale::current() see for the rest of
    // the test; a default LocaleInfo writes a period as the decimal separator.
    locale_.value = vtest::germanLocale();
    EXPECT_EQ(formatNumber(1234567.891, 2, true), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(formatNumber(1.5, 1, false), QStringLiteral("1,5"));
    EXPECT_EQ(Locale::current().decimalSeparator, QStringLiteral(","));
    locale_.value = LocaleInfo{};
    EXPECT_EQ(formatNumber(1.5, 1, false), QStringLiteral("1.5"));
}

TEST(LocaleInfo, FromQLocale) {
    const LocaleInfo de = LocaleInfo::fromQLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.decimalSeparator, QStringLiteral(","));
    EXPECT_EQ(de.thousandsSeparator, QStringLiteral("."));
    EXPECT_TRUE(de.shortDateFormat.contains(QLatin1String("yyyy")));
    // In Qt time formats t is the time-zone field, so the converted format must not carry one.
    EXPECT_FALSE(de.timeFormat.contains(u't'));
    const LocaleInfo c = LocaleInfo::fromQLocale(QLocale::c());
    EXPECT_EQ(c.decimalSeparator, QStringLiteral("."));
    EXPECT_EQ(c.shortDateFormat, QStringLiteral("M/d/yyyy"));
}
