#pragma once
// The user's number and date format, through one service that tests pin.
#include <QLocale>
#include <QString>
#include <plat/base/export.h>

namespace plat {

struct PLAT_BASE_EXPORT LocaleInfo {
    // The defaults are the English (United States) settings.
    QString decimalSeparator = QStringLiteral(".");
    QString thousandsSeparator = QStringLiteral(",");
    QString currencySymbol = QStringLiteral("$");
    // QDate/QTime format patterns for the short date and the long time.
    QString shortDateFormat = QStringLiteral("M/d/yyyy");
    QString timeFormat = QStringLiteral("h:mm:ss AP");
    QString amText = QStringLiteral("AM");
    QString pmText = QStringLiteral("PM");
    QLocale calendarNames = QLocale(QLocale::English, QLocale::UnitedStates); // month names

    static LocaleInfo fromQLocale(const QLocale& locale);
};

class PLAT_BASE_EXPORT Locale {
public:
    // What the value rules and the formatting below use. Starts as the system's (QLocale::system();
    // the C locale counts as the English defaults).
    static const LocaleInfo& current();
    // Replaces the locale for the whole process; for tests and start-up only (readers on other
    // threads keep a valid, possibly older, locale).
    static void setForTesting(const LocaleInfo& info);
    static void resetToSystem();
};

// A number with the given decimals (halves away from zero), the locale's decimal separator and,
// when `grouping`, its thousands separator every three digits; at least one digit before the
// separator. A value that rounds to zero has no sign.
PLAT_BASE_EXPORT QString formatNumber(double value, int decimals, bool grouping);

} // namespace plat
