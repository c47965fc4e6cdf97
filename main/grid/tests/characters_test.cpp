// The character of a code (code page, Unicode, symbol font), keystroke texts and the code point
// that names a shown character.
#include <grid/characters.h>

#include <gtest/gtest.h>

namespace {

// Each text is checked with and without Unicode support, since codes 33 to 127 give the same
// character either way. The Alt number always follows a 0, so 33 gives Alt+033 and 100 gives
// Alt+0100.
TEST(Keystroke, TextsAtTheRangeEdges) {
    const struct {
        int code;
        QString text;
    } cases[] = {
        {32, "Keystroke: Spacebar"},      {33, "Keystroke: ! (Alt+033)"},
        {65, "Keystroke: A (Alt+065)"},   {99, "Keystroke: c (Alt+099)"},
        {100, "Keystroke: d (Alt+0100)"}, {127, QStringLiteral("Keystroke: ") + QChar(0x7F) + " (Alt+0127)"},
        {128, "Keystroke: Alt+0128"},     {169, "Keystroke: Alt+0169"},
        {255, "Keystroke: Alt+0255"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid::keystrokeText(c.code, false), c.text) << c.code;
        EXPECT_EQ(grid::keystrokeText(c.code, true), c.text) << c.code << " with Unicode support";
    }
}

// 31, 256 and a negative code fall outside all three ranges of keystrokeText and give the empty
// text.
TEST(Keystroke, NoTextOutsideTheGrid) {
    EXPECT_TRUE(grid::keystrokeText(31, false).isEmpty());
    EXPECT_TRUE(grid::keystrokeText(256, false).isEmpty());
    EXPECT_TRUE(grid::keystrokeText(-65, false).isEmpty());
}

// Windows-1252 at 0x80..0x9F, written out here on its own; the five bytes it leaves undefined
// stand for the C1 controls of the same number.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Without Unicode support and outside a symbol font, the codes 128 to 159 go through
// plat::fonts::charOfCode and must match the table above. With Unicode support the code point
// equals the code. A symbol font gives U+F000 plus the code, with or without Unicode support.
TEST(CodeToChar, Codes128To159InEachMode) {
    for (int code = 128; code <= 159; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(grid::codeToChar(code, false, false), QString(QChar(kWindows1252High[code - 128])));
        EXPECT_EQ(grid::codeToChar(code, true, false), QString(QChar(char16_t(code))));
        EXPECT_EQ(grid::codeToChar(code, false, true), QString(QChar(char16_t(0xF000 + code))));
        EXPECT_EQ(grid::codeToChar(code, true, true), QString(QChar(char16_t(0xF000 + code))));
    }
}

TEST(CodeToChar, AsciiAndLatin1AreTheSameInBothModes) {
    for (int code : {32, 65, 126, 160, 169, 233, 255}) {
        EXPECT_EQ(grid::codeToChar(code, false, false), QString(QChar(char16_t(code)))) << code;
        EXPECT_EQ(grid::codeToChar(code, true, false), QString(QChar(char16_t(code)))) << code;
        EXPECT_EQ(grid::codeToChar(code, false, true), QString(QChar(char16_t(0xF000 + code)))) << code;
    }
}

// For 256, there is no byte to look up without Unicode support, and a symbol font gives nothing
// above 255. With Unicode support it gives U+0100. -1 fails the range check first.
TEST(CodeToChar, CodesBeyondTheCodePage) {
    EXPECT_TRUE(grid::codeToChar(256, false, false).isEmpty());
    EXPECT_EQ(grid::codeToChar(256, true, false), QString(QChar(0x100)));
    EXPECT_TRUE(grid::codeToChar(256, false, true).isEmpty());
    EXPECT_TRUE(grid::codeToChar(-1, true, false).isEmpty());
}

// U+F080 is named by the code page's character for 0x80 (0x20AC, as in the table) without Unicode
// support, and by U+0080 with it. U+F01F and U+F100 lie outside U+F020..U+F0FF, so they name
// themselves.
TEST(CharacterNames, SymbolCharactersAreNamedAsTheirCode) {
    const struct {
        char16_t shown;
        bool unicode;
        int named;
    } cases[] = {
        {0xF041, false, 0x41},   {0xF080, false, 0x20AC}, {0xF080, true, 0x80},
        {0xF020, false, 0x20},   {0xF0FF, false, 0xFF},   {0x0041, false, 0x41},
        {0x20AC, false, 0x20AC}, {0xF01F, false, 0xF01F}, {0xF100, true, 0xF100},
    };
    for (const auto& c : cases) EXPECT_EQ(grid::nameCodePoint(c.shown, c.unicode), c.named) << std::hex << int(c.shown);
}

} // namespace
