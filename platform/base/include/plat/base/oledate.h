#pragma once
// Automation date: days since 1899-12-30 as a double; the fraction is the time of day.
// Before that day the whole part counts backwards while the fraction still counts forwards
// (-1.25 is 1899-12-29 06:00).
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <compare>
#include <plat/base/export.h>

namespace plat {

struct PLAT_BASE_EXPORT OleDate {
    // 0100-01-01 00:00:00 and 9999-12-31 23:59:59.
    static constexpr double kMin = -657434.0;
    static constexpr double kMax = 2958465.99999;

    double value = 0.0;

    static constexpr OleDate fromDays(double d) noexcept { return OleDate{d}; }
    // Raises error 6 when the date lies outside the range above; an invalid date is 0.
    static OleDate fromDateTime(const QDateTime& dt);
    static OleDate fromDate(const QDate& date, const QTime& time = QTime(0, 0));

    bool inRange() const noexcept { return value >= kMin && value < kMax + 0.00001; }
    // The calendar day and the time of day (rounded to the millisecond). Invalid when out of range.
    QDate date() const;
    QTime time() const;
    // Local time, as the value holds no zone.
    QDateTime toDateTime() const;

    friend constexpr auto operator<=>(OleDate, OleDate) = default;
};

} // namespace plat
