/*
 * Tests Currency's fixed-point raw value and range, OleDate's serial-day calendar, and Variant's
 * conversions among dates, texts and numbers. The Dates tests start from an English locale and
 * switch to German by assigning locale_.value.
 */
#include "variant_testing.h"

using namespace plat;
using vtest::errorOf;

namespace {

class Dates : public vtest::EnglishLocale {};

} // namespace

TEST(Currency, FromDoubleAndWhole) {
    // raw is the amount times 10,000: 1.5 gives 15000, and -0.00004 rounds to 0.
    EXPECT_EQ(Currency::fromDouble(1.5).raw, 15000);
    EXPECT_EQ(Currency::fromDouble(-0.00004).raw, 0);
    EXPECT_EQ(Currency::fromDouble(123456789.0123).raw, 1234567890123);
    // 922337203685478 is just above the maximum checked below, so it is rejected, as are NaN and a
    // whole number of the same size.
    EXPECT_EQ(errorOf([] { (void)Currency::fromDouble(922337203685478.0); }), 6);
    EXPECT_EQ(errorOf([] { (void)Currency::fromDouble(std::nan("")); }), 6);
    EXPECT_EQ(Currency::fromWhole(-3).raw, -30000);
    EXPECT_EQ(errorOf([] { (void)Currency::fromWhole(922337203685478); }), 6);
    EXPECT_DOUBLE_EQ(kCurrencyMax.toDouble(), 922337203685477.5807);
    // Default-constructed Currency is zero, so this places the minimum below zero.
    EXPECT_LT(kCurrencyMin, Currency{});
}

TEST(OleDate, SerialNumbersAndCalendar) {
    struct Case {
        double value;
        QDate date;
        QTime time;
    } cases[] = {
        {0.0, QDate(1899, 12, 30), QTime(0, 0)},
        {1.0, QDate(1899, 12, 31), QTime(0, 0)},
        {2.5, QDate(1900, 1, 1), QTime(12, 0)},
        {-1.25, QDate(1899, 12, 29), QTime(6, 0)}, // the fraction counts forward before the epoch
        {-1.5, QDate(1899, 12, 29), QTime(12, 0)},
        {38000.75, QDate(2004, 1, 14), QTime(18, 0)},
        {-657434.0, QDate(100, 1, 1), QTime(0, 0)},
        {2958465.0, QDate(9999, 12, 31), QTime(0, 0)},
    };
    // Each case is checked in both directions, from serial to date and time and back through both
    // fromDate and fromDateTime. Serial 0 is 1899-12-30 at midnight, each whole unit is one day,
    // and the fraction is the time of day.
    for (const Case& c : cases) {
        const OleDate d{c.value};
        EXPECT_EQ(d.date(), c.date) << c.value;
        EXPECT_EQ(d.time(), c.time) << c.value;
        EXPECT_DOUBLE_EQ(OleDate::fromDate(c.date, c.time).value, c.value);
        EXPECT_DOUBLE_EQ(OleDate::fromDateTime(QDateTime(c.date, c.time)).value, c.value);
    }
    // Serials past either end of the table give an invalid date rather than an error, but fromDate
    // with a year before the range raises one.
    EXPECT_FALSE(OleDate{2958466.0}.date().isValid());
    EXPECT_FALSE(OleDate{-657435.0}.toDateTime().isValid());
    EXPECT_EQ(errorOf([] { (void)OleDate::fromDate(QDate(99, 12, 31)); }), 6);
    // Rounding to the millisecond can reach the next midnight.
    EXPECT_EQ(OleDate{0.9999999999}.date(), QDate(1899, 12, 31));
    EXPECT_EQ(OleDate{0.9999999999}.time(), QTime(0, 0));
}

TEST_F(Dates, TextOfDates) {
    struct Case {
        double value;
        const char* english;
        const char* german;
    } cases[] = {
        {38000.75, "1/14/2004 6:00:00 PM", "14.01.2004 18:00:00"},
        {38000.0, "1/14/2004", "14.01.2004"},
        {0.5, "12:00:00 PM", "12:00:00"},
        {0.0, "12:00:00 AM", "00:00:00"},
        {-1.25, "12/29/1899 6:00:00 AM", "29.12.1899 06:00:00"},
        {1.0 / 86400 * 3725, "1:02:05 AM", "01:02:05"},
    };
    // A whole serial prints the date alone and a serial below 1 prints the time alone. The locale
    // picks the field order and the 12- or 24-hour clock.
    for (const auto& c : cases)
        EXPECT_EQ(Variant(OleDate{c.value}).toString(), QString::fromLatin1(c.english)) << c.value;
    locale_.value = vtest::germanLocale();
    for (const auto& c : cases)
        EXPECT_EQ(Variant(OleDate{c.value}).toString(), QString::fromLatin1(c.german)) << c.value;
}

TEST_F(Dates, TextsThatAreDates) {
    // The year is read at run time so the case without a year can expect the current one.
    const int year = QDate::currentDate().year();
    struct Case {
        const char* text;
        QDateTime expected; // invalid: no date
    } cases[] = {
        {"1/14/2004", QDateTime(QDate(2004, 1, 14), QTime(0, 0))},
        {" 1/14/2004 6:00:00 PM ", QDateTime(QDate(2004, 1, 14), QTime(18, 0))},
        {"14/1/2004", QDateTime(QDate(2004, 1, 14), QTime(0, 0))}, // no 14th month: day first
        {"2004-01-14", QDateTime(QDate(2004, 1, 14), QTime(0, 0))},
        {"2004-01-14 18:30", QDateTime(QDate(2004, 1, 14), QTime(18, 30))},
        {"1/14/04", QDateTime(QDate(2004, 1, 14), QTime(0, 0))},
        {"1/14/85", QDateTime(QDate(1985, 1, 14), QTime(0, 0))},
        {"January 14, 2004", QDateTime(QDate(2004, 1, 14), QTime(0, 0))},
        {"14 Jan 2004", QDateTime(QDate(2004, 1, 14), QTime(0, 0))},
        {"Wednesday, January 14, 2004", QDateTime(QDate(2004, 1, 14), QTime(0, 0))},
        {"Feb 2004", QDateTime(QDate(2004, 2, 1), QTime(0, 0))},
        {"3/4", QDateTime(QDate(year, 3, 4), QTime(0, 0))},
        {"12 AM", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"2/30/2004", QDateTime()},
        {"13/13/2004", QDateTime()},
        {"25:00", QDateTime()},
        {"abc", QDateTime()},
        {"", QDateTime()},
        {"5", QDateTime()},
        {"1/14/2004 +", QDateTime()},
    };
    // isDate reports whether the text parses. When it does not, toDate raises error 13.
    for (const auto& c : cases) {
        const Variant v(c.text);
        EXPECT_EQ(v.isDate(), c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            EXPECT_EQ(v.toDate().toDateTime(), c.expected) << c.text;
        } else {
            EXPECT_EQ(errorOf([&] { (void)v.toDate(); }), 13) << c.text;
        }
    }
    // Time alone is a fraction of day 0.
    EXPECT_DOUBLE_EQ(Variant("6:00 PM").toDate().value, 0.75);
    EXPECT_DOUBLE_EQ(Variant("18:00:00").toDate().value, 0.75);
}

TEST_F(Dates, LocaleOrderDecides) {
    locale_.value = vtest::germanLocale();
    // Under the German locale the day comes first, so "3.4.2004" is 3 April.
    EXPECT_EQ(Variant("3.4.2004").toDate().date(), QDate(2004, 4, 3));
    EXPECT_EQ(Variant("14. Januar 2004").toDate().date(), QDate(2004, 1, 14));
    EXPECT_EQ(Variant("14.01.2004 18:00:00").toDate().toDateTime(), QDateTime(QDate(2004, 1, 14), QTime(18, 0)));
    // What a date writes, it reads back.
    const OleDate d = OleDate::fromDate(QDate(2010, 11, 5), QTime(7, 8, 9));
    // A date's own text reads back to the same serial.
    EXPECT_DOUBLE_EQ(Variant(Variant(d).toString()).toDate().value, d.value);
}

TEST_F(Dates, NumbersAndDates) {
    EXPECT_DOUBLE_EQ(Variant(OleDate{38000.75}).toDouble(), 38000.75);
    EXPECT_DOUBLE_EQ(Variant(int32_t(38000)).toDate().value, 38000.0);
    // True converts to serial -1.
    EXPECT_DOUBLE_EQ(Variant(true).toDate().value, -1.0);
    EXPECT_EQ(Variant(OleDate{38000.5}).toLong(), 38000); // half to even
    // 38001.5 rounds up to 38002 because it is the even neighbour.
    EXPECT_EQ(Variant(OleDate{38001.5}).toLong(), 38002);
    // 3e6 lies past the largest serial, 2958465, so it is rejected. Null gives its own error
    // number.
    EXPECT_EQ(errorOf([] { (void)Variant(3e6).toDate(); }), 6);
    EXPECT_EQ(errorOf([] { (void)Variant::null().toDate(); }), 94);
    // A date converts to Currency by its serial: 1.5 gives raw 15000.
    EXPECT_EQ(Variant(OleDate{1.5}).toCurrency(), Currency::fromRaw(15000));
}
