// The rich text of the held character, in a table of fonts and attributes.
#include <plat/richtext.h>

#include "test_fonts.h"

#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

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

QByteArray doc(const char* font, int charset, const char* color, const char* attributes, const char* body) {
    return QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset") + QByteArray::number(charset) +
           ' ' + font + ";}}{\\colortbl ;" + color + ";}\\viewkind4\\uc1\\pard\\cf1" + attributes + body + "\\par}";
}

} // namespace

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
    for (const Case& c : cases)
        EXPECT_EQ(rtfOf(c.font, c.text, c.size, c.color, c.attributes), c.expected)
            << c.font.toStdString() << " U+" << std::hex << (c.text.isEmpty() ? 0 : int(c.text[0].unicode()));
}

TEST(RichText, CharacterSetFollowsTheFont) {
    RichTextChar r;
    r.setFontName(testfonts::symbol);
    EXPECT_EQ(r.charset(), 2);
    r.setFontName(testfonts::sans);
    EXPECT_EQ(r.charset(), 0);
    r.setFontName(QStringLiteral("Not Installed"));
    EXPECT_EQ(r.charset(), 0);
}

TEST(RichText, FontNamesAreEscaped) {
    RichTextChar r;
    r.setFontName(QStringLiteral("Caf\u00E9 {Bold}"));
    r.setText(QStringLiteral("x"));
    EXPECT_TRUE(r.rtf().contains("\\fcharset0 Caf\\'e9 \\{Bold\\};"));
}
