/*
 * Checks the text helpers: null and empty QStrings keep their difference through case mapping and
 * trimming, and case mapping is one code unit for one. Trimming removes spaces only, compareText
 * orders by code units unless told to ignore case, and True is -1.
 */
#include "variant_testing.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(Text, NullAndEmptyStayDistinct) {
    EXPECT_FALSE(emptyText().isNull());
    EXPECT_TRUE(emptyText().isEmpty());
    EXPECT_TRUE(ucase(QString()).isNull());
    EXPECT_TRUE(trim(QString()).isNull());
    EXPECT_FALSE(ucase(emptyText()).isNull());
    EXPECT_FALSE(trim(QStringLiteral("   ")).isNull());
    EXPECT_FALSE(ltrim(QStringLiteral(" ")).isNull());
    EXPECT_FALSE(rtrim(QStringLiteral(" ")).isNull());
}

TEST(Text, CaseMappingKeepsTheLength) {
    struct Case {
        const char16_t* in;
        const char16_t* upper;
        const char16_t* lower;
    } cases[] = {
        {u"abc", u"ABC", u"abc"},
        {u"stra\u00DFe", u"STRA\u00DFE", u"stra\u00DFe"}, // sharp s has no single upper-case letter
        {u"\uFB01", u"\uFB01", u"\uFB01"},                // the fi ligature stays one character
        {u"\u00E9\u00C9", u"\u00C9\u00C9", u"\u00E9\u00E9"},
        {u"\U00010428\U00010400", u"\U00010400\U00010400", u"\U00010428\U00010428"}, // Deseret, surrogate pairs
        {u"1-2 _", u"1-2 _", u"1-2 _"},
    };
    for (const Case& c : cases) {
        const QString in = QString::fromUtf16(c.in);
        EXPECT_EQ(ucase(in), QString::fromUtf16(c.upper)) << in.toStdString();
        EXPECT_EQ(lcase(in), QString::fromUtf16(c.lower)) << in.toStdString();
        // The sharp s and the fi ligature are left unchanged rather than expanded, so in every row
        // the upper-cased text keeps the input's length.
        EXPECT_EQ(ucase(in).size(), in.size());
    }
}

TEST(Text, TrimmingRemovesBlanksOnly) {
    struct Case {
        const char* in;
        const char* left;
        const char* right;
        const char* both;
    } cases[] = {
        {"  ab  ", "ab  ", "  ab", "ab"},
        {"\tab\t", "\tab\t", "\tab\t", "\tab\t"},
        {" \ta ", "\ta ", " \ta", "\ta"},
        {"", "", "", ""},
        {"   ", "", "", ""},
    };
    // Tabs are not blanks: a leading tab stops ltrim and a trailing one stops rtrim.
    for (const Case& c : cases) {
        const QString in = QString::fromLatin1(c.in);
        EXPECT_EQ(ltrim(in), QString::fromLatin1(c.left));
        EXPECT_EQ(rtrim(in), QString::fromLatin1(c.right));
        EXPECT_EQ(trim(in), QString::fromLatin1(c.both));
    }
}

TEST(Text, ComparisonModes) {
    // Binary mode compares code units, so B (0x42) sorts before a (0x61); Text mode ignores case,
    // and a null view equals an empty one.
    EXPECT_LT(compareText(u"B", u"a"), 0);
    EXPECT_GT(compareText(u"B", u"a", CompareMode::Text), 0);
    EXPECT_EQ(compareText(u"\u00C4b", u"\u00E4B", CompareMode::Text), 0);
    EXPECT_LT(compareText(u"ab", u"abc"), 0);
    EXPECT_EQ(compareText(QStringView(), u""), 0);
}

TEST(Text, Booleans) {
    EXPECT_EQ(vbool(true), -1);
    EXPECT_EQ(vbool(false), 0);
    // isTrue accepts any nonzero VBool, not only -1.
    EXPECT_TRUE(isTrue(VBool(1)));
    EXPECT_TRUE(isTrue(kTrue));
    EXPECT_FALSE(isTrue(kFalse));
}
