/*
 * Finds a code's name text by binary search over one table's run of sorted codes, then cuts it
 * from the shared pool between consecutive start offsets; a miss gives the empty text.
 */
#include "namedata.h"

#include <algorithm>

namespace charnames {

QString nameIn(std::size_t first, std::size_t end, int32_t code) {
    const int32_t* const begin = kNameCodes + first;
    const int32_t* const stop = kNameCodes + end;
    const int32_t* const at = std::lower_bound(begin, stop, code);
    if (at == stop || *at != code) return QStringLiteral(""); // the empty text, not the null one
    const std::size_t i = static_cast<std::size_t>(at - kNameCodes);
    return QString::fromLatin1(kNamePool + kNameStarts[i], static_cast<qsizetype>(kNameStarts[i + 1] - kNameStarts[i]));
}

} // namespace charnames
