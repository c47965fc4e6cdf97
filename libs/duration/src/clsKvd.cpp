/*
 * Splits a signed number of seconds into a count per unit, largest unit first, and writes each
 * shown count with a separator and a label taken from one of ten label sets. The constructor fills
 * every set with the default labels and sets ":" as the default separator.
 * SetArrayTimeBarSeperators overwrites labels from an array, and setDefaultTimeSeperator replaces
 * the separator. TimeFromSeconds reads both, and when trimming is asked for it passes its text on
 * to TrimAwayZeroGroups. dispatchTable exposes the property and both methods by name.
 */
#include "clsKvd.h"

#include <plat/base/text.h>
#include <plat/base/variant.h>

#include <algorithm>

namespace Horlane {
namespace {

// Unit lengths in seconds, years to seconds. A month is a twelfth of a 365-day year.
constexpr std::array<int32_t, clsKvd::kUnits> kUnitSeconds = {31536000, 2628000, 604800, 86400, 3600, 60, 1};

// A closing bracket goes after each group and an opening one before it: with "]", 3661 shown as
// hours to seconds gives "01h ]01m ]01s ]".
bool isClosingBracket(const QString& sep) { return sep == u"]" || sep == u")"; }
bool isOpeningBracket(const QString& sep) { return sep == u"[" || sep == u"("; }

// The count with at least two digits: 7 gives "07", -5 gives "-05", 123 gives "123".
QString twoDigits(int32_t count) {
    // Negating in 64 bits keeps the smallest int32_t: -2147483648 becomes "2147483648" before the
    // sign is put back.
    const QString digits = QString::number(count < 0 ? -static_cast<int64_t>(count) : count).rightJustified(2, u'0');
    return count < 0 ? u'-' + digits : digits;
}

} // namespace

const plat::com::DispatchTable<clsKvd>& clsKvd::dispatchTable() {
    using namespace plat::com;
    static const auto table =
        DispatchTable<clsKvd>()
            .property("DefaultTimeSeperator", &clsKvd::DefaultTimeSeperator, &clsKvd::setDefaultTimeSeperator)
            .method("SetArrayTimeBarSeperators", &clsKvd::SetArrayTimeBarSeperators, {"atsSeps"})
            .method("TimeFromSeconds", &clsKvd::TimeFromSeconds,
                    {"lngSeconds", "btYears", "btMonths", "btWeeks", "btDays", "btHours", "btMinutes", "btSeconds",
                     opt("sOpSep", ""), opt("sOpStat", ""), opt("bOpStat", plat::Variant(uint8_t(0))),
                     opt("bolUseTrimAway", false)});
    return table;
}

clsKvd::clsKvd() { InitLabelTable(); }

void clsKvd::InitLabelTable() {
    static const std::array<QString, kUnits> defaults = {
        QStringLiteral("y "), QStringLiteral("m "), QStringLiteral("w "), QStringLiteral("d "),
        QStringLiteral("h "), QStringLiteral("m "), QStringLiteral("s ")};
    defaultTimeSeperator_ = QStringLiteral(":");
    // All ten sets get the same seven labels, so every bOpStat below 10 formats alike until
    // SetArrayTimeBarSeperators changes a set.
    labels_.fill(defaults);
}

QString clsKvd::DefaultTimeSeperator() { return defaultTimeSeperator_; }

void clsKvd::setDefaultTimeSeperator(const QString& strDefaultTimeSeperator) {
    defaultTimeSeperator_ = strDefaultTimeSeperator;
}

void clsKvd::SetArrayTimeBarSeperators(plat::Variant& atsSeps) {
    if (!atsSeps.isArray() || atsSeps.array().dims() != 2) return;
    const plat::SafeArray& labels = atsSeps.array();
    // The loops walk the table, not the array: array index (set, unit) fills labels_[set][unit -
    // 1]. An array with sets 2 to 12 and units 5 to 9 therefore changes only sets 2 to 9, units 5
    // to 7.
    for (int set = 0; set < kLabelSets; ++set) {
        for (int unit = 1; unit <= kUnits; ++unit) {
            // An element outside the bounds, or one that is not text, leaves its label.
            try {
                labels_[set][unit - 1] = labels.at({set, unit}).toString();
            } catch (const plat::AutoError&) {}
        }
    }
}

QString clsKvd::TimeFromSeconds(int32_t lngSeconds, uint8_t btYears, uint8_t btMonths, uint8_t btWeeks, uint8_t btDays,
                                uint8_t btHours, uint8_t btMinutes, uint8_t btSeconds, const QString& sOpSep,
                                const QString& sOpStat, uint8_t bOpStat, plat::VBool bolUseTrimAway) {
    std::array<uint8_t, kUnits> shown = {btYears, btMonths, btWeeks, btDays, btHours, btMinutes, btSeconds};
    // Only all zeros turns seconds on: a byte of 2 blocks this rule yet shows nothing, so 61
    // seconds with btYears 2 gives an empty text.
    if (std::all_of(shown.begin(), shown.end(), [](uint8_t b) { return b == 0; })) shown[kUnits - 1] = 1;

    const QString sep = sOpSep.isEmpty() ? defaultTimeSeperator_ : sOpSep;
    int32_t remaining = lngSeconds;
    QString label = sOpStat; // a label set beyond 9 labels every group with sOpStat
    QString text;

    for (int unit = 0; unit < kUnits; ++unit) {
        if (bOpStat < kLabelSets) label = labels_[bOpStat][unit];
        if (shown[unit] != 1) continue;
        // Division truncates toward zero, so a negative total gives negative counts: -3661 gives
        // -1 hour with -61 left, then -1 minute and -1 second. A hidden unit passes its time down:
        // 90061 with only hours and minutes shown gives 25 hours and 1 minute.
        const int32_t count = remaining / kUnitSeconds[unit];
        const QString number = twoDigits(count);
        if (isClosingBracket(sep))
            text += number + label + sep;
        else if (isOpeningBracket(sep))
            text += sep + number + label;
        else
            text += number + sep + label;
        remaining -= count * kUnitSeconds[unit];
    }

    // A trailing separator appears in the plain style when the last label is empty: empty labels
    // turn "01:01:01:" into "01:01:01", while "]" keeps "01]01]01]".
    if (!isClosingBracket(sep) && !isOpeningBracket(sep) && text.endsWith(sep)) text.chop(sep.size());

    // True is -1 and False is 0; any other value, such as 1, gives an empty text.
    switch (bolUseTrimAway) {
    // plat::trim removes the space that the last default label leaves at the end before the
    // leading groups are matched.
    case plat::kTrue: return TrimAwayZeroGroups(plat::trim(text));
    case plat::kFalse: return plat::trim(text);
    default: return plat::emptyText();
    }
}

// Drops leading "00" groups, years first, up to minutes; stops at the first group that is not
// zero. The pattern always uses the default separator and label set 0.
QString clsKvd::TrimAwayZeroGroups(QString text) const {
    // Stopping before seconds keeps at least one group: 0 seconds with all units on trims to
    // "00:s".
    for (int unit = 0; unit < kUnits - 1; ++unit) {
        // Text written with "-" keeps "00-y ..." untrimmed. With years hidden, a first group such
        // as "00:d " fails the "00:y " pattern, so nothing is removed.
        const QString pattern = QStringLiteral("00") + defaultTimeSeperator_ + labels_[0][unit];
        if (!text.startsWith(pattern)) break;
        text.remove(0, pattern.size());
    }
    return text;
}

} // namespace Horlane
