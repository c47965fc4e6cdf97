#include <plat/base/oledate.h>

#include <plat/base/error.h>

#include <cmath>

namespace plat {
namespace {

const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

// Whole days and milliseconds of the day (time counts forward even before the epoch).
bool split(double value, qint64& days, qint64& ms) {
    if (!std::isfinite(value)) return false;
    const double whole = std::trunc(value);
    days = qint64(whole);
    ms = std::llround(std::fabs(value - whole) * double(kMsPerDay));
    if (ms >= kMsPerDay) { // rounding reached the next midnight
        ms -= kMsPerDay;
        days += 1;
    }
    return true;
}

} // namespace

OleDate OleDate::fromDate(const QDate& date, const QTime& time) {
    if (!date.isValid()) return OleDate{};
    const qint64 days = kEpoch.daysTo(date);
    const double t = time.isValid() ? double(time.msecsSinceStartOfDay()) / double(kMsPerDay) : 0.0;
    const OleDate d{days >= 0 ? double(days) + t : double(days) - t};
    if (!d.inRange()) raise(err::Overflow);
    return d;
}

OleDate OleDate::fromDateTime(const QDateTime& dt) {
    if (!dt.isValid()) return OleDate{};
    return fromDate(dt.date(), dt.time());
}

QDate OleDate::date() const {
    qint64 days = 0, ms = 0;
    if (!inRange() || !split(value, days, ms)) return QDate();
    // A negative value carried to the next midnight moves one calendar day forward.
    return kEpoch.addDays(days);
}

QTime OleDate::time() const {
    qint64 days = 0, ms = 0;
    if (!inRange() || !split(value, days, ms)) return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime OleDate::toDateTime() const {
    const QDate d = date();
    if (!d.isValid()) return QDateTime();
    return QDateTime(d, time());
}

} // namespace plat
