/*
 * Builds the locale settings used to format and parse numbers from a QLocale, supplies the
 * system's settings through a locale service, and formats numbers by rounding their decimal
 * digits. fromQLocale adjusts Qt's short date to a four-digit year and drops the zone from its
 * long time format. SystemLocale computes its settings once, when it is constructed. formatNumber
 * reads the separators from Locale::current() on every call.
 */
#include <plat/base/locale.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace plat {
namespace {

// Windows writes the full year in the short date; Qt's short formats often use two digits.
QString fullYear(QString format) {
    // Every "yy" is replaced, so the yyyy check keeps an existing "yyyy" from becoming "yyyyyyyy".
    // Example: "dd/MM/yy" becomes "dd/MM/yyyy", and "d.M.yyyy" is left as it is.
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString withoutZone(QString format) {
    // Removes every lowercase t, the time-zone letter in Qt formats, then trims the blank left
    // behind. Example: "HH:mm:ss t" becomes "HH:mm:ss".
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

} // namespace

LocaleInfo LocaleInfo::fromQLocale(const QLocale& locale) {
    LocaleInfo info;
    // The C locale keeps LocaleInfo's default values for every field.
    if (locale.language() == QLocale::C) return info;
    info.decimalSeparator = locale.decimalPoint();
    info.thousandsSeparator = locale.groupSeparator();
    info.currencySymbol = locale.currencySymbol(QLocale::CurrencySymbol);
    info.shortDateFormat = fullYear(locale.dateFormat(QLocale::ShortFormat));
    info.timeFormat = withoutZone(locale.timeFormat(QLocale::LongFormat));
    // The whole QLocale is kept so that month and day names can be taken from it.
    info.calendarNames = locale;
    return info;
}

namespace {

class SystemLocale : public LocaleService {
public:
    const LocaleInfo& info() const override { return info_; }

private:
    // Read once per SystemLocale instance, so later changes to the system locale are not seen.
    LocaleInfo info_ = LocaleInfo::fromQLocale(QLocale::system());
};

} // namespace

Seam<LocaleService>& localeSeam() { return seamOf<LocaleService, SystemLocale>(); }

QString formatNumber(double value, int decimals, bool grouping) {
    const LocaleInfo& loc = Locale::current();
    // Negative decimal counts are treated as zero, and NaN or infinity is printed as 0.
    decimals = std::max(0, decimals);
    if (!std::isfinite(value)) value = 0;
    const bool negative = value < 0;
    // Round as automation does: first to 15 significant digits, then halves away from zero.
    char buf[40];
    // "%.14e" yields 15 significant digits, one before the point and 14 after it. The magnitude is
    // printed here, and the sign is added back at the end.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    // p stops at the 'e', so atoi reads the signed exponent after it.
    int exponent = std::atoi(p + 1); // value = d.dddd x 10^exponent
    if (value == 0) exponent = 0;
    // Digits before the decimal point: exponent + 1; keep that many plus `decimals`.
    const int keep = exponent + 1 + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < int(digits.size())) {
        // Example: 1234.5 with 0 decimals gives digits "123450000000000" and exponent 3, so keep =
        // 4; digit [4] is '5', so the digits are cut to "1234" and rounded up to "1235".
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && digits[size_t(i)] == '9'; --i) digits[size_t(i)] = '0';
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                // A carry past the first digit adds a leading 1 and raises the exponent. Example:
                // 0.005 with 2 decimals has keep = 0 and rounds up, so the digits become "1" with
                // exponent -2, which lays out as 0.01.
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    // Lay the digits out around the decimal point.
    const int intDigits = exponent + 1;
    std::string whole, frac;
    // Positions beyond the kept digits become zeros. An intDigits of zero or less leaves whole
    // empty, and the step below turns that into "0".
    for (int i = 0; i < intDigits; ++i) whole += i < int(digits.size()) ? digits[size_t(i)] : '0';
    for (int i = 0; i < decimals; ++i) {
        const int at = intDigits + i;
        frac += (at >= 0 && at < int(digits.size())) ? digits[size_t(at)] : '0';
    }
    size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    const bool zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;

    QString out;
    const QString wholeText = QString::fromLatin1(whole);
    if (grouping && !loc.thousandsSeparator.isEmpty()) {
        for (qsizetype i = 0; i < wholeText.size(); ++i) {
            // Puts a separator before each group of three digits counted from the right. Example:
            // "1234567" with a comma becomes "1,234,567".
            if (i > 0 && (wholeText.size() - i) % 3 == 0) out += loc.thousandsSeparator;
            out += wholeText[i];
        }
    } else {
        out = wholeText;
    }
    if (decimals > 0) out += loc.decimalSeparator + QString::fromLatin1(frac);
    // A result that rounds to zero gets no sign. Example: -0.004 with 2 decimals gives "0.00".
    if (negative && !zero) out.prepend(u'-');
    return out;
}

} // namespace plat
