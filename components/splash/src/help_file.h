#pragma once
// The library's help file: one setting for the whole library, which every class sets through its
// SetHelpFile. Context help in the library's windows opens it.
#include <QString>

namespace Pellora {

QString helpFile();
void setHelpFile(const QString& path);

} // namespace Pellora
