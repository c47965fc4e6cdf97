#include "modMail.h"

#include <array>
#include <utility>

namespace Hoverel::modMail {
namespace {

// In the order both directions replace them. Decoding yields none of "%" or a hex digit, so no
// replacement can form a code that a later one would take.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 11> Codes{{
    {u" ", u"%20"},
    {u",", u"%2C"},
    {u"?", u"%3F"},
    {u".", u"%2E"},
    {u"!", u"%21"},
    {u":", u"%3A"},
    {u";", u"%3B"},
    // A body with "&" or "#" or line breaks would otherwise reach the mail program cut.
    {u"&", u"%26"},
    {u"#", u"%23"},
    {u"\r", u"%0D"},
    {u"\n", u"%0A"},
}};

} // namespace

QString EncodeMailText(const QString& text, uint8_t mode) {
    if (mode != mailcode::Encode && mode != mailcode::Decode) return text;
    QString out = text;
    for (const auto& [plain, code] : Codes) {
        const QString p = QString::fromUtf16(plain), c = QString::fromUtf16(code);
        if (mode == mailcode::Encode)
            out.replace(p, c, Qt::CaseSensitive);
        else
            out.replace(c, p, Qt::CaseSensitive);
    }
    return out;
}

} // namespace Hoverel::modMail
