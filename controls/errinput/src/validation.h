#pragma once
// The rules of ErrInput's validation methods, apart from the control: character sets, the custom
// set's invalid-code table, the file-name key filter and the whole-name check.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace Vintrel::validation {

inline constexpr int FlagCount = 256;
inline constexpr QChar InvalidFlag = u'1';
inline constexpr QChar ValidFlag = u'0';

// Codes 0 to 7, 11, 12 and 14 to 31 invalid, all others valid.
QString defaultCustomFlags();

// Entry i holds i when code i is flagged invalid, else 0 (so code 0 is always in the table); then
// the UTF-16 codes of flagged characters whose code-page code differs (the euro sign for 128 ...).
std::vector<int32_t> buildInvalidCodeTable(const QString& flags);

// Whether a key code passes character set `set` (enAsciiSetCode). Sets outside 0 to 9 pass every
// code; set 9 passes the codes not in `table`, and nothing without a table.
bool passesSet(int32_t set, int16_t code, const std::optional<std::vector<int32_t>>& table);

// The file-name key filter. `rejected` tells a refused key (the caller plays the sound); an
// accepted key that cannot be upper-cased gives 0 without being rejected.
struct FileKey {
    int16_t code = 0;
    bool rejected = false;
};
FileKey filterFileKey(int16_t key, int16_t checkTo, bool forceUpperCase, bool spaceToUnderscore, bool allowPeriod);

// The whole-name check: a null message when the name passes or is empty.
struct NameCheck {
    bool ok = false;
    QString message;
};
NameCheck checkFileName(const QString& name, bool allowPeriod, bool allowSpace);

} // namespace Vintrel::validation
