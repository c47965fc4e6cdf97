#include <plat/cp1252.h>
#include <plat/fonts.h>
#include <plat/richtext.h>

#include <cmath>

namespace plat::ui {
namespace {

void appendByte(QByteArray& out, uint8_t b) {
    if (b == '\\' || b == '{' || b == '}') {
        out += '\\';
        out += char(b);
    } else if (b >= 0x20 && b < 0x7F) {
        out += char(b);
    } else {
        out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
    }
}

void appendUnicode(QByteArray& out, char16_t unit) {
    out += "\\u" + QByteArray::number(int(int16_t(unit))) + '?';
}

// Text in the ANSI code page (or the symbol font's own), escaped for RTF.
QByteArray escaped(const QString& text, bool symbol) {
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\n') {
            out += "\\par ";
        } else if (u == u'\r') {
            continue;
        } else if (symbol && u >= 0xF020 && u <= 0xF0FF) {
            appendByte(out, uint8_t(u - 0xF000));
        } else if (symbol && u < 0x100) {
            appendByte(out, uint8_t(u));
        } else if (const int b = plat::cp1252::fromUnicode(u); !symbol && b >= 0) {
            appendByte(out, uint8_t(b));
        } else {
            appendUnicode(out, u);
        }
    }
    return out;
}

} // namespace

void RichTextChar::setFontName(const QString& name) {
    fontName_ = name;
    charset_ = plat::fonts::charsetOf(name);
}

QByteArray RichTextChar::rtf() const {
    const bool symbol = charset_ == plat::fonts::kSymbolCharset;
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
    out += "{\\fonttbl{\\f0\\fnil\\fcharset" + QByteArray::number(charset_) + ' ' + escaped(fontName_, false) + ";}}";
    out += "{\\colortbl ;\\red" + QByteArray::number(color_ & 0xFF) + "\\green" +
           QByteArray::number(color_ >> 8 & 0xFF) + "\\blue" + QByteArray::number(color_ >> 16 & 0xFF) + ";}";
    out += "\\viewkind4\\uc1\\pard\\cf1";
    if (bold_) out += "\\b";
    if (italic_) out += "\\i";
    if (underline_) out += "\\ul";
    if (strike_) out += "\\strike";
    out += "\\f0\\fs" + QByteArray::number(qMax(1L, std::lround(size_ * 2))) + ' ';
    out += escaped(text_, symbol);
    out += "\\par}";
    return out;
}

} // namespace plat::ui
