#pragma once
// The user's number and date format, through one service that tests pin.
#include <QLocale>
#include <QString>
#include <plat/base/export.h>
#include <plat/base/seam.h>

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

// The source of the locale: the system's (QLocale::system(); the C locale counts as the English
// defaults) unless a fake (FakeLocale, <plat/base/fakes.h>) is installed.
class PLAT_BASE_EXPORT LocaleService {
public:
    virtual ~LocaleService() = default;
    virtual const LocaleInfo& info() const = 0;
};

PLAT_BASE_EXPORT Seam<LocaleService>& localeSeam();

class PLAT_BASE_EXPORT Locale {
public:
    // What the value rules and the formatting below use.
    static const LocaleInfo& current() { return localeSeam().get().info(); }
};

// A number with the given decimals (halves away from zero), the locale's decimal separator and,
// when `grouping`, its thousands separator every three digits; at least one digit before the
// separator. A value that rounds to zero has no sign.
PLAT_BASE_EXPORT QString formatNumber(double value, int decimals, bool grouping);

} // namespace plat
