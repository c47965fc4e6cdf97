#pragma once
// Byte texts made from single codes at run time, so that a fixed text never stands whole in a
// library's data.
#include <QByteArray>
#include <cstddef>

namespace plat {

template <std::size_t N>
QByteArray bytesFromCodes(const unsigned char (&codes)[N]) {
    QByteArray text;
    text.reserve(N);
    for (unsigned char c : codes) text.append(static_cast<char>(c));
    return text;
}

} // namespace plat
