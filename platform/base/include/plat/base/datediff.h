#pragma once
// Date arithmetic on automation dates: how many interval boundaries lie between two dates, and the
// calendar's "now", behind a seam so that tests fix the day.
#include <plat/base/oledate.h>
#include <plat/base/seam.h>

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <plat/base/export.h>

namespace plat {

// The first day of a week as automation numbers it: 0 the system's (Sunday here), 1 Sunday ... 7
// Saturday.
namespace weekday {
inline constexpr int System = 0, Sunday = 1, Monday = 2, Saturday = 7;
}

// The intervals from date1 to date2, positive when date2 is later. Codes, in any letter case:
// "yyyy" years, "q" quarters, "m" months (calendar boundaries crossed); "y" and "d" days between
// the two dates' days; "w" whole 7-day spans (cut toward zero); "ww" first days of a week crossed;
// "h", "n", "s" hours, minutes, seconds crossed. Any other code, a date out of range or a first
// day outside 0 to 7 raises 5. The first week of the year does not change any of these counts.
PLAT_BASE_EXPORT int64_t dateDiff(const QString& interval, OleDate date1, OleDate date2,
                                  int firstDayOfWeek = weekday::Sunday, int firstWeekOfYear = 1);

// The calendar's present moment (local time).
class PLAT_BASE_EXPORT Calendar {
public:
    virtual ~Calendar() = default;
    virtual QDateTime now() = 0;
};
PLAT_BASE_EXPORT Seam<Calendar>& calendarSeam();
inline QDateTime calendarNow() { return calendarSeam().get().now(); }

// Automation's Now (date and time) and Date (today at midnight).
PLAT_BASE_EXPORT OleDate oleNow();
PLAT_BASE_EXPORT OleDate oleToday();

} // namespace plat
