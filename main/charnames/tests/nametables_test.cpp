/*
 * Checks each generated table class on its own and through cFC: every table's bounds and entry
 * count against kTableFigures, the form of every text, chosen named and unnamed codes, and that a
 * table answers nothing outside its range. forEachTable walks cFNTables and hands each table class
 * to a template lambda along with its range index.
 */
#include "table_figures.h"

#include <charnames/cFC.h>
#include <charnames/nametables.h>

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace {

// Calls f.template operator()<Table>(index) for every table class, in range order.
template <class F>
void forEachTable(F&& f) {
    // An immediately called template lambda unpacks the index sequence; the comma fold calls f for
    // indices 0, 1, 2 and so on, in order, each with the tuple element type at that index.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f.template operator()<std::tuple_element_t<I, cFNTables>>(I), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<cFNTables>>{});
}

template <class Table>
QString ask(Table& table, int32_t code) {
    // Each table class names its lookup member through kOperation, a pointer to member function,
    // so generic code can call it without knowing names such as F500_999.
    return (table.*Table::kOperation)(code);
}

// Allows only ASCII letters, digits, space and the characters - ( ) , < > ;.
bool isTextCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
           QStringView(u" -(),<>;").contains(c);
}

TEST(NameTables, RangesAndEntryCountsOfEveryTable) {
    // Asserted first, so that indexing kTableFigures by tuple index later stays in bounds.
    ASSERT_EQ(std::tuple_size_v<cFNTables>, kTableFigures.size());
    int all = 0;
    int withoutOldName = 0;
    qsizetype longest = 0;
    int32_t longestCode = -1;
    forEachTable([&]<class Table>(std::size_t index) {
        const TableFigures& figures = kTableFigures[index];
        EXPECT_EQ(Table::kLow, figures.low);
        EXPECT_EQ(Table::kHigh, figures.high);
        Table table;
        int entries = 0;
        // Walks every code of the inclusive range; an empty text counts as no entry.
        for (int32_t code = Table::kLow; code <= Table::kHigh; ++code) {
            const QString text = ask(table, code);
            if (text.isEmpty()) continue;
            ++entries;
            // Exactly one ';' separates name and old name, even when the old name is empty, as in
            // "Space;".
            EXPECT_EQ(text.count(u';'), 1) << code;
            for (QChar c : text) EXPECT_TRUE(isTextCharacter(c)) << code << ": " << text.toStdString();
            // A trailing ';' marks an empty old name; the count runs over all tables.
            if (text.endsWith(u';')) ++withoutOldName;
            // Strict > keeps the first code of the greatest length, in table order and ascending
            // code.
            if (text.size() > longest) {
                longest = text.size();
                longestCode = code;
            }
        }
        EXPECT_EQ(entries, figures.entries) << "table " << figures.low << " to " << figures.high;
        all += entries;
    });
    // Totals over every table, checked against the expected figures.
    EXPECT_EQ(all, kAllEntries);
    EXPECT_EQ(withoutOldName, 14373);
    EXPECT_EQ(longest, 116);
    EXPECT_EQ(longestCode, 0xFEF9);
}

struct Entry {
    int32_t code;
    const char* text;
};

class NamedCode : public ::testing::TestWithParam<Entry> {};

TEST_P(NamedCode, HasItsText) {
    cFC fc;
    // Goes through cFC, so the lookup object must pick the table whose range holds the code.
    EXPECT_EQ(fc.FC(GetParam().code), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    TellingEntries, NamedCode,
    ::testing::Values(Entry{0x0000, "<control>;Null"}, Entry{0x000A, "<control>;Line Feed (lf)"},
                      Entry{0x000D, "<control>;Carriage Return (cr)"}, Entry{0x0085, "<control>;Next Line (nel)"},
                      Entry{0x0080, "<control>;"}, Entry{0x0081, "<control>;"}, Entry{0x0084, "<control>;"},
                      Entry{0x0099, "<control>;"}, Entry{0x0020, "Space;"},
                      Entry{0x0027, "Apostrophe;Apostrophe-quote"}, Entry{0x00A0, "No-break Space;Non-breaking Space"},
                      Entry{0x00E9, "Latin Small Letter E With Acute;Latin Small Letter E Acute"},
                      Entry{0x0192, "Latin Small Letter F With Hook;Latin Small Letter Script F"},
                      Entry{0x0237, "Latin Small Letter Dotless J;"},
                      Entry{0x0241, "Latin Capital Letter Glottal Stop;"}, Entry{0x20AC, "Euro Sign;"},
                      Entry{0x20B5, "Cedi Sign;"}, Entry{0x2122, "Trade Mark Sign;Trademark"},
                      Entry{0x2153, "Vulgar Fraction One Third;Fraction One Third"},
                      Entry{0x33A1, "Square M Squared;Squared M Squared"},
                      Entry{0xF900, "Cjk Compatibility Ideograph-f900;"}, Entry{0xFE0F, "Variation Selector-16;"},
                      Entry{0xFEFF, "Zero Width No-break Space;Byte Order Mark"},
                      Entry{0xFF61, "Halfwidth Ideographic Full Stop;Halfwidth Ideographic Period"},
                      Entry{0x10000, "Linear B Syllable B008 A;"}, Entry{0xE01EF, "Variation Selector-256;"},
                      Entry{0x2C00, "Glagolitic Capital Letter Azu;"}, Entry{0x1A00, "Buginese Letter Ka;"},
                      Entry{0xFEF9, "Arabic Ligature Lam With Alef With Hamza Below Isolated Form;"
                                    "Glyph For Isolate Arabic Hamzah Under Ligature Lam Alef"}));

INSTANTIATE_TEST_SUITE_P(
    BlockEnds, NamedCode,
    ::testing::Values(
        Entry{0x3400, "<cjk Ideograph Extension A, First>;"}, Entry{0x4DB5, "<cjk Ideograph Extension A, Last>;"},
        Entry{0x4E00, "<cjk Ideograph, First>;"}, Entry{0x9FBB, "<cjk Ideograph, Last>;"},
        Entry{0xAC00, "<hangul Syllable, First>;"}, Entry{0xD7A3, "<hangul Syllable, Last>;"},
        Entry{0xD800, "<non Private Use High Surrogate, First>;"},
        Entry{0xDB7F, "<non Private Use High Surrogate, Last>;"}, Entry{0xDB80, "<private Use High Surrogate, First>;"},
        Entry{0xDBFF, "<private Use High Surrogate, Last>;"}, Entry{0xDC00, "<low Surrogate, First>;"},
        Entry{0xDFFF, "<low Surrogate, Last>;"}, Entry{0xE000, "<private Use, First>;"},
        Entry{0xF8FF, "<private Use, Last>;"}, Entry{0x20000, "<cjk Ideograph Extension B, First>;"},
        Entry{0x2A6D6, "<cjk Ideograph Extension B, Last>;"}, Entry{0xF0000, "<plane 15 Private Use, First>;"},
        Entry{0xFFFFD, "<plane 15 Private Use, Last>;"}, Entry{0x100000, "<plane 16 Private Use, First>;"},
        Entry{0x10FFFD, "<plane 16 Private Use, Last>;"}));

class UnnamedCode : public ::testing::TestWithParam<int32_t> {};

TEST_P(UnnamedCode, GivesTheEmptyText) {
    cFC fc;
    const QString text = fc.FC(GetParam());
    // On failure, the code is printed in hex along with the text it wrongly gave.
    EXPECT_TRUE(text.isEmpty()) << std::hex << GetParam() << ": " << text.toStdString();
}

// Codes that must give the empty text, grouped by why they have no entry.
INSTANTIATE_TEST_SUITE_P(Codes, UnnamedCode,
                         ::testing::Values(
                             // Added after 4.1, or never assigned.
                             0x0242, 0x0378, 0x20B6, 0x1A1C, 0x2C2F, 0x1F600, 0x2B740,
                             // Inside a block given only by its ends, including where later versions added ideographs.
                             0x3401, 0x4DB4, 0x4DB6, 0x4E01, 0x9FBA, 0x9FBC, 0x9FFF, 0xAC01, 0xD7A2, 0xD801, 0xDC01,
                             0xE001, 0x20001, 0x2A6D7, 0xF0001, 0x100001,
                             // Noncharacters.
                             0xFDD0, 0xFDEF, 0xFFFE, 0xFFFF, 0x1FFFE, 0x10FFFE, 0x10FFFF));

TEST(NameTables, AskingTwiceGivesTheSameTextAndAMissAfterAHitIsEmpty) {
    // A table used directly, without a lookup object.
    cFN500_999 table;
    const int32_t dotlessJ = 0x0237;
    EXPECT_EQ(table.F500_999(dotlessJ), QStringLiteral("Latin Small Letter Dotless J;"));
    EXPECT_EQ(table.F500_999(dotlessJ), QStringLiteral("Latin Small Letter Dotless J;"));
    EXPECT_EQ(table.F500_999(0x0242), QString(""));
    // A miss gives the empty text, not the null one.
    EXPECT_FALSE(table.F500_999(0x0378).isNull());
}

// The codes 499 and 500 lie on either side of a range boundary; each table answers only for its
// own side.
TEST(NameTables, NeighbouringRangesAnswerTheirOwnBounds) {
    cFN0_499 low;
    cFN500_999 high;
    EXPECT_EQ(low.F0_499(499), QStringLiteral("Latin Small Letter Dz;"));
    EXPECT_EQ(high.F500_999(500), QStringLiteral("Latin Capital Letter G With Acute;"));
    EXPECT_EQ(low.F0_499(500), QString(""));
    EXPECT_EQ(high.F500_999(499), QString(""));
}

TEST(NameTables, ATableGivesNothingForCodesOutsideItsRange) {
    cFC fc;
    forEachTable([&]<class Table>(std::size_t) {
        Table table;
        // Named codes of other tables, the codes just outside this range and far-off codes.
        for (int32_t code : {0x41, 0x10000, 0xE01EF, 0x10FFFD, Table::kLow - 1, Table::kHigh + 1, -1, INT32_MAX}) {
            // Codes that fall inside this table's range are skipped, e.g. 0x41 for the table that
            // starts at 0.
            if (code >= Table::kLow && code <= Table::kHigh) continue;
            // The message shows what cFC gives for the code, so a stray answer can be traced to
            // its rightful table.
            EXPECT_EQ(ask(table, code), QString("")) << "table from " << Table::kLow << ", code " << code
                                                     << " named elsewhere as " << fc.FC(code).toStdString();
        }
    });
}

} // namespace
