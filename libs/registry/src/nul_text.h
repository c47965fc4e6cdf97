#pragma once
#include <plat/base/text.h>

#include <QString>

namespace Lodestra {

// What a fixed buffer filled by the platform holds as text: the text before the first NUL, or,
// when there is no NUL (the data filled the buffer), the whole text trimmed of blanks when
// `trimWithoutNul` asks for it.
inline QString textBeforeNul(const QString& buffer, bool trimWithoutNul = true) {
    const qsizetype nul = buffer.indexOf(QChar(u'\0'));
    if (nul >= 0) return buffer.left(nul);
    return trimWithoutNul ? plat::trim(buffer) : buffer;
}

} // namespace Lodestra
