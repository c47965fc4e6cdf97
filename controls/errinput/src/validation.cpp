/*
 * Holds the input checks the control uses: per-set tables of accepted character codes, a custom
 * set built from a flag string, a per-key filter for file names, and a whole-name check for file
 * names. The custom flags hold one character per code, and InvalidFlag marks a refused code.
 * buildInvalidCodeTable turns such a string into the list of codes that passesSet looks keys up
 * in. filterFileKey decides one key at a time, while checkFileName judges a finished name and
 * returns a message naming the first problem it finds.
 */
#include "validation.h"

#include <plat/base/cp1252.h>

#include <QStringList>

#include <algorithm>
#include <array>

namespace Vintrel::validation {
namespace {

// An inclusive range of codes; for example, {48, 57} holds ten codes.
struct Range {
    int from;
    int to;
};
using Ranges = std::vector<Range>;

// The accepted codes (0 to 255) of the sets 0 to 8; backspace passes them all.
const std::array<Ranges, 9>& acceptedBySet() {
    // Sets 0 to 8 are built in; set 9 is the custom set and has no entry here. Traced:
    // passesSet(4, 50, ...) finds 50 within {48, 57} and accepts it, while 40 lies in no range of
    // set 4 and is refused.
    static const std::array<Ranges, 9> sets{{
        {{8, 8}, {48, 57}},
        {{8, 8}, {31, 32}, {48, 57}, {65, 90}, {95, 95}, {97, 122}, {127, 255}},
        {{8, 8}, {32, 33}, {35, 41}, {43, 58}, {61, 61}, {64, 123}, {125, 255}},
        {{8, 8}, {32, 33}, {35, 41}, {43, 46}, {48, 57}, {61, 61}, {64, 123}, {125, 255}},
        {{8, 8}, {48, 57}, {65, 90}},
        {{8, 8}, {65, 90}, {97, 122}},
        {{8, 8}, {46, 46}, {48, 57}, {65, 90}, {97, 122}},
        {{8, 8}, {97, 122}},
        {{8, 8}, {65, 90}},
    }};
    return sets;
}

constexpr int32_t CustomSet = 9;

// Codes the file-name filter refuses besides the caller's own and the period.
const Ranges& fileKeyRejects() {
    // Inclusive ranges, as in acceptedBySet; a key inside any of them is cancelled by
    // filterFileKey.
    static const Ranges rejects{{30, 30}, {33, 45}, {47, 47}, {58, 64}, {91, 94}, {96, 96}, {123, 126}};
    return rejects;
}

bool inRanges(const Ranges& ranges, int code) {
    return std::any_of(ranges.begin(), ranges.end(), [code](Range r) { return code >= r.from && code <= r.to; });
}

constexpr char16_t Period = u'.';
constexpr int16_t Blank = 32;
constexpr int16_t Underscore = 95;

const QString FileNameOnly = QStringLiteral("File name only:    ");
const QString RemoveOpen = QStringLiteral("    (REMOVE->  ");
const QString InvalidCharacters = QStringLiteral("Invalid characters:    (REMOVE->  ");
const QString DeviceNames = QStringLiteral("Invalid use device name(s):    ");
const QString DeviceName = QStringLiteral("Invalid use of device name:    ");
const QString SpaceRemove = QStringLiteral("    (REMOVE->  <SPACE> )");
const QString Close = QStringLiteral(" )");

bool badNameCode(int code) {
    // Every code below 32 is refused too, besides the listed ones.
    static constexpr int bad[] = {33, 34, 42, 47, 58, 60, 62, 63, 92, 124};
    return code < 32 || std::find(std::begin(bad), std::end(bad), code) != std::end(bad);
}

} // namespace

QString defaultCustomFlags() {
    // Starts all valid, then marks codes 0 to 31 invalid except 8, 9, 10 and 13, so 28 codes end
    // up invalid.
    QString flags(FlagCount, ValidFlag);
    for (int code = 0; code < 32; ++code)
        if (code != 8 && code != 9 && code != 10 && code != 13) flags[code] = InvalidFlag;
    return flags;
}

// The first FlagCount slots are indexed by code and hold the code when it is flagged, with extra
// UTF-16 values appended after them. A flag string shorter than FlagCount leaves the remaining
// codes unflagged.
std::vector<int32_t> buildInvalidCodeTable(const QString& flags) {
    std::vector<int32_t> table(FlagCount, 0);
    for (int code = 0; code < FlagCount && code < flags.size(); ++code) {
        if (flags[code] != InvalidFlag) continue;
        table[size_t(code)] = code;
        if (code < 32) continue;
        // A flagged character whose UTF-16 code is not its code-page code is listed by that code too.
        const char16_t unit = plat::cp1252::toUnicode(uint8_t(code));
        // The character's low byte is mapped back and compared with the code; when they differ,
        // the character's own UTF-16 value is added, so a key arriving as that value is refused as
        // well.
        if (plat::cp1252::toUnicode(uint8_t(unit & 0xFF)) != code) table.push_back(int16_t(unit));
    }
    return table;
}

bool passesSet(int32_t set, int16_t code, const std::optional<std::vector<int32_t>>& table) {
    // A set number outside 0 to 9 accepts every code.
    if (set < 0 || set > CustomSet) return true;
    // The custom set refuses any code found in the table; with no table at all it refuses every
    // code.
    if (set == CustomSet) return table && std::find(table->begin(), table->end(), int32_t(code)) == table->end();
    // Built-in sets judge only codes 0 to 255; any other code passes.
    if (code < 0 || code > 255) return true;
    return inRanges(acceptedBySet()[size_t(set)], code);
}

FileKey filterFileKey(int16_t key, int16_t checkTo, bool forceUpperCase, bool spaceToUnderscore, bool allowPeriod) {
    // checkTo, a period when periods are not allowed, or any rejected code gives {0, true}; every
    // other result carries the key to use and false.
    if (key == checkTo || (key == Period && !allowPeriod) || inRanges(fileKeyRejects(), key)) return {0, true};
    if (!forceUpperCase) return {key, false};
    // A blank becomes the underscore code only when spaceToUnderscore is set.
    if (key == Blank) return {spaceToUnderscore ? Underscore : Blank, false};
    if (key < 0 || key > 255) return {0, false};
    // The simple (one character) upper case, as the system's upper-casing gives it.
    return {int16_t(QChar(plat::cp1252::toUnicode(uint8_t(key))).toUpper().unicode()), false};
}

NameCheck checkFileName(const QString& name, bool allowPeriod, bool allowSpace) {
    // An empty name returns a default-built NameCheck.
    if (name.isEmpty()) return {};
    const qsizetype period = name.indexOf(Period);
    if (period >= 0 && !allowPeriod)
        return {false, FileNameOnly + name.left(period) + RemoveOpen + name.mid(period) + Close};
    // With periods allowed the device and blank tests look at the part before the first period.
    const QString base = (period >= 0 ? name.left(period) : name).toUpper();

    static const QStringList devices{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("CLOCK$"), QStringLiteral("NUL")};
    // Matched against the upper-cased base, so "con.txt" with periods allowed is refused as CON.
    if (devices.contains(base)) return {false, DeviceNames + base};
    // Only exactly four characters, COM or LPT plus one digit from 1 to 9, are refused; "COM0" and
    // "COM10" pass this test.
    for (const char* prefix : {"COM", "LPT"})
        if (base.size() == 4 && base.startsWith(QLatin1String(prefix)) && base[3] >= u'1' && base[3] <= u'9')
            return {false, DeviceName + base};

    // Only a trailing blank on the whole name is tested, and the message shows the upper-cased
    // base.
    if (name.endsWith(u' ') && !allowSpace) return {false, FileNameOnly + base + SpaceRemove};

    // Each character is mapped to its code-page byte, and the first one badNameCode refuses is
    // named in the message.
    for (const QChar c : name)
        if (badNameCode(plat::cp1252::toByte(c.unicode()))) return {false, InvalidCharacters + c + Close};
    return {true, QString()};
}

} // namespace Vintrel::validation
