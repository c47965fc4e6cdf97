#include "clsKvd.h"

#include <gtest/gtest.h>
#include <plat/base/variant.h>

namespace {

using Horlane::clsKvd;

struct Units {
    uint8_t y, mo, w, d, h, mi, s;
};
constexpr Units kAll{1, 1, 1, 1, 1, 1, 1};

QString format(clsKvd& kvd, int32_t seconds, Units u, const QString& sep = QString(""),
               plat::VBool trim = plat::kFalse) {
    return kvd.TimeFromSeconds(seconds, u.y, u.mo, u.w, u.d, u.h, u.mi, u.s, sep, QString(""), 0, trim);
}

struct Case {
    int32_t seconds;
    Units units;
    const char* sep;
    plat::VBool trim;
    const char* expected;
};

class TimeFromSecondsTable : public testing::TestWithParam<Case> {};

TEST_P(TimeFromSecondsTable, FormatsAsExpected) {
    const Case& c = GetParam();
    clsKvd kvd;
    EXPECT_EQ(format(kvd, c.seconds, c.units, QString::fromUtf8(c.sep), c.trim), QString::fromUtf8(c.expected));
}

constexpr plat::VBool T = plat::kTrue;
constexpr plat::VBool F = plat::kFalse;

INSTANTIATE_TEST_SUITE_P(
    Durations, TimeFromSecondsTable,
    testing::Values(
        // All units on, default separator and labels, with and without trimming.
        Case{0, kAll, "", F, "00:y 00:m 00:w 00:d 00:h 00:m 00:s"}, Case{0, kAll, "", T, "00:s"},
        Case{59, kAll, "", F, "00:y 00:m 00:w 00:d 00:h 00:m 59:s"}, Case{59, kAll, "", T, "59:s"},
        Case{3661, kAll, "", F, "00:y 00:m 00:w 00:d 01:h 01:m 01:s"}, Case{3661, kAll, "", T, "01:h 01:m 01:s"},
        Case{90061, kAll, "", F, "00:y 00:m 00:w 01:d 01:h 01:m 01:s"}, Case{90061, kAll, "", T, "01:d 01:h 01:m 01:s"},
        // Negative seconds give negative counts; the zero groups still trim.
        Case{-3661, kAll, "", F, "00:y 00:m 00:w 00:d -01:h -01:m -01:s"},
        Case{-3661, kAll, "", T, "-01:h -01:m -01:s"},
        Case{-90061, kAll, "", F, "00:y 00:m 00:w -01:d -01:h -01:m -01:s"},
        Case{-5, {0, 0, 0, 0, 0, 0, 1}, "", F, "-05:s"},
        // Unit lengths: a 365-day year and a twelfth of it.
        Case{31536000, kAll, "", F, "01:y 00:m 00:w 00:d 00:h 00:m 00:s"},
        Case{2628000, kAll, "", F, "00:y 01:m 00:w 00:d 00:h 00:m 00:s"},
        Case{2592000, {0, 1, 0, 1, 0, 0, 0}, "", F, "00:m 30:d"},
        // Hidden units pass their time on; three digits when the count needs them.
        Case{90061, {0, 0, 0, 0, 1, 1, 0}, "", F, "25:h 01:m"}, Case{7200, {0, 0, 0, 0, 0, 1, 0}, "", F, "120:m"},
        Case{2147483647, {0, 0, 0, 0, 0, 0, 1}, "", F, "2147483647:s"},
        Case{-2147483647 - 1, {0, 0, 0, 0, 0, 0, 1}, "", F, "-2147483648:s"},
        // All off shows seconds; only a byte of exactly 1 shows a unit.
        Case{75, {0, 0, 0, 0, 0, 0, 0}, "", F, "75:s"}, Case{2628005, {255, 1, 2, 0, 0, 0, 0}, "", F, "01:m"},
        Case{61, {2, 0, 0, 0, 0, 0, 0}, "", F, ""},
        // Separator styles: between number and label, or bracketing each group.
        Case{3661, {0, 0, 0, 0, 1, 1, 1}, "-", F, "01-h 01-m 01-s"},
        Case{3661, {0, 0, 0, 0, 1, 1, 1}, "[", F, "[01h [01m [01s"},
        Case{3661, {0, 0, 0, 0, 1, 1, 1}, "(", F, "(01h (01m (01s"},
        Case{3661, {0, 0, 0, 0, 1, 1, 1}, "]", F, "01h ]01m ]01s ]"},
        Case{3661, {0, 0, 0, 0, 1, 1, 1}, ")", F, "01h )01m )01s )"},
        Case{59, kAll, "[", F, "[00y [00m [00w [00d [00h [00m [59s"},
        Case{59, kAll, "]", F, "00y ]00m ]00w ]00d ]00h ]00m ]59s ]"},
        Case{3661, {0, 0, 0, 0, 1, 1, 1}, "::", F, "01::h 01::m 01::s"},
        // Trimming always looks for the default separator and label set 0.
        Case{59, kAll, "-", T, "00-y 00-m 00-w 00-d 00-h 00-m 59-s"},
        Case{59, kAll, "[", T, "[00y [00m [00w [00d [00h [00m [59s"},
        Case{61, {0, 0, 0, 1, 1, 1, 1}, "", T, "00:d 00:h 01:m 01:s"},
        // A trim flag other than True or False gives an empty text.
        Case{3661, kAll, "", 1, ""}, Case{3661, kAll, "", 2, ""}));

TEST(ClsKvd, DefaultSeparatorIsColonAndRulesFormattingAndTrimming) {
    clsKvd kvd;
    EXPECT_EQ(kvd.DefaultTimeSeperator(), QString(":"));

    kvd.setDefaultTimeSeperator(QStringLiteral("|"));
    EXPECT_EQ(kvd.DefaultTimeSeperator(), QString("|"));
    EXPECT_EQ(format(kvd, 3661, kAll), QString("00|y 00|m 00|w 00|d 01|h 01|m 01|s"));
    EXPECT_EQ(format(kvd, 3661, kAll, QString(""), plat::kTrue), QString("01|h 01|m 01|s"));
    // A separator passed with the call wins, but trimming keeps to the default one.
    EXPECT_EQ(format(kvd, 3661, kAll, QStringLiteral(":"), plat::kTrue), QString("00:y 00:m 00:w 00:d 01:h 01:m 01:s"));

    kvd.setDefaultTimeSeperator(QString(""));
    EXPECT_EQ(kvd.DefaultTimeSeperator(), QString(""));
    EXPECT_EQ(format(kvd, 3661, kAll, QString(""), plat::kTrue), QString("01h 01m 01s"));
}

TEST(ClsKvd, LabelSetBeyondNineLabelsEveryGroupWithTheCallersText) {
    clsKvd kvd;
    EXPECT_EQ(kvd.TimeFromSeconds(3661, 0, 0, 0, 0, 1, 1, 1, QString(""), QStringLiteral("x"), 10, plat::kFalse),
              QString("01:x01:x01:x"));
    EXPECT_EQ(kvd.TimeFromSeconds(3661, 0, 0, 0, 0, 1, 1, 1, QString(""), QStringLiteral(" x "), 255, plat::kFalse),
              QString("01: x 01: x 01: x"));
}

// A two-dimensional array of texts with the given bounds, every element `fill`.
plat::Variant labelArray(int sets0, int sets1, int units0, int units1, const QString& fill) {
    plat::SafeArray array(plat::VarType::Str, {{sets0, sets1 - sets0 + 1}, {units0, units1 - units0 + 1}});
    for (int i = sets0; i <= sets1; ++i)
        for (int j = units0; j <= units1; ++j) array.set({i, j}, plat::Variant(fill));
    return plat::Variant(std::move(array));
}

TEST(ClsKvd, EmptyLabelsLeaveNumbersJoinedBySeparators) {
    clsKvd kvd;
    plat::Variant labels = labelArray(0, 9, 1, 7, QString(""));
    kvd.SetArrayTimeBarSeperators(labels);
    EXPECT_EQ(format(kvd, 3661, {0, 0, 0, 0, 1, 1, 1}), QString("01:01:01"));
    EXPECT_EQ(format(kvd, 3661, {0, 0, 0, 0, 1, 1, 1}, QStringLiteral("]")), QString("01]01]01]"));
}

TEST(ClsKvd, LabelArrayOutsideTheTableLeavesTheRest) {
    clsKvd kvd;
    // Sets 2 to 12 and units 5 to 9: only sets 2..9, units 5..7 change.
    plat::Variant labels = labelArray(2, 12, 5, 9, QStringLiteral("#"));
    kvd.SetArrayTimeBarSeperators(labels);
    auto withSet = [&](uint8_t set) {
        return kvd.TimeFromSeconds(3661, 0, 0, 0, 1, 1, 1, 1, QString(""), QString(""), set, plat::kFalse);
    };
    EXPECT_EQ(withSet(0), QString("00:d 01:h 01:m 01:s"));
    EXPECT_EQ(withSet(1), QString("00:d 01:h 01:m 01:s"));
    EXPECT_EQ(withSet(2), QString("00:d 01:#01:#01:#"));
    EXPECT_EQ(withSet(9), QString("00:d 01:#01:#01:#"));
}

TEST(ClsKvd, AnythingButATwoDimensionalArrayChangesNothing) {
    clsKvd kvd;
    plat::Variant text(QStringLiteral("#"));
    kvd.SetArrayTimeBarSeperators(text);
    plat::Variant oneDim(plat::SafeArray(plat::VarType::Str, 0, 9));
    kvd.SetArrayTimeBarSeperators(oneDim);
    plat::Variant threeDim(plat::SafeArray(plat::VarType::Str, {{0, 10}, {1, 7}, {0, 2}}));
    kvd.SetArrayTimeBarSeperators(threeDim);
    EXPECT_EQ(format(kvd, 3661, kAll, QString(""), plat::kTrue), QString("01:h 01:m 01:s"));
}

TEST(ClsKvd, TrimmingFollowsLabelSetZero) {
    clsKvd kvd;
    plat::Variant labels = labelArray(0, 0, 1, 7, QStringLiteral("_"));
    kvd.SetArrayTimeBarSeperators(labels);
    // Set 0 now labels with "_": its zero groups trim; set 1 keeps the defaults, which the
    // trimming no longer recognises.
    EXPECT_EQ(format(kvd, 3661, kAll, QString(""), plat::kTrue), QString("01:_01:_01:_"));
    EXPECT_EQ(kvd.TimeFromSeconds(3661, 1, 1, 1, 1, 1, 1, 1, QString(""), QString(""), 1, plat::kTrue),
              QString("00:y 00:m 00:w 00:d 01:h 01:m 01:s"));
}

} // namespace
