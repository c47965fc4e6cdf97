#pragma once
// Reading numbers and dates out of texts, as the automation coercions do.
#include <plat/base/locale.h>
#include <plat/base/oledate.h>

#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>

namespace plat::detail {

struct ParsedNumber {
    enum Status { Ok, Mismatch, Overflow } status = Mismatch;
    bool negative = false;
    std::string digits; // without leading zeros; empty for zero
    int exponent = 0;   // value = digits x 10^exponent
    bool isHex = false; // &H / &O: `hexValue` holds the value, sign-extended from 16 or 32 bits
    int64_t hexValue = 0;

    double toDouble() const; // inf when out of the double's range
};

// Blanks around the number, a sign before or after it, parentheses for negative, the locale's
// currency symbol, its thousands separators in the whole part, its decimal separator, an exponent
// (E or D), and &H (hexadecimal) / &O or & (octal) numbers.
ParsedNumber parseNumber(QStringView text, const LocaleInfo& loc);

// Dates and times in the locale's order or with month names; nullopt when the text is no date.
std::optional<OleDate> parseDate(QStringView text, const LocaleInfo& loc);
QString dateText(OleDate date, const LocaleInfo& loc);

} // namespace plat::detail
