#include <updateinfo/fixed_texts.h>

namespace updateinfo {
namespace {

// Built from single codes at run time, so the key never stands whole in the library's data.
template <std::size_t N> QByteArray fromCodes(const unsigned char (&codes)[N])
{
    QByteArray text;
    text.reserve(N);
    for (unsigned char c : codes)
        text.append(static_cast<char>(c));
    return text;
}

} // namespace

QByteArray defaultScrambleKey()
{
    static const unsigned char codes[] = {0x48, 0x71, 0x34, 0x25, 0x4C, 0x6D, 0x38, 0x26, 0x76};
    return fromCodes(codes);
}

QByteArray creatorMarker() { return QByteArrayLiteral("ZVEK-Update-Info-Record1"); }

QString companyInfoPassText() { return QStringLiteral("zvek company information 1"); }

QString makerWebServer() { return QStringLiteral("https://www.zvek.example"); }

} // namespace updateinfo
