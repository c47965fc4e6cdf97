#pragma once
// The packed version number: the major version's digits, then the minor version and the
// revision as four digits each (2.1.37 is 200010037), held in a signed 32-bit integer.
#include <QString>
#include <cstdint>
#include <optional>

namespace updateinfo {

// Nothing when the version cannot be packed: a negative part, a minor version or revision
// over 9999, or a number over 2147483647 (majors from 22 on, 21 from 21.4748.3648 on).
std::optional<int32_t> packVersion(int major, int minor, int revision);

// A version number stored as text, as a floating-point number; a text that is not a number
// counts as 0.
double versionTextToNumber(const QString& text);
// The same as a signed 32-bit integer; 0 when it is not a number or does not fit.
int32_t versionTextToLong(const QString& text);

struct VersionParts {
    int16_t major = 0;
    int16_t minor = 0;
    int16_t revision = 0;
};

// Splits a packed version text by its length: 9, 10, 11 or 12 characters give a major of 1, 2,
// 3 or 4 digits, any other length 1 digit; the minor version is the four characters after the
// major's, the revision the last four. Nothing when a part is not a 16-bit number.
std::optional<VersionParts> splitVersionText(const QString& text);

} // namespace updateinfo
