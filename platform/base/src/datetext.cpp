/*
 * Parses free-form date and time text into an OleDate, and formats an OleDate back as locale text.
 * Parsing splits the input into numbers, words and separators, then takes out a time, either
 * h:mm[:ss] or an hour with AM/PM. What remains is the date: numbers plus at most one month name,
 * with day names ignored. Numeric dates try several field orders, starting from the locale's short
 * date format, until one gives a valid date; a missing year becomes the current year. Text with
 * only a time becomes a fraction of a day with no date part.
 */
#include "numparse.h"

#include <cmath>
#include <vector>

namespace plat::detail {
namespace {

struct Token {
    enum Kind { Num, Word, Sep } kind = Num;
    int value = 0;  // Num
    int length = 0; // Num: its number of digits
    QString text;   // Word
    QChar sep;      // Sep: ' ' stands for any run of blanks
};

// Returns false on any character other than an ASCII digit, a letter, a blank or one of the five
// separators, and the caller then rejects the whole text.
bool tokenize(QStringView s, std::vector<Token>& out) {
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) {
            Token t;
            t.kind = Token::Num;
            for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i, ++t.length)
                if (t.value < 100000) t.value = t.value * 10 + (s[i].unicode() - u'0');
            out.push_back(t);
        } else if (c.isLetter()) {
            Token t;
            t.kind = Token::Word;
            // Dots inside or after a word are absorbed and dropped, so "Sept." becomes "Sept" and
            // "a.m." becomes "am".
            for (; i < s.size() && (s[i].isLetter() || s[i] == u'.'); ++i)
                if (s[i] != u'.') t.text += s[i];
            out.push_back(t);
        } else if (c == u' ' || c == u'\t') {
            while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
            Token t;
            t.kind = Token::Sep;
            t.sep = u' ';
            out.push_back(t);
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u':') {
            Token t;
            t.kind = Token::Sep;
            t.sep = c;
            out.push_back(t);
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

bool sameWord(const QString& word, const QString& name) {
    return !name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0;
}

// 1 to 12 for a month name (full, or its first three letters or more), else 0.
int monthOf(const QString& word, const LocaleInfo& loc) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QLocale* l : {&loc.calendarNames, &english}) {
        for (int m = 1; m <= 12; ++m) {
            const QString full = l->monthName(m, QLocale::LongFormat);
            // Accepts either an exact match with the abbreviation minus its dots, or a prefix of
            // at least three letters of the full name; in English "Sep" and "Septem" both give 9.
            if (sameWord(word, l->monthName(m, QLocale::ShortFormat).remove(u'.')) ||
                (word.size() >= 3 && full.startsWith(word, Qt::CaseInsensitive)))
                return m;
        }
    }
    return 0;
}

bool isDayName(const QString& word, const LocaleInfo& loc) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QLocale* l : {&loc.calendarNames, &english})
        for (int d = 1; d <= 7; ++d)
            if (sameWord(word, l->dayName(d, QLocale::LongFormat)) ||
                sameWord(word, l->dayName(d, QLocale::ShortFormat).remove(u'.')))
                return true;
    return false;
}

// 0 none, 1 AM, 2 PM
int meridiemOf(const QString& word, const LocaleInfo& loc) {
    if (sameWord(word, loc.calendarNames.amText()) || sameWord(word, QStringLiteral("AM"))) return 1;
    if (sameWord(word, loc.calendarNames.pmText()) || sameWord(word, QStringLiteral("PM"))) return 2;
    return 0;
}

int fullYear(const Token& t) {
    // Two-digit years pivot at 30: 29 gives 2029 and 30 gives 1930. The digit count decides, not
    // the value, so "0005" stays year 5 and then fails makeDate's range check.
    if (t.length <= 2) return t.value < 30 ? 2000 + t.value : 1900 + t.value;
    return t.value;
}

// A number reads as a year when it has three or more digits or is too large for a day, e.g. 45 or
// 2024.
bool yearLike(const Token& t) { return t.length >= 3 || t.value > 31; }

QDate makeDate(int y, int m, int d) {
    // Years outside 100 to 9999 give an invalid date, so the caller goes on to its next candidate.
    if (y < 100 || y > 9999) return QDate();
    return QDate(y, m, d);
}

// The order of day, month and year in the short date format, e.g. "MDY".
QString fieldOrder(const LocaleInfo& loc) {
    QString order;
    for (QChar c : loc.shortDateFormat) {
        const QChar f = c == u'd' ? u'D' : c == u'M' ? u'M' : c == u'y' ? u'Y' : QChar();
        if (!f.isNull() && !order.contains(f)) order += f;
    }
    // Falls back to MDY when the format lacks any one of the three fields.
    return order.size() == 3 ? order : QStringLiteral("MDY");
}

QDate dateFromNumbers(const std::vector<Token>& nums, const LocaleInfo& loc) {
    const QString locale = fieldOrder(loc);
    if (nums.size() == 3) {
        QStringList orders;
        if (yearLike(nums[0])) orders << QStringLiteral("YMD") << QStringLiteral("YDM");
        // A year-like first number puts YMD and YDM first. The locale order and the fixed
        // fallbacks follow, and a repeated order only retries the same reading.
        orders << locale << QStringLiteral("MDY") << QStringLiteral("DMY") << QStringLiteral("YMD");
        for (const QString& order : orders) {
            int y = 0, m = 0, d = 0;
            for (int i = 0; i < 3; ++i) {
                if (order[i] == u'Y')
                    y = fullYear(nums[size_t(i)]);
                else if (order[i] == u'M')
                    m = nums[size_t(i)].value;
                else
                    d = nums[size_t(i)].value;
            }
            // Skips orders that would read a year-like first number as a month or day, so 2024/5/6
            // never tries MDY.
            if (order[0] != u'Y' && yearLike(nums[0])) continue;
            const QDate date = makeDate(y, m, d);
            if (date.isValid()) return date;
        }
        return QDate();
    }
    if (nums.size() == 2) {
        const int year = QDate::currentDate().year();
        // Two numbers are read as day and month of the current year in locale order, then swapped.
        // If both fail, a year-like number gives the first of the month, e.g. 3/2024 under MDY
        // becomes 1 March 2024.
        const bool dayFirst = locale.indexOf(u'D') < locale.indexOf(u'M');
        const Token& a = nums[0];
        const Token& b = nums[1];
        QDate date = dayFirst ? makeDate(year, b.value, a.value) : makeDate(year, a.value, b.value);
        if (!date.isValid()) date = dayFirst ? makeDate(year, a.value, b.value) : makeDate(year, b.value, a.value);
        if (!date.isValid() && yearLike(b)) date = makeDate(fullYear(b), a.value, 1);
        if (!date.isValid() && yearLike(a)) date = makeDate(fullYear(a), b.value, 1);
        return date;
    }
    return QDate();
}

QDate dateWithMonth(int month, const std::vector<Token>& nums) {
    if (nums.size() == 1) {
        if (yearLike(nums[0])) return makeDate(fullYear(nums[0]), month, 1);
        // A single small number beside a month name is the day in the current year, e.g. "May 5".
        return makeDate(QDate::currentDate().year(), month, nums[0].value);
    }
    if (nums.size() == 2) {
        if (yearLike(nums[0])) return makeDate(fullYear(nums[0]), month, nums[1].value);
        // When the first number is not year-like, the second is the year, e.g. "5 May 24" gives
        // 2024-05-05.
        return makeDate(fullYear(nums[1]), month, nums[0].value);
    }
    return QDate();
}

} // namespace

std::optional<OleDate> parseDate(QStringView text, const LocaleInfo& loc) {
    std::vector<Token> toks;
    if (!tokenize(text, toks)) return std::nullopt;

    // The time: h:mm[:ss] with an optional AM/PM, or an hour with AM/PM.
    int hour = -1, minute = 0, second = 0;
    std::vector<Token> rest;
    for (size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        auto sepAt = [&](size_t k, QChar c) {
            return k < toks.size() && toks[k].kind == Token::Sep && toks[k].sep == c;
        };
        auto numAt = [&](size_t k) { return k < toks.size() && toks[k].kind == Token::Num; };
        auto meridiemAt = [&](size_t& k) {
            size_t j = k;
            if (sepAt(j, u' ')) ++j;
            if (j < toks.size() && toks[j].kind == Token::Word) {
                if (const int m = meridiemOf(toks[j].text, loc)) {
                    k = j + 1;
                    return m;
                }
            }
            return 0;
        };
        // Only the first h:mm group is taken as the time. Any later one is left in rest, where its
        // ':' separator makes the date part fail.
        if (hour < 0 && t.kind == Token::Num && (sepAt(i + 1, u':') && numAt(i + 2))) {
            hour = t.value;
            minute = toks[i + 2].value;
            size_t k = i + 3;
            if (sepAt(k, u':') && numAt(k + 1)) {
                second = toks[k + 1].value;
                k += 2;
                if (sepAt(k, u'.') && numAt(k + 1)) k += 2; // fractions of a second are ignored
            }
            if (const int m = meridiemAt(k)) {
                // With AM/PM the hour must be 0 to 12. hour % 12 turns 12 AM into 0 and keeps 12
                // PM at 12.
                if (hour > 12) return std::nullopt;
                hour = hour % 12 + (m == 2 ? 12 : 0);
            }
            // k points just past the consumed tokens; the loop's ++i then lands on it.
            i = k - 1;
            continue;
        }
        if (hour < 0 && t.kind == Token::Num) {
            size_t k = i + 1;
            if (const int m = meridiemAt(k)) {
                // A bare number counts as an hour only when AM/PM follows, e.g. "3 pm" gives 15.
                if (t.value > 12) return std::nullopt;
                hour = t.value % 12 + (m == 2 ? 12 : 0);
                i = k - 1;
                continue;
            }
        }
        rest.push_back(t);
    }
    // Checked after the scan because the tokenizer accepts values such as 25:00 or 10:75.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

    // The date: numbers, one month name, separators; day names are ignored.
    std::vector<Token> nums;
    int month = 0;
    for (const Token& t : rest) {
        if (t.kind == Token::Num) {
            nums.push_back(t);
        } else if (t.kind == Token::Word) {
            // Only the first month name is used. Any later word must be a day name, or the text is
            // rejected.
            if (const int m = monthOf(t.text, loc); m && !month)
                month = m;
            else if (!isDayName(t.text, loc))
                return std::nullopt;
        } else if (t.sep == u':') {
            return std::nullopt;
        }
    }
    const QTime time = hour >= 0 ? QTime(hour, minute, second) : QTime(0, 0);
    if (nums.empty() && !month) {
        if (hour < 0) return std::nullopt;
        // A time alone becomes a fraction of day 0, e.g. 06:00 gives 0.25.
        return OleDate{double(time.msecsSinceStartOfDay()) / 86400000.0};
    }
    const QDate date = month ? dateWithMonth(month, nums) : dateFromNumbers(nums, loc);
    if (!date.isValid()) return std::nullopt;
    return OleDate::fromDate(date, time);
}

QString dateText(OleDate d, const LocaleInfo& loc) {
    const double whole = std::trunc(d.value);
    // Uses the magnitude of the fraction, so -1.25 reads as day -1 at 06:00. Rounding to whole
    // seconds can reach 86400, which is carried into the next day.
    qint64 seconds = std::llround(std::fabs(d.value - whole) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    if (seconds >= 86400) {
        seconds -= 86400;
        date = date.addDays(1);
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    const QString timeText = loc.calendarNames.toString(time, loc.timeFormat);
    // Day 0 prints as the time only. Otherwise the date is printed, and the time is added only
    // when it is not midnight.
    if (whole == 0 && date == QDate(1899, 12, 30)) return timeText;
    const QString dayText = loc.calendarNames.toString(date, loc.shortDateFormat);
    return seconds == 0 ? dayText : dayText + u' ' + timeText;
}

} // namespace plat::detail
