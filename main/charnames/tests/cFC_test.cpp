/*
 * Tests the lookup object through its public calls: the text each code gives, which tables a first
 * lookup creates, that asking again creates nothing more, that tables go away with their owner,
 * and that a sweep of every code finds every entry. Which tables exist is read through hasTable,
 * and how many are alive through charnames::liveTables.
 */
#include "table_figures.h"

#include <charnames/cFC.h>
#include <charnames/livetables.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The tables a lookup object has created, by range index.
std::vector<int> createdTables(const cFC& fc) {
    // Indices are scanned in ascending order, so the result compares directly with a vector built
    // in range order.
    std::vector<int> created;
    for (std::size_t i = 0; i < cFC::kTableCount; ++i)
        if (fc.hasTable(i)) created.push_back(static_cast<int>(i));
    return created;
}

struct LookupCase {
    int32_t code;
    const char* text;
    int table; // the range index whose table the lookup creates, -1 for none
};

class FirstLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FirstLookup, GivesTheTextAndCreatesOnlyTheRangesTable) {
    const LookupCase& c = GetParam();
    cFC fc;
    const QString text = fc.FC(c.code);
    EXPECT_EQ(text, QString::fromLatin1(c.text));
    EXPECT_FALSE(text.isNull()) << "a miss gives the empty text, not the null one";
    // A code outside every range must create no table. A code inside a range creates exactly that
    // range's table even when its text is empty, e.g. 19969 gives "" yet creates table 23.
    const std::vector<int> expected = c.table < 0 ? std::vector<int>{} : std::vector<int>{c.table};
    EXPECT_EQ(createdTables(fc), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FirstLookup,
    ::testing::Values(
        // No range: negative, the gap between the last two ranges, above the last.
        LookupCase{-1, "", -1}, LookupCase{INT32_MIN, "", -1}, LookupCase{918000, "", -1}, LookupCase{983039, "", -1},
        LookupCase{1114110, "", -1}, LookupCase{INT32_MAX, "", -1}, LookupCase{0, "<control>;Null", 0},
        LookupCase{32, "Space;", 0}, LookupCase{65, "Latin Capital Letter A;", 0},
        LookupCase{160, "No-break Space;Non-breaking Space", 0},
        // The last code of one range and the first of the next both have entries.
        LookupCase{499, "Latin Small Letter Dz;", 0}, LookupCase{500, "Latin Capital Letter G With Acute;", 1},
        LookupCase{4000, "Tibetan Subjoined Letter Tha;", 7}, LookupCase{6500, "Tai Le Letter I;", 12},
        LookupCase{10500, "Left Right Double Arrow With Vertical Stroke;", 19},
        LookupCase{19968, "<cjk Ideograph, First>;", 23}, LookupCase{19969, "", 23},
        LookupCase{0x9FBB, "<cjk Ideograph, Last>;", 23}, LookupCase{0x9FBC, "", 23},
        // A range whose first codes have no entry still creates its table.
        LookupCase{66500, "", 30}, LookupCase{66504, "Old Persian Sign Auramazdaa;", 30},
        LookupCase{917999, "Variation Selector-256;", 34}, LookupCase{983040, "<plane 15 Private Use, First>;", 35},
        LookupCase{1114109, "<plane 16 Private Use, Last>;", 35}, LookupCase{1114108, "", 35}));

// The first FC(0) creates table 0. The second FC(0) and FC(13) fall in the same range and reuse
// it, so the live count rises by exactly one.
TEST(cFC, AskingAgainGivesTheSameTextAndCreatesNothing) {
    cFC fc;
    const int before = charnames::liveTables();
    EXPECT_EQ(fc.FC(0), QStringLiteral("<control>;Null"));
    EXPECT_EQ(fc.FC(0), QStringLiteral("<control>;Null"));
    EXPECT_EQ(fc.FC(13), QStringLiteral("<control>;Carriage Return (cr)"));
    EXPECT_EQ(charnames::liveTables(), before + 1);
}

// Each call must search anew: a hit at 19968 must not make 19969 answer the same text, and an
// out-of-range -1 in between must not spoil the next hit.
TEST(cFC, AMissRightAfterAHitInTheSameTableIsEmpty) {
    cFC fc;
    EXPECT_EQ(fc.FC(19968), QStringLiteral("<cjk Ideograph, First>;"));
    EXPECT_EQ(fc.FC(19969), QString(""));
    EXPECT_EQ(fc.FC(-1), QString(""));
    EXPECT_EQ(fc.FC(19968), QStringLiteral("<cjk Ideograph, First>;"));
}

// Asking both bounds of range i creates only that range's table, so after step i the created list
// is 0..i and the live count is before + i + 1.
TEST(cFC, EachRangesFirstLookupCreatesItsTableOnce) {
    cFC fc;
    const int before = charnames::liveTables();
    std::vector<int> expected;
    for (std::size_t i = 0; i < kTableFigures.size(); ++i) {
        fc.FC(kTableFigures[i].low);
        fc.FC(kTableFigures[i].high);
        expected.push_back(static_cast<int>(i));
        EXPECT_EQ(createdTables(fc), expected) << "after range " << kTableFigures[i].low;
        EXPECT_EQ(charnames::liveTables(), before + static_cast<int>(i) + 1);
    }
    // A second pass over every range's low code finds all tables already made, so the count stays
    // the same.
    for (const TableFigures& range : kTableFigures) fc.FC(range.low);
    EXPECT_EQ(charnames::liveTables(), before + 36);
}

// Tables belong to the object that created them: two objects hold six tables between them, and
// leaving the scope releases all six.
TEST(cFC, ReleasingTheLookupReleasesItsTables) {
    const int before = charnames::liveTables();
    {
        cFC fc;
        for (int32_t code : {0, 1000, 65000, 917999, 1114109}) fc.FC(code);
        EXPECT_EQ(charnames::liveTables(), before + 5);
        cFC other;
        other.FC(0);
        EXPECT_EQ(charnames::liveTables(), before + 6) << "each lookup object owns its own tables";
    }
    EXPECT_EQ(charnames::liveTables(), before);
}

// The sweep starts at -1 and ends at 0x110000 so that codes just outside the whole span are asked
// too.
TEST(cFC, EveryCodePointTogetherGivesAllEntries) {
    cFC fc;
    int named = 0;
    for (int32_t code = -1; code <= 0x110000; ++code)
        if (!fc.FC(code).isEmpty()) ++named;
    EXPECT_EQ(named, kAllEntries);
    EXPECT_EQ(createdTables(fc).size(), cFC::kTableCount);
    // kTableCount is one past the last index, and hasTable must answer false for it.
    EXPECT_FALSE(fc.hasTable(cFC::kTableCount));
}

} // namespace
