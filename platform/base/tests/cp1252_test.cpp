/*
 * Tests the single-byte code page in both directions: per-unit mapping, decode and encode of whole
 * buffers, '?' for characters the page lacks, and the Asc and Chr functions built on it.
 */
#include <plat/base/cp1252.h>
#include <plat/base/error.h>

#include <gtest/gtest.h>

using namespace plat;

namespace {

// A table entry pairs one byte with the UTF-16 unit it decodes to. Each entry is checked in both
// directions.
struct Mapping {
    uint8_t byte;
    char16_t unit;
};

// The whole upper control range, where the code page differs from Latin-1.
constexpr Mapping kHigh[] = {
    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
    {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8D, 0x008D},
    {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D},
    {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
    {0x9C, 0x0153}, {0x9D, 0x009D}, {0x9E, 0x017E}, {0x9F, 0x0178},
};

} // namespace

TEST(Cp1252, UpperControlRangeMapsBothWays) {
    for (const Mapping& m : kHigh) {
        // The streamed byte value names the failing table entry in the test output.
        EXPECT_EQ(cp1252::toUnicode(m.byte), m.unit) << int(m.byte);
        EXPECT_EQ(cp1252::fromUnicode(m.unit), m.byte) << int(m.byte);
    }
}

// Outside 0x80 to 0x9F, every byte decodes to the code point of the same number.
TEST(Cp1252, EveryOtherByteIsLatin1) {
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80 && b < 0xA0) continue;
        EXPECT_EQ(cp1252::toUnicode(uint8_t(b)), char16_t(b)) << b;
    }
}

TEST(Cp1252, AllBytesRoundTrip) {
    QByteArray all;
    // The buffer holds all 256 byte values. decode must give one unit per byte, encode must
    // restore the buffer, and toByte must agree for each character.
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(cp1252::toByte(text[b].unicode()), b);
}

TEST(Cp1252, CharactersItCannotHoldBecomeQuestionMarks) {
    // C1 controls other than the five kept ones, letters beyond the code page, a surrogate pair.
    const char16_t unmappable[] = {0x0080, 0x0098, 0x009F, 0x0100, 0x0394, 0x20AD, 0xFFFD};
    // fromUnicode signals a missing byte with -1, and toByte substitutes '?' in that case.
    for (char16_t u : unmappable) {
        EXPECT_EQ(cp1252::fromUnicode(u), -1) << int(u);
        EXPECT_EQ(cp1252::toByte(u), '?') << int(u);
    }
    const QString mixed = QStringLiteral("a\u0394b") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\u20AC");
    // The character outside the basic plane takes two UTF-16 units but yields a single '?', so
    // encode works per code point.
    EXPECT_EQ(cp1252::encode(mixed), QByteArray("a?b?\x80"));
}

TEST(Cp1252, AscAndChrFollowTheCodePage) {
    struct Case {
        QString text;
        int32_t asc;
    } cases[] = {
        {QStringLiteral("A"), 65},       {QStringLiteral("abc"), 97}, // the first character only
        {QStringLiteral("\u20AC"), 128}, {QStringLiteral("\u0081"), 0x81},
        {QStringLiteral("\u00FF"), 255}, {QStringLiteral("\u0394"), 63},
    };
    // asc reads only the first character. A character the page lacks gives 63, the code of '?'.
    for (const Case& c : cases) EXPECT_EQ(asc(c.text), c.asc) << c.text.toStdString();
    EXPECT_EQ(chr(128), QStringLiteral("\u20AC"));
    EXPECT_EQ(chr(0x9D), QStringLiteral("\u009D"));
    EXPECT_EQ(chr(0), QString(QChar(0)));
    // chr rejects values just outside 0..255 with InvalidCall.
    for (int32_t bad : {-1, 256}) {
        try {
            chr(bad);
            ADD_FAILURE() << bad;
        } catch (const AutoError& e) {
            EXPECT_EQ(e.number(), err::InvalidCall);
        }
    }
    EXPECT_THROW(asc(QString()), AutoError);
}

TEST(Cp1252, AscWIsSignedSixteenBit) {
    EXPECT_EQ(ascW(QStringLiteral("a")), 97);
    EXPECT_EQ(ascW(QStringLiteral("\u20AC")), 0x20AC);
    // Units above 0x7FFF come back negative, as signed 16-bit values: 0xFFFF gives -1 and 0x8000
    // gives -32768. chrW maps -1 back to 0xFFFF and rejects 65536 and -32769.
    EXPECT_EQ(ascW(QStringLiteral("\uFFFF")), -1);
    EXPECT_EQ(ascW(QStringLiteral("\u8000")), -32768);
    EXPECT_EQ(chrW(-1), QStringLiteral("\uFFFF"));
    EXPECT_EQ(chrW(0x20AC), QStringLiteral("\u20AC"));
    EXPECT_THROW(chrW(65536), AutoError);
    EXPECT_THROW(chrW(-32769), AutoError);
}
