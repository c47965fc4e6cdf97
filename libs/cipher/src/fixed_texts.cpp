#include "fixed_texts.h"

namespace Scrivane {
namespace {

// Built from single codes at run time, so neither text stands whole in the library's data.
template <std::size_t N> QByteArray fromCodes(const unsigned char (&codes)[N])
{
    QByteArray text;
    text.reserve(N);
    for (unsigned char c : codes)
        text.append(static_cast<char>(c));
    return text;
}

} // namespace

QByteArray defaultSeed()
{
    static const unsigned char codes[] = {0x51, 0x76, 0x37, 0x23, 0x6D, 0x4B, 0x32, 0x24, 0x7A};
    return fromCodes(codes);
}

QByteArray classInternalText()
{
    static const unsigned char codes[] = {0x54, 0x72, 0x34, 0x21, 0x67, 0x57, 0x70};
    return fromCodes(codes);
}

} // namespace Scrivane
