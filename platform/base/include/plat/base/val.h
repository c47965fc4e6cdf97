#pragma once
// The numeric value at the start of a text, as the language's Val reads it.
#include <QStringView>
#include <plat/base/export.h>

namespace plat {

// Blanks, tabs and line feeds anywhere in the text do not count. Then an optional sign and a
// decimal number with an optional fraction ("." always) and exponent (E or D), or a hexadecimal
// number behind "&H" or an octal one behind "&O"; reading stops at the first character that
// cannot continue the number, and a text that does not begin with a number is 0. Hexadecimal and
// octal numbers of up to 16 bits are 16-bit signed, longer ones 32-bit signed (&HFFFF is -1,
// &HFFFFFF is 16777215). Overflow error 6 for a radix number beyond 32 bits or a decimal one
// beyond the double's range.
PLAT_BASE_EXPORT double val(QStringView text);

} // namespace plat
