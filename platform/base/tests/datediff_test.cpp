/*
 * Checks dateDiff, oleToday and oleNow. A parameterised table runs dateDiff for each interval code
 * in both directions and expects the count to change sign when the endpoints swap. Other tests
 * show that the first-day-of-week argument moves the ww boundary, and that unknown codes, a bad
 * first day or an out-of-range date raise an AutoError. They also check that a scoped FakeCalendar
 * pins the values oleToday and oleNow return until it is destroyed.
 */
#include <plat/base/datediff.h>
#include <plat/base/error.h>
#include <plat/base/fakes.h>

#include <gtest/gtest.h>

using plat::OleDate;

namespace {

// Builds an OleDate from calendar parts, with the time defaulting to midnight, so table rows read
// as ordinary dates.
OleDate at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return OleDate::fromDate(QDate(y, m, d), QTime(hh, mm, ss));
}

struct DiffCase {
    const char* interval;
    OleDate from, to;
    int64_t expected;
};

class DateDiffTable : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DateDiffTable, CountsTheBoundariesCrossed) {
    const DiffCase& c = GetParam();
    EXPECT_EQ(plat::dateDiff(QString::fromLatin1(c.interval), c.from, c.to), c.expected);
    // The other way round, the same count below zero.
    EXPECT_EQ(plat::dateDiff(QString::fromLatin1(c.interval), c.to, c.from), -c.expected);
}

// Codes match in any case (YYYY, M, H) and count boundaries crossed rather than elapsed spans, so
// one second before New Year is a whole year. The w code counts whole seven-day spans (13 days
// give 1, 14 give 2), ww counts week starts, and y counts days like d (364). Rows are named case0,
// case1 and so on by their index.
INSTANTIATE_TEST_SUITE_P(
    Table, DateDiffTable,
    ::testing::Values(
        // A boundary one second away counts whole; a day short of a year counts nothing.
        DiffCase{"yyyy", at(2025, 12, 31, 23, 59, 59), at(2026, 1, 1), 1},
        DiffCase{"YYYY", at(2025, 1, 1), at(2025, 12, 31), 0},
        DiffCase{"yyyy", OleDate::fromDays(36526), at(2026, 12, 14), 26},
        DiffCase{"q", at(2026, 3, 31), at(2026, 4, 1), 1}, DiffCase{"q", at(2025, 11, 1), at(2026, 2, 1), 1},
        DiffCase{"m", at(2026, 1, 31), at(2026, 2, 1), 1}, DiffCase{"M", at(2024, 12, 14), at(2026, 12, 14), 24},
        DiffCase{"d", at(2026, 12, 13, 23, 59), at(2026, 12, 14, 0, 1), 1},
        DiffCase{"y", at(2026, 1, 1), at(2026, 12, 31), 364},
        DiffCase{"d", OleDate::fromDays(-1.25), OleDate::fromDays(0), 1}, // 1899-12-29 06:00
        DiffCase{"w", at(2026, 12, 1), at(2026, 12, 14), 1},              // 13 days
        DiffCase{"w", at(2026, 12, 1), at(2026, 12, 15), 2},
        DiffCase{"ww", at(2026, 12, 12), at(2026, 12, 13), 1}, // Saturday to Sunday
        DiffCase{"ww", at(2026, 12, 13), at(2026, 12, 19), 0}, // Sunday to Saturday
        DiffCase{"h", at(2026, 12, 14, 10, 59, 59), at(2026, 12, 14, 11), 1},
        DiffCase{"n", at(2026, 12, 14, 10, 0, 59), at(2026, 12, 14, 10, 1), 1},
        DiffCase{"s", at(2026, 12, 14), at(2026, 12, 15), 86400}, DiffCase{"H", at(1899, 12, 30), at(1900, 1, 1), 48}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return "case" + std::to_string(info.index); });

TEST(DateDiff, TheFirstDayOfTheWeekMovesTheWeekBoundary) {
    // Sunday 13 to Monday 14 December 2026.
    EXPECT_EQ(plat::dateDiff(QStringLiteral("ww"), at(2026, 12, 13), at(2026, 12, 14), plat::weekday::Sunday), 0);
    // With Monday as the first day, Monday 14 opens a new week, so one boundary is crossed; with
    // Sunday none is, and System is expected to give 0 here too.
    EXPECT_EQ(plat::dateDiff(QStringLiteral("ww"), at(2026, 12, 13), at(2026, 12, 14), plat::weekday::Monday), 1);
    EXPECT_EQ(plat::dateDiff(QStringLiteral("ww"), at(2026, 12, 13), at(2026, 12, 14), plat::weekday::System), 0);
}

TEST(DateDiff, AnUnknownCodeOrFirstDayIsAnInvalidCall) {
    for (const char* code : {"x", "", "dd", "yy", " d", "ms"}) {
        try {
            plat::dateDiff(QString::fromLatin1(code), at(2026, 1, 1), at(2026, 2, 1));
            ADD_FAILURE() << code;
        } catch (const plat::AutoError& e) {
            EXPECT_EQ(e.number(), plat::err::InvalidCall) << code;
        }
    }
    EXPECT_THROW(plat::dateDiff(QStringLiteral("d"), at(2026, 1, 1), at(2026, 2, 1), 8), plat::AutoError);
    EXPECT_THROW(plat::dateDiff(QStringLiteral("d"), OleDate::fromDays(3e6), at(2026, 2, 1)), plat::AutoError);
}

TEST(Calendar, AFakeFixesNowAndToday) {
    {
        plat::FakeCalendar calendar(QDateTime(QDate(2026, 12, 14), QTime(18, 0)));
        EXPECT_EQ(plat::oleToday(), at(2026, 12, 14));
        EXPECT_EQ(plat::oleNow(), at(2026, 12, 14, 18));
        calendar.set(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        EXPECT_EQ(plat::oleToday(), at(2027, 1, 1));
    }
    // Once the FakeCalendar's scope ends, the calendar seam must report that it is no longer
    // replaced.
    EXPECT_FALSE(plat::calendarSeam().replaced());
}

} // namespace
