/*
 * Provides the language's text functions: case mapping, trimming of spaces, and comparison in
 * binary or case-insensitive mode. ucase and lcase share mapChars, which maps whole code points,
 * surrogate pairs included, while keeping the UTF-16 length unchanged. The mapping and trimming
 * functions return a null QString for a null input, so a null text stays distinct from an empty
 * one.
 */
#include <plat/base/text.h>

namespace plat {
namespace {

template <typename Map>
QString mapChars(QStringView text, Map map) {
    if (text.isNull()) return QString();
    QString out(text.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            const char32_t mapped = map(QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            // A mapping result that would need a different number of UTF-16 units is dropped, and
            // the original character is kept.
            if (QChar::requiresSurrogates(mapped)) {
                o[i] = QChar(QChar::highSurrogate(mapped));
                o[i + 1] = QChar(QChar::lowSurrogate(mapped));
            } else {
                o[i] = text[i];
                o[i + 1] = text[i + 1];
            }
            ++i;
            continue;
        }
        const char32_t mapped = map(char32_t(u));
        // The same rule applies to single units: a result outside the BMP keeps the original
        // character.
        o[i] = QChar::requiresSurrogates(mapped) ? text[i] : QChar(char16_t(mapped));
    }
    return out;
}

// Only U+0020 counts as blank here; tabs and no-break spaces are not trimmed.
bool isBlank(QChar c) { return c.unicode() == u' '; }

} // namespace

QString ucase(QStringView text) {
    return mapChars(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString lcase(QStringView text) {
    return mapChars(text, [](char32_t c) { return QChar::toLower(c); });
}

QString ltrim(QStringView text) {
    qsizetype b = 0;
    while (b < text.size() && isBlank(text[b])) ++b;
    return text.isNull() ? QString() : text.mid(b).toString();
}

QString rtrim(QStringView text) {
    qsizetype e = text.size();
    while (e > 0 && isBlank(text[e - 1])) --e;
    return text.isNull() ? QString() : text.left(e).toString();
}

QString trim(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.isNull() ? QString() : text.mid(b, e - b).toString();
}

int compareText(QStringView a, QStringView b, CompareMode mode) noexcept {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char32_t x = a[i].unicode(), y = b[i].unicode();
        if (mode == CompareMode::Text) {
            // Case folding is done on each UTF-16 unit, so surrogate halves are compared
            // unchanged.
            x = QChar::toLower(x);
            y = QChar::toLower(y);
        }
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first. Example: "ab" < "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace plat
