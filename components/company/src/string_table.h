#pragma once
#include <QString>

namespace Fennick {

// The library's string table (English); a null text for an id it does not hold.
QString companyString(int id);

} // namespace Fennick
