#pragma once
// The name entries of all tables, generated into namedata.cpp.

#include <QString>

#include <cstddef>
#include <cstdint>

namespace charnames {

extern const int32_t kNameCodes[];
extern const uint32_t kNameStarts[];
extern const char kNamePool[];

// The text of `code` among the entries first..end-1 (one table's run), or the empty text.
QString nameIn(std::size_t first, std::size_t end, int32_t code);

} // namespace charnames
