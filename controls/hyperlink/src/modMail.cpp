#include "modMail.h"

#include <plat/base/text.h>

#include <QList>
#include <array>
#include <utility>

namespace Hoverel::modMail {
namespace {

using Code = std::pair<QString, QString>; // a character and its code

// In the order both directions replace them. Decoding yields none of "%" or a hex digit, so no
// replacement can form a code that a later one would take.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 9> Punctuation{{
    {u" ", u"%20"},
    {u",", u"%2C"},
    {u"?", u"%3F"},
    {u".", u"%2E"},
    {u"!", u"%21"},
    {u":", u"%3A"},
    {u";", u"%3B"},
    // A body with "&" or "#" would otherwise reach the mail program cut.
    {u"&", u"%26"},
    {u"#", u"%23"},
}};

// The table: the punctuation, then every control character (line breaks, tabs and the rest) by the
// codes of its UTF-8 bytes. The opener refuses a target with a control character, so a mail text
// must never hand one on raw.
const QList<Code>& codes() {
    static const QList<Code> table = [] {
        QList<Code> t;
        for (const auto& [plain, code] : Punctuation) t.append({QString::fromUtf16(plain), QString::fromUtf16(code)});
        for (char16_t u = 0; u <= 0x9F; ++u) {
            const QString c(QChar{u});
            if (!plat::hasControlCharacter(c)) continue;
            QString code;
            for (const char byte : c.toUtf8())
                code += u'%' + QString::number(uint8_t(byte), 16).toUpper().rightJustified(2, u'0');
            t.append({c, code});
        }
        return t;
    }();
    return table;
}

} // namespace

QString EncodeMailText(const QString& text, uint8_t mode) {
    if (mode != mailcode::Encode && mode != mailcode::Decode) return text;
    QString out = text;
    for (const auto& [plain, code] : codes()) {
        if (mode == mailcode::Encode)
            out.replace(plain, code, Qt::CaseSensitive);
        else
            out.replace(code, plain, Qt::CaseSensitive);
    }
    return out;
}

} // namespace Hoverel::modMail
