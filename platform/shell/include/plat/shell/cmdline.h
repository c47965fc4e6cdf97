#pragma once
#include <QString>
#include <QStringList>
#include <plat/shell/export.h>

namespace plat {

// Splits an arguments text into elements by the Windows command-line rules: blanks and tabs
// separate, double quotes group blanks ("" inside quotes is one literal quote), 2n backslashes
// before a quote give n backslashes and a grouping quote, 2n+1 give n backslashes and a literal
// quote, other backslashes are literal. A quoted empty text is an empty element.
PLAT_SHELL_EXPORT QStringList splitWindowsArguments(const QString& text);

} // namespace plat
