/*
 * Parses GUID text from Qt strings and writes it back in the 8-4-4-4-12 form.
 */
#include <plat/com/guid.h>

namespace plat::com {

std::optional<Guid> Guid::parse(QStringView text) {
    auto r = parseChars(std::u16string_view(text.utf16(), size_t(text.size())));
    if (!r) return std::nullopt;
    Guid g;
    g.bytes = *r;
    return g;
}

QString Guid::toString() const {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(38);
    out += QLatin1Char('{');
    for (size_t i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits; byte 0xAB
        // writes "AB".
        if (i == 4 || i == 6 || i == 8 || i == 10) out += QLatin1Char('-');
        out += QLatin1Char(hex[bytes[i] >> 4]);
        out += QLatin1Char(hex[bytes[i] & 15]);
    }
    out += QLatin1Char('}');
    return out;
}

} // namespace plat::com
