/*
 * Turns grid codes into the text drawn and shown for them. codeToChar picks the character by font
 * kind and Unicode support, keystrokeText builds the status text from it, and nameCodePoint maps a
 * symbol font's U+F020..U+F0FF back through codeToChar to the character that names it.
 */
#include <grid/characters.h>

#include <plat/fonts/fonts.h>

namespace grid {

namespace {
// Where symbol fonts keep their glyphs: U+F000 plus the code.
constexpr char16_t kSymbolBase = 0xF000;
} // namespace

QString codeToChar(int code, bool unicode, bool symbolFont) {
    // A code outside 16 bits gives the empty text in every mode, so no negative code reaches the
    // casts below.
    if (code < 0 || code > 0xFFFF) return QString();
    if (unicode && !symbolFont) return QString(QChar(char16_t(code)));
    // Only byte codes have a code-page or symbol-font character, so 256 gives the empty text in
    // both.
    if (code > 0xFF) return QString();
    return QString(plat::fonts::charOfCode(uint8_t(code), symbolFont));
}

QString keystrokeText(int code, bool unicode) {
    if (code == 32) return QStringLiteral("Keystroke: Spacebar");
    if (code >= 33 && code <= 127)
        return QStringLiteral("Keystroke: ") + codeToChar(code, unicode, false) + QStringLiteral(" (Alt+0") +
               QString::number(code) + QLatin1Char(')');
    if (code >= 128 && code <= 255) return QStringLiteral("Keystroke: Alt+0") + QString::number(code);
    return QString();
}

int nameCodePoint(char16_t shown, bool unicode) {
    if (shown >= kSymbolBase + 0x20 && shown <= kSymbolBase + 0xFF) {
        const QString plain = codeToChar(shown - kSymbolBase, unicode, false);
        return plain.isEmpty() ? shown : plain.at(0).unicode();
    }
    return shown;
}

} // namespace grid
