/*
 * Computes the difference between two OLE dates for a given interval code, and supplies the
 * current date and time through a replaceable calendar seam whose default reads the system clock.
 * The year, quarter, month, day and week codes compare only the calendar days. Hours, minutes and
 * seconds count whole-second boundaries from 1899-12-30. Invalid dates, a first day of week out of
 * range or an unknown code raise InvalidCall, and the last parameter is ignored.
 */
#include <plat/base/datediff.h>
#include <plat/base/error.h>

#include <cmath>

namespace plat {

namespace {

class SystemCalendar final : public Calendar {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

// The whole seconds since 1899-12-30 00:00 of a date, as its calendar day and time of day say.
int64_t secondsOf(const QDate& day, const QTime& time) {
    static const QDate epoch(1899, 12, 30);
    return epoch.daysTo(day) * 86400 + time.msecsSinceStartOfDay() / 1000;
}

// Rounds toward negative infinity, so floorDiv(-1, 3600) gives -1 where plain division gives 0;
// this keeps hour and minute counts consistent across the epoch.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

} // namespace

Seam<Calendar>& calendarSeam() { return seamOf<Calendar, SystemCalendar>(); }

OleDate oleNow() { return OleDate::fromDateTime(calendarNow()); }
OleDate oleToday() { return OleDate::fromDate(calendarNow().date()); }

int64_t dateDiff(const QString& interval, OleDate date1, OleDate date2, int firstDayOfWeek, int) {
    if (!date1.inRange() || !date2.inRange() || firstDayOfWeek < weekday::System || firstDayOfWeek > weekday::Saturday)
        raise(err::InvalidCall);
    const QDate day1 = date1.date(), day2 = date2.date();
    const QString code = interval.toLower();
    if (code == QLatin1String("yyyy")) return day2.year() - day1.year();
    // Quarters are numbered continuously across years, e.g. December 2023 to January 2024 gives
    // (2024*4+0)-(2023*4+3) = 1.
    if (code == QLatin1String("q"))
        return (int64_t(day2.year()) * 4 + (day2.month() - 1) / 3) -
               (int64_t(day1.year()) * 4 + (day1.month() - 1) / 3);
    if (code == QLatin1String("m"))
        return (int64_t(day2.year()) * 12 + day2.month()) - (int64_t(day1.year()) * 12 + day1.month());
    if (code == QLatin1String("y") || code == QLatin1String("d")) return day1.daysTo(day2);
    // Counts whole seven-day spans and truncates toward zero, so 13 days give 1 and -13 give -1.
    if (code == QLatin1String("w")) return day1.daysTo(day2) / 7;
    if (code == QLatin1String("ww")) {
        // Qt numbers Monday 1 ... Sunday 7; automation Sunday 1 ... Saturday 7.
        const int first = firstDayOfWeek == weekday::System ? weekday::Sunday : firstDayOfWeek;
        auto weekStart = [first](const QDate& d) {
            const int dayNumber = d.dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
            // Steps back to the nearest week start, e.g. with Sunday (1) first, a Wednesday (4)
            // moves back 3 days.
            return d.addDays(-((dayNumber - first + 7) % 7));
        };
        return weekStart(day1).daysTo(weekStart(day2)) / 7;
    }
    const int64_t s1 = secondsOf(day1, date1.time()), s2 = secondsOf(day2, date2.time());
    if (code == QLatin1String("h")) return floorDiv(s2, 3600) - floorDiv(s1, 3600);
    if (code == QLatin1String("n")) return floorDiv(s2, 60) - floorDiv(s1, 60);
    if (code == QLatin1String("s")) return s2 - s1;
    raise(err::InvalidCall);
}

} // namespace plat
