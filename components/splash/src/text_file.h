#pragma once
// The text files the library's windows show (credits, history): UTF-8 when the bytes are valid
// UTF-8 (a byte-order mark dropped), else Windows-1252.
#include <QString>

namespace Pellora {

// The whole file as text. Raises 53 when it does not exist and 75 when it cannot be read (a
// folder, no permission).
QString readTextFile(const QString& path);

} // namespace Pellora
