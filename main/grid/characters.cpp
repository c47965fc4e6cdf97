#include <grid/characters.h>

#include <plat/cp1252.h>

namespace grid {

namespace {
constexpr char16_t kSymbolBase = 0xF000;
}

QString codeToChar(int code, bool unicode, bool symbolFont) {
    if (code < 0 || code > 0xFFFF) return QString();
    if (symbolFont) return code <= 0xFF ? QString(QChar(char16_t(kSymbolBase + code))) : QString();
    if (unicode) return QString(QChar(char16_t(code)));
    if (code > 0xFF) return QString();
    return QString(QChar(plat::cp1252::toUnicode(uint8_t(code))));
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
