/*
 * Tests the text helpers of fada: padding, quoting and unquoting, character replacement, unique
 * control names, length, case, repetition and blank checks, and cutting at a NUL. Most tests are
 * tables, either parameterised gtest suites on the Fada fixture or local case arrays looped over
 * in one test. Boolean results come back as -1 for true and 0 for false. Several helpers change
 * the QString passed in as well as returning a result, and the tests check the caller's copy.
 */
#include "fada_fixture.h"

#include <plat/base/fakes.h>

using namespace Tamblin;

namespace {

struct PadCase {
    // direction is a plain int so that a value outside enmPaddingDirection, such as 7, can be
    // tried.
    int32_t direction;
    const char* text;
    int32_t width;
    const char* padding;
    const char* expected;
};

class PadItLeftOrRight : public Fada, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadItLeftOrRight, PadsToTheWidth) {
    const PadCase& c = GetParam();
    EXPECT_EQ(fada.PadItLeftOrRight(enmPaddingDirection(c.direction), QString::fromUtf8(c.text), c.width,
                                    QString::fromUtf8(c.padding)),
              QString::fromUtf8(c.expected));
}

// Only the first character of padding is used, and empty padding means a blank. Centring puts the
// odd extra character on the right, so abc in 6 gets one blank before and two after. Text as long
// as or longer than the width comes back unchanged, as it does for a width of 0 or below and for
// an unknown direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadItLeftOrRight,
    ::testing::Values(PadCase{PD_LEFT, "abc", 6, "", "   abc"}, PadCase{PD_RIGHT, "abc", 6, "xy", "abcxxx"},
                      PadCase{PD_CENTER, "abc", 6, "", " abc  "}, PadCase{PD_CENTER, "abc", 7, "", "  abc  "},
                      PadCase{PD_CENTER, "", 1, "*", "*"}, PadCase{PD_LEFT, "abcdefgh", 6, "", "abcdefgh"},
                      PadCase{PD_RIGHT, "abcdefgh", 6, "", "abcdefgh"}, PadCase{PD_CENTER, "abc", 0, "", "abc"},
                      PadCase{PD_LEFT, "abc", -1, "", "abc"}, PadCase{7, "abc", 6, "", "abc"}));

TEST_F(Fada, PadItLeftOrRightDefaultsToBlanks) {
    EXPECT_EQ(fada.PadItLeftOrRight(PD_RIGHT, QStringLiteral("ab"), 4), QStringLiteral("ab  "));
}

struct QuoteCase {
    const char* text;
    const char* quote;
    // force and trim are VBool values in which -1 is true.
    VBool force;
    VBool trim;
    const char* expected;
};

class QuoteString : public Fada, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(QuoteString, WrapsUnlessAlreadyQuoted) {
    const QuoteCase& c = GetParam();
    EXPECT_EQ(fada.QuoteString(QString::fromUtf8(c.text), QString::fromUtf8(c.quote), c.force, c.trim),
              QString::fromUtf8(c.expected));
}

// Text that already starts and ends with the whole quote string is left alone unless force is
// nonzero, either -1 or 1, and then it is wrapped again; a lone quote character counts as already
// quoted. Blanks are trimmed only when trim is -1, and tabs are never trimmed. "<<x>>" does not
// end with "<<", so it is wrapped, and an empty quote returns the text as is.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteString,
    ::testing::Values(QuoteCase{"abc", "\"", 0, -1, "\"abc\""}, QuoteCase{"\"abc\"", "\"", 0, -1, "\"abc\""},
                      QuoteCase{"\"abc\"", "\"", -1, -1, "\"\"abc\"\""},
                      QuoteCase{"\"abc\"", "\"", 1, -1, "\"\"abc\"\""}, QuoteCase{"", "\"", 0, -1, "\"\""},
                      QuoteCase{"\"", "\"", 0, -1, "\""}, QuoteCase{"  a b  ", "\"", 0, -1, "\"a b\""},
                      QuoteCase{"  a b  ", "\"", 0, 0, "\"  a b  \""},
                      // Trimming only for exactly True.
                      QuoteCase{"  a b  ", "\"", 0, 1, "\"  a b  \""}, QuoteCase{"\t a \t", "\"", 0, -1, "\"\t a \t\""},
                      QuoteCase{"'x'", "'", 0, -1, "'x'"}, QuoteCase{"<<x>>", "<<", 0, -1, "<<<<x>><<"},
                      QuoteCase{"abc", "", 0, -1, "abc"}));

TEST_F(Fada, QuoteStringDefaultsToDoubleQuotesAndTrimming) {
    EXPECT_EQ(fada.QuoteString(QStringLiteral(" /opt/my app ")), QStringLiteral("\"/opt/my app\""));
}

struct UnQuoteCase {
    const char* text;
    const char* quotes;
    const char* expected;
};

class UnQuoteString : public Fada, public ::testing::WithParamInterface<UnQuoteCase> {};

TEST_P(UnQuoteString, TakesQuotesOffBothEnds) {
    const UnQuoteCase& c = GetParam();
    EXPECT_EQ(fada.UnQuoteString(QString::fromUtf8(c.text), QString::fromUtf8(c.quotes)),
              QString::fromUtf8(c.expected));
}

// Each character of quotes is taken off both ends, so the order of the quote characters does not
// matter. Outer blanks are trimmed first, but blanks inside the quotes stay. A quote at one end
// only is removed too, four quotes in a row all go, and empty quotes only trim.
INSTANTIATE_TEST_SUITE_P(Cases, UnQuoteString,
                         ::testing::Values(UnQuoteCase{"\"'abc'\"", "'\"", "abc"},
                                           UnQuoteCase{"\"'abc'\"", "\"'", "abc"},
                                           UnQuoteCase{"\" abc\"", "\"", " abc"},
                                           UnQuoteCase{"  \"abc\"  ", "\"", "abc"}, UnQuoteCase{"\"abc", "\"", "abc"},
                                           UnQuoteCase{"a\"b\"c", "\"", "a\"b\"c"}, UnQuoteCase{"   ", "\"", ""},
                                           UnQuoteCase{"\"\"\"\"", "\"", ""}, UnQuoteCase{" \"abc\" ", "", "\"abc\""},
                                           // At most 2 x 2 passes: the inner run survives in part.
                                           UnQuoteCase{"'\"'\"'\"'\"'\"abc", "'\"", "'\"abc"}));

// Each character of what is replaced by too in turn, inside the caller's string; what and too stay
// as they were.
TEST_F(Fada, StripItOutReplacesEachCharacterInTheCallersText) {
    QString from = QStringLiteral("a-b_c"), what = QStringLiteral("-_"), too = QStringLiteral(" ");
    EXPECT_EQ(fada.StripItOut(from, what, too), QStringLiteral("a b c"));
    EXPECT_EQ(from, QStringLiteral("a b c"));
    EXPECT_EQ(what, QStringLiteral("-_"));
    EXPECT_EQ(too, QStringLiteral(" "));

    // Text brought in by one replacement is subject to the later ones.
    QString chain = QStringLiteral("ab"), pair = QStringLiteral("ab"), by = QStringLiteral("b");
    EXPECT_EQ(fada.StripItOut(chain, pair, by), QStringLiteral("bb"));
    QString del = QStringLiteral("a.b.c"), dot = QStringLiteral("."), none;
    // An empty replacement deletes every dot.
    EXPECT_EQ(fada.StripItOut(del, dot, none), QStringLiteral("abc"));
}

TEST_F(Fada, CreateControlUniqueNameNamesTheObjectAndTheTick) {
    // The fake clock starts at 2^32 + 0xBEEF, so only BEEF is left of the tick count, and
    // advancing by 0x11 gives BF00.
    plat::FakeClock clock((uint64_t(1) << 32) + 0xBEEF); // the tick count wraps to 32 bits
    const plat::Variant first = fada.CreateControlUniqueName();
    const plat::Variant again = fada.CreateControlUniqueName();
    clock.advance(0x11);
    const plat::Variant later = fada.CreateControlUniqueName();
    const auto other = std::make_shared<clsFADA>();
    const plat::Variant otherName = static_cast<_clsFADA&>(*other).CreateControlUniqueName();

    ASSERT_TRUE(first.isString());
    const QString self = QString::number(uint32_t(reinterpret_cast<quintptr>(&fada)), 16).toUpper();
    // The name is clsFADA, then the low 32 bits of the object's address in upper-case hex, then
    // the tick in hex; a second object differs through its address.
    EXPECT_EQ(first.toString(), QStringLiteral("clsFADA") + self + QStringLiteral("BEEF"));
    EXPECT_EQ(again.toString(), first.toString()); // same object, same tick
    EXPECT_EQ(later.toString(), QStringLiteral("clsFADA") + self + QStringLiteral("BF00"));
    EXPECT_NE(otherName.toString(), first.toString());
}

TEST_F(Fada, TextTests) {
    // IsLengthWithinBounds is true only for a length above 0 and not above the bound, so empty
    // text or a negative bound gives false.
    EXPECT_EQ(fada.IsLengthWithinBounds(QString(), 10), 0);
    EXPECT_EQ(fada.IsLengthWithinBounds(QStringLiteral("abc"), 3), -1);
    EXPECT_EQ(fada.IsLengthWithinBounds(QStringLiteral("abc"), 2), 0);
    EXPECT_EQ(fada.IsLengthWithinBounds(QStringLiteral("a"), -1), 0);

    // IsAllUpper is false for empty text and true for any text with no lower-case letter,
    // including digits and upper-case letters beyond ASCII.
    EXPECT_EQ(fada.IsAllUpper(QString()), 0);
    EXPECT_EQ(fada.IsAllUpper(QStringLiteral("ABC")), -1);
    EXPECT_EQ(fada.IsAllUpper(QStringLiteral("123")), -1);
    EXPECT_EQ(fada.IsAllUpper(QStringLiteral("ÄÖ")), -1);
    EXPECT_EQ(fada.IsAllUpper(QStringLiteral("ABc")), 0);
}

// The result is the UTF-16 code of the one repeated character as a signed 16-bit value, or 0 if
// characters differ or the text is shorter than minimum; a minimum of 0 or below sets no limit, so
// code 0x9000 comes back as 0x9000 - 0x10000.
TEST_F(Fada, IsRepetitionGivesTheRepeatedCode) {
    struct Case {
        QString text;
        int32_t minimum;
        int16_t expected;
    };
    const Case cases[] = {
        {QStringLiteral("aaaa"), 4, 97},
        {QStringLiteral("aaaa"), 5, 0},
        {QStringLiteral("aaba"), 1, 0},
        {QString(), 0, 0},
        {QStringLiteral("x"), 1, 120},
        {QStringLiteral("x"), -3, 120},
        {QString(2, QChar(0x9000)), 2, int16_t(0x9000 - 0x10000)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fada.IsRepetition(c.text, c.minimum), c.expected) << c.text.toStdString() << " " << c.minimum;
    // No call leaves anything behind for the next.
    EXPECT_EQ(fada.IsRepetition(QStringLiteral("aaaa"), 4), 97);
}

// -1 means the text is empty or all blanks; the caller's text comes back without blanks and in
// lower case, as "a A a" becomes "aaa" with 3, while "abc" gives 0 and a lone tab gives 1 and is
// kept.
TEST_F(Fada, IsAllBlanksCountsAndChangesTheCallersText) {
    struct Case {
        QString text;
        int32_t expected;
        QString left;
    };
    const Case cases[] = {
        {QStringLiteral("  "), -1, QString()},
        {QString(), -1, QString()},
        {QStringLiteral("a A a"), 3, QStringLiteral("aaa")},
        {QStringLiteral("abc"), 0, QStringLiteral("abc")},
        {QStringLiteral(" Q "), 1, QStringLiteral("q")},
        {QStringLiteral("\t"), 1, QStringLiteral("\t")},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        EXPECT_EQ(fada.IsAllBlanks(text), c.expected) << c.text.toStdString();
        EXPECT_EQ(text, c.left);
    }
}

TEST_F(Fada, RemoveNullsCutsAtTheFirstNul) {
    // Text up to the first NUL comes back untrimmed, as " abc" shows; without a NUL the whole text
    // is trimmed.
    EXPECT_EQ(fada.RemoveNulls(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")), QStringLiteral("abc"));
    EXPECT_EQ(fada.RemoveNulls(QStringLiteral(" abc") + QChar(0)), QStringLiteral(" abc"));
    EXPECT_EQ(fada.RemoveNulls(QStringLiteral("  abc  ")), QStringLiteral("abc"));
    EXPECT_EQ(fada.RemoveNulls(QString(1, QChar(0))), QString());
}

} // namespace
