/*
 * Tests for the character checks: the default custom-flag string, the invalid-code table built
 * from flags and looked up by passesSet, file-name checks with their messages, and per-key
 * filtering of file-name input. The table-driven tests run each row under SCOPED_TRACE, so a
 * failure names its input.
 */
#include "validation.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Vintrel::validation;

// Every one of the first 32 flags is set except codes 8, 9, 10 and 13. The whole string holds
// exactly 28 ones, so no code from 32 upward is flagged by default.
TEST(CustomFlags, DefaultsMarkTheControlCodesButTabsAndLineEnds) {
    const QString flags = defaultCustomFlags();
    ASSERT_EQ(flags.size(), FlagCount);
    EXPECT_EQ(flags.left(32), QStringLiteral("11111111000110111111111111111111"));
    EXPECT_EQ(flags.count(u'1'), 28);
}

// A flagged code keeps its own value in its slot and an unflagged slot holds 0. Only a flagged
// code with a UTF-16 code of its own adds an entry after the slots. So 128 appends 8364, while 129
// and 160 append nothing.
TEST(CustomFlags, TableListsFlaggedCodesAndTheirUnicodeCodes) {
    QString flags(FlagCount, u'0');
    flags[65] = flags[128] = flags[160] = flags[0x81] = u'1';
    const std::vector<int32_t> table = buildInvalidCodeTable(flags);
    ASSERT_EQ(table.size(), size_t(FlagCount + 1)) << "only 128 has a UTF-16 code of its own";
    EXPECT_EQ(table[65], 65);
    EXPECT_EQ(table[128], 128);
    EXPECT_EQ(table[66], 0);
    EXPECT_EQ(table[256], 8364) << "the euro sign";

    const std::optional<std::vector<int32_t>> t(table);
    // The lookup refuses both a flagged byte and an appended Unicode code.
    EXPECT_FALSE(passesSet(9, int16_t(8364), t));
    EXPECT_FALSE(passesSet(9, 65, t));
    EXPECT_FALSE(passesSet(9, 0, t)) << "code 0 is always in the table";
    EXPECT_TRUE(passesSet(9, 66, t));
    EXPECT_FALSE(passesSet(9, 66, std::nullopt)) << "no table rejects everything";
}

// Each row holds a name, whether a period is allowed, whether a trailing space is allowed, the
// verdict, and the message (null where the check must leave it null). The empty name fails with no
// message. COM0 and COM10 pass, while COM9 and LPT3 are refused.
TEST(FileNames, Table) {
    const struct {
        const char* name;
        bool period;
        bool space;
        bool ok;
        const char* message;
    } cases[] = {
        {"report.txt", false, false, false, "File name only:    report    (REMOVE->  .txt )"},
        {"report.txt", true, false, true, nullptr},
        {"abc ", false, false, false, "File name only:    ABC     (REMOVE->  <SPACE> )"},
        {"abc ", false, true, true, nullptr},
        {"a b", false, false, true, nullptr},
        {"a*b?c", false, false, false, "Invalid characters:    (REMOVE->  * )"},
        {"con", false, false, false, "Invalid use device name(s):    CON"},
        {"Clock$", false, false, false, "Invalid use device name(s):    CLOCK$"},
        {"con.txt", true, false, false, "Invalid use device name(s):    CON"},
        {"lpt3", false, false, false, "Invalid use of device name:    LPT3"},
        {"COM0", false, false, true, nullptr},
        {"COM10", false, false, true, nullptr},
        {"com9", false, false, false, "Invalid use of device name:    COM9"},
        {"name.", true, false, true, nullptr},
        {"tab\there", false, false, false, "Invalid characters:    (REMOVE->  \t )"},
        {"\xe2\x82\xac", false, false, true, nullptr}, // the euro sign has a code
        {"\xe2\x88\x9e", false, false, false, "Invalid characters:    (REMOVE->  \xe2\x88\x9e )"}, // infinity: "?"
        {"", false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NameCheck check = checkFileName(QString::fromUtf8(c.name), c.period, c.space);
        EXPECT_EQ(check.ok, c.ok);
        if (c.message)
            EXPECT_EQ(check.message, QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(check.message.isNull());
    }
}

// Each row holds a key, checkTo, upper, underscore and period, then the expected code and
// rejection. A rejected key comes back as 0. A space turns into 95 only when upper and underscore
// are both set. 255 uppercases to 376 while 223 stays as it is. A tab passes unless checkTo is 9,
// and 300 yields 0 without being rejected.
TEST(FileKeys, Table) {
    const struct {
        int16_t key, checkTo;
        bool upper, underscore, period;
        int16_t code;
        bool rejected;
    } cases[] = {
        {97, 0, true, true, false, 65, false},    {32, 0, true, true, false, 95, false},
        {32, 0, true, false, false, 32, false},   {32, 0, false, true, false, 32, false},
        {46, 0, false, true, false, 0, true},     {46, 0, false, true, true, 46, false},
        {0, 0, false, true, false, 0, true},      {9, 0, false, true, false, 9, false},
        {9, 9, false, true, false, 0, true},      {255, 0, true, true, false, 376, false},
        {223, 0, true, true, false, 223, false},  {42, 0, false, true, false, 0, true},
        {30, 0, false, true, false, 0, true},     {31, 0, false, true, false, 31, false},
        {300, 0, true, true, false, 0, false},    {-5, 0, false, true, false, -5, false},
        {128, 0, true, true, false, 8364, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const FileKey r = filterFileKey(c.key, c.checkTo, c.upper, c.underscore, c.period);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.rejected, c.rejected);
    }
}
