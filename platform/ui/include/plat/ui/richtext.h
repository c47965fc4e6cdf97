#pragma once
// A hidden rich-text holder: a short text (the character map keeps one character in it) in one
// font, size, colour and set of attributes, which writes itself as Rich Text Format for the
// clipboard and drags.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <plat/ui/export.h>

namespace plat::ui {

class PLAT_UI_EXPORT RichTextChar {
public:
    QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

    QString fontName() const { return fontName_; }
    // The character set follows the font: symbol for a symbol font, ANSI otherwise.
    void setFontName(const QString& name);
    uint8_t charset() const { return charset_; }
    void setCharset(uint8_t charset) { charset_ = charset; }
    double fontSize() const { return size_; }
    void setFontSize(double points) { size_ = points; }
    // RGB &HBBGGRR.
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    bool italic() const { return italic_; }
    void setItalic(bool on) { italic_ = on; }
    bool underline() const { return underline_; }
    void setUnderline(bool on) { underline_ = on; }
    bool strikethrough() const { return strike_; }
    void setStrikethrough(bool on) { strike_ = on; }

    // The text as RTF: a font table with the font's character set, a colour table, the size
    // in half points and the attributes; characters of the code page as themselves or \'hh,
    // others as \uN with "?" for readers without Unicode. In a symbol font the characters
    // U+F020..U+F0FF are written as the bytes of the font's own code page.
    QByteArray rtf() const;

private:
    QString text_;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    uint8_t charset_ = 0;
    double size_ = 8.25;
    uint32_t color_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false, strike_ = false;
};

// The plain text of a Rich Text Format document, as a reader that does not show formatting sees
// it: groups that are not text (font and colour tables, pictures, document information, groups
// marked \*) are passed over; \'hh is read in the code page of the font in force (a symbol
// font's bytes as U+F0hh), \uN as its code unit with its fallback skipped; paragraph and line
// marks give "\n", tabs "\t". The document's final paragraph mark is not part of the text.
PLAT_UI_EXPORT QString rtfPlainText(const QByteArray& rtf);

} // namespace plat::ui
