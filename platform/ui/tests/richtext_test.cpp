// The rich text of the held character, in a table of fonts and attributes.
#include <plat/ui/richtext.h>

#include "test_fonts.h"

#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

// attributes is a bit set: 1 bold, 2 italic, 4 underline and 8 strikethrough, so 15 turns on all
// four and 2 | 8 gives italic with strikethrough.
QByteArray rtfOf(const QString& font, const QString& text, double size = 8.5, uint32_t color = 0, int attributes = 0) {
    RichTextChar r;
    r.setFontName(font);
    r.setFontSize(size);
    r.setColor(color);
    r.setBold(attributes & 1);
    r.setItalic(attributes & 2);
    r.setUnderline(attributes & 4);
    r.setStrikethrough(attributes & 8);
    r.setText(text);
    return r.rtf();
}

// Builds the exact document expected from RichTextChar. It holds a one-font table with the given
// charset and a colour table whose single entry \cf1 selects, then the attribute words and the
// body, closed by \par and a brace.
QByteArray doc(const char* font, int charset, const char* color, const char* attributes, const char* body) {
    return QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset") +
           QByteArray::number(charset) + ' ' + font + ";}}{\\colortbl ;" + color + ";}\\viewkind4\\uc1\\pard\\cf1" +
           attributes + body + "\\par}";
}

} // namespace

// Colours are given as 0x00BBGGRR: 0x0000FF writes \red255\green0\blue0, and 0xFF8040 writes red
// 64, green 128, blue 255. Sizes go as half points, so 8.5 becomes \fs17 and 72 becomes \fs144.
TEST(RichText, FontsAttributesAndCharacters) {
    const QString sans = testfonts::sans, symbol = testfonts::symbol;
    const char* black = "\\red0\\green0\\blue0";
    struct Case {
        QString font;
        QString text;
        double size;
        uint32_t color;
        int attributes;
        QByteArray expected;
    };
    const Case cases[] = {
        {sans, "A", 8.5, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs17 A")},
        {sans, "A", 72, 0x0000FF, 1, doc("Ormlet Test Sans", 0, "\\red255\\green0\\blue0", "\\b", "\\f0\\fs144 A")},
        {sans, "q", 12, 0xFF8040, 15,
         doc("Ormlet Test Sans", 0, "\\red64\\green128\\blue255", "\\b\\i\\ul\\strike", "\\f0\\fs24 q")},
        {sans, "i", 9, 0, 2 | 8, doc("Ormlet Test Sans", 0, black, "\\i\\strike", "\\f0\\fs18 i")},
        // Code page characters as bytes, others as Unicode with a fallback.
        {sans, QString(QChar(0x20AC)), 8.5, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs17 \\'80")},
        {sans, QString(QChar(0xE9)), 8.5, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs17 \\'e9")},
        {sans, QString(QChar(0x81)), 8.5, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs17 \\'81")},
        {sans, QString(QChar(0x0100)), 8.5, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs17 \\u256?")},
        {sans, QString(QChar(0xF041)), 8.5, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs17 \\u-4031?")},
        {sans, "\\", 8.5, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs17 \\\\")},
        {sans, "{", 8.5, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs17 \\{")},
        {sans, "}", 8.5, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs17 \\}")},
        {sans, " ", 8.5, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs17  ")},
        // A symbol font: character set 2, its characters as its own bytes.
        {symbol, QString(QChar(0xF041)), 20, 0, 0, doc("Ormlet Test Symbol", 2, black, "", "\\f0\\fs40 A")},
        {symbol, QString(QChar(0xF0E0)), 20, 0, 0, doc("Ormlet Test Symbol", 2, black, "", "\\f0\\fs40 \\'e0")},
        {symbol, "A", 20, 0, 0, doc("Ormlet Test Symbol", 2, black, "", "\\f0\\fs40 A")},
        {symbol, QString(QChar(0x20AC)), 20, 0, 0, doc("Ormlet Test Symbol", 2, black, "", "\\f0\\fs40 \\u8364?")},
        // Sizes in half points, rounded.
        {sans, "A", 6.75, 0, 0, doc("Ormlet Test Sans", 0, black, "", "\\f0\\fs14 A")},
    };
    // The failure message names the font and the first code unit in hex, or 0 for empty text.
    for (const Case& c : cases)
        EXPECT_EQ(rtfOf(c.font, c.text, c.size, c.color, c.attributes), c.expected)
            << c.font.toStdString() << " U+" << std::hex << (c.text.isEmpty() ? 0 : int(c.text[0].unicode()));
}

// The charset follows the font: 2 for the symbol font, and 0 for the sans font and for a name that
// is not installed.
TEST(RichText, CharacterSetFollowsTheFont) {
    RichTextChar r;
    r.setFontName(testfonts::symbol);
    EXPECT_EQ(r.charset(), 2);
    r.setFontName(testfonts::sans);
    EXPECT_EQ(r.charset(), 0);
    r.setFontName(QStringLiteral("Not Installed"));
    EXPECT_EQ(r.charset(), 0);
}

// Font names are escaped like text: é becomes \'e9 and braces take a backslash.
TEST(RichText, FontNamesAreEscaped) {
    RichTextChar r;
    r.setFontName(QStringLiteral("Caf\u00E9 {Bold}"));
    r.setText(QStringLiteral("x"));
    EXPECT_TRUE(r.rtf().contains("\\fcharset0 Caf\\'e9 \\{Bold\\};"));
}

TEST(RtfPlainText, ReadsTheTextAndPassesOverTheRest) {
    struct Case {
        const char* what;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"plain words", "{\\rtf1\\ansi Hello, world\\par}", "Hello, world"},
        {"only the last paragraph mark goes", "{\\rtf1 one\\par two\\line three\\par\\par}", "one\ntwo\nthree\n"},
        {"tables, colours and information",
         "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
         "{\\info{\\title The title}}{\\stylesheet{\\s0 Normal;}}\\f0\\cf1 x}",
         "x"},
        {"marked groups", "{\\rtf1 a{\\*\\generator Writer 1.0;}b{\\*\\unknown stuff}c}", "abc"},
        {"formatting groups keep their text", "{\\rtf1 a{\\b bold}{\\i\\fs40 big}z}", "aboldbigz"},
        {"code page bytes", "{\\rtf1\\ansi caf\\'e9 \\'80\\'96}", QStringLiteral("caf\u00E9 \u20AC\u2013")},
        {"escaped symbols", "{\\rtf1 \\\\ \\{x\\} a\\~b}", QStringLiteral("\\ {x} a\u00A0b")},
        {"unicode with its fallback", "{\\rtf1\\uc1 \\u8364?\\u-3775?}", QStringLiteral("\u20AC\uF141")},
        {"two fallback bytes", "{\\rtf1\\uc2 \\u8364\\'80\\'80x}", QStringLiteral("\u20ACx")},
        {"no fallback", "{\\rtf1\\uc0 \\u956 m}", QStringLiteral("\u03BCm")},
        {"fallback count is per group", "{\\rtf1{\\uc2 \\u8364??}\\u8364?!}", QStringLiteral("\u20AC\u20AC!")},
        {"surrogate pair", "{\\rtf1\\uc1\\u-10179?\\u-8704?}", QStringLiteral("\U0001F600")},
        {"tabs and named characters", "{\\rtf1 a\\tab b\\emdash\\ldblquote q\\rdblquote}",
         QStringLiteral("a\tb\u2014\u201Cq\u201D")},
        {"line breaks of the file are not text", "{\\rtf1 ab\r\ncd\n}", "abcd"},
        {"a symbol font's bytes",
         "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\\f0 a\\f1 a\\'e0\\f0 a}",
         QStringLiteral("a\uF061\uF0E0a")},
        {"the default font", "{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}b}",
         QStringLiteral("\uF062")},
        {"binary data", "{\\rtf1 a{\\pict\\bin4 {}\\x}b}", "ab"},
        {"not rich text at all", "just text", "just text"},
        {"cut short", "{\\rtf1 abc\\'e", "abc"},
        {"empty", "", ""},
    };
    // The case name tells which input failed.
    for (const Case& c : cases) EXPECT_EQ(rtfPlainText(c.rtf), c.text) << c.what;
}

// What the character map writes reads back as the character, in every font kind.
TEST(RtfPlainText, ReadsBackTheHeldCharacter) {
    const QString characters[] = {"A",
                                  " ",
                                  "\\",
                                  "{",
                                  QStringLiteral("\u00E9"),
                                  QStringLiteral("\u20AC"),
                                  QStringLiteral("\u0100"),
                                  QStringLiteral("\u03A9")};
    // Round trip through the default size, colour and attributes in two ordinary fonts.
    for (const QString& font : {testfonts::sans, testfonts::serif})
        for (const QString& ch : characters) EXPECT_EQ(rtfPlainText(rtfOf(font, ch)), ch) << font.toStdString();
    // Symbol characters at both ends of U+F020–U+F0FF, written with every attribute and a colour,
    // so the reader must pass over all those control words.
    for (char16_t symbol : {u'\uF020', u'\uF041', u'\uF0E0', u'\uF0FF'}) {
        const QString ch(QChar{symbol});
        EXPECT_EQ(rtfPlainText(rtfOf(testfonts::symbol, ch, 20, 0xFF, 15)), ch);
    }
}
