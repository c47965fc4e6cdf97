/*
 * Tests fada.SizeFormat, which writes a byte amount held in a plat::Currency as bytes, KB, MB or
 * GB for a chosen unit size, decimal mode and choice of showing the unit name. A parameterised
 * table checks every row four ways under a fake locale with "." as decimal point and "," as group
 * separator. Further tests cover other unit sizes, decimal values outside the enumeration,
 * rounding of the byte count, unit sizes outside the enumeration and a locale with a comma as
 * decimal point.
 */
#include "fada_fixture.h"

#include <plat/base/fakes.h>

using namespace Tamblin;

namespace {

// Currency holds a scaled integer, so n whole bytes are n * kScale raw units.
plat::Currency bytes(int64_t n) { return plat::Currency::fromRaw(n * plat::Currency::kScale); }

// Every result with a unit of 1024 in a locale with "." and ",".
struct SizeRow {
    // amount is in whole bytes; the four strings are the expected results of the four calls in
    // WritesTheAmountInItsUnit, in that order.
    int64_t amount;
    const char* automatic;
    const char* none;
    const char* one;
    const char* bare;
};

class SizeFormat : public Fada, public ::testing::WithParamInterface<SizeRow> {
protected:
    // The fake locale lives as long as the fixture; FollowsTheLocaleSeparators switches its value
    // to change the separators.
    plat::FakeLocale locale_;
};

TEST_P(SizeFormat, WritesTheAmountInItsUnit) {
    const SizeRow& r = GetParam();
    EXPECT_EQ(fada.SizeFormat(bytes(r.amount)), QString::fromUtf8(r.automatic));
    EXPECT_EQ(fada.SizeFormat(bytes(r.amount), KB_1024FILEBYTES, SRD_NO_DECIMALS), QString::fromUtf8(r.none));
    EXPECT_EQ(fada.SizeFormat(bytes(r.amount), KB_1024FILEBYTES, SRD_ONE_DECIMALS), QString::fromUtf8(r.one));
    EXPECT_EQ(fada.SizeFormat(bytes(r.amount), KB_1024FILEBYTES, SRD_AUTO_DECIMALS, plat::kFalse),
              QString::fromUtf8(r.bare));
}

// 10239 bytes is 9.999 KB and keeps two decimals, printing 10.00, while 10240 is 10 KB and prints
// 10.0; 1023999 bytes, 999.999 KB, prints 1000 with none. KB ends below 1000 units, so 1024000
// bytes is already 0.98 MB. 1024^4 bytes stays at 1024.00 GB, as GB is the largest unit. Only
// plain byte counts get group separators, and negative amounts stay in bytes.
INSTANTIATE_TEST_SUITE_P(Table, SizeFormat,
                         ::testing::Values(SizeRow{0, "0 bytes", "0 bytes", "0 bytes", "0"},
                                           SizeRow{1023, "1,023 bytes", "1,023 bytes", "1,023 bytes", "1,023"},
                                           SizeRow{1024, "1.00 KB", "1 KB", "1.0 KB", "1.00"},
                                           SizeRow{1536, "1.50 KB", "2 KB", "1.5 KB", "1.50"},
                                           SizeRow{2560, "2.50 KB", "3 KB", "2.5 KB", "2.50"},
                                           SizeRow{10239, "10.00 KB", "10 KB", "10.0 KB", "10.00"},
                                           SizeRow{10240, "10.0 KB", "10 KB", "10.0 KB", "10.0"},
                                           SizeRow{1023999, "1000 KB", "1000 KB", "1000.0 KB", "1000"},
                                           SizeRow{1024000, "0.98 MB", "1 MB", "1.0 MB", "0.98"},
                                           SizeRow{1048576, "1.00 MB", "1 MB", "1.0 MB", "1.00"},
                                           SizeRow{1500000, "1.43 MB", "1 MB", "1.4 MB", "1.43"},
                                           SizeRow{1099511627776, "1024.00 GB", "1024 GB", "1024.0 GB", "1024.00"},
                                           SizeRow{-2048, "-2,048 bytes", "-2,048 bytes", "-2,048 bytes", "-2,048"},
                                           SizeRow{-1234567, "-1,234,567 bytes", "-1,234,567 bytes", "-1,234,567 bytes",
                                                   "-1,234,567"}));

TEST_F(SizeFormat, OtherUnitsAndDecimals) {
    // With KB_1022MEMORYBYTES a unit is 1022, so 1023 bytes is already 1.00 KB and 1024^4 bytes is
    // 1030.02 GB.
    EXPECT_EQ(fada.SizeFormat(bytes(1023), KB_1022MEMORYBYTES), QStringLiteral("1.00 KB"));
    EXPECT_EQ(fada.SizeFormat(bytes(1099511627776), KB_1022MEMORYBYTES), QStringLiteral("1030.02 GB"));
    EXPECT_EQ(fada.SizeFormat(bytes(1023999), KB_1024FILEBYTES, SRD_TWO_DECIMALS), QStringLiteral("1000.00 KB"));
    // Decimal values outside the enumeration, such as -7, 51 and INT32_MIN, fall back to the
    // automatic two places here, while 5 and 50 below are used as a count of places.
    for (int32_t odd : {-7, 51, INT32_MIN})
        EXPECT_EQ(fada.SizeFormat(bytes(1500000), KB_1024FILEBYTES, enmSetupReturnDecimals(odd)),
                  QStringLiteral("1.43 MB"))
            << odd;
    EXPECT_EQ(fada.SizeFormat(bytes(1536), KB_1024FILEBYTES, enmSetupReturnDecimals(5)), QStringLiteral("1.50000 KB"));
    EXPECT_EQ(fada.SizeFormat(bytes(1024), KB_1024FILEBYTES, enmSetupReturnDecimals(50)),
              QStringLiteral("1.") + QString(50, u'0') + QStringLiteral(" KB"));
    // The largest Currency still formats, in GB.
    EXPECT_EQ(fada.SizeFormat(plat::kCurrencyMax), QStringLiteral("858993.46 GB"));
    // The byte count rounds to a whole number.
    EXPECT_EQ(fada.SizeFormat(plat::Currency::fromRaw(10235000)), QStringLiteral("1,024 bytes"));
    EXPECT_EQ(fada.SizeFormat(plat::Currency::fromRaw(10245000)), QStringLiteral("1.00 KB"));
}

TEST_F(SizeFormat, UnitSizesOutsideTheEnumerationRaiseNothing) {
    // Unit sizes of 0 and below give an empty string instead of failing.
    EXPECT_EQ(fada.SizeFormat(bytes(5000), enmMemOrFileByteSize(0)), QString());
    EXPECT_EQ(fada.SizeFormat(bytes(5000), enmMemOrFileByteSize(-8)), QString());
    // Any positive value is used as the unit: 3e10 bytes over 100000 squared is 3 MB, and 1536
    // bytes over 1000 is 1.54 KB.
    EXPECT_EQ(fada.SizeFormat(bytes(int64_t(100000) * 100000 * 3), enmMemOrFileByteSize(100000)),
              QStringLiteral("3 MB"));
    EXPECT_EQ(fada.SizeFormat(bytes(1536), enmMemOrFileByteSize(1000)), QStringLiteral("1.54 KB"));
}

TEST_F(SizeFormat, FollowsTheLocaleSeparators) {
    // commaDecimal swaps the roles, so "." groups digits and "," marks decimals.
    locale_.value = plat::FakeLocale::commaDecimal();
    EXPECT_EQ(fada.SizeFormat(bytes(1023)), QStringLiteral("1.023 bytes"));
    EXPECT_EQ(fada.SizeFormat(bytes(1536)), QStringLiteral("1,50 KB"));
    EXPECT_EQ(fada.SizeFormat(bytes(1099511627776)), QStringLiteral("1024,00 GB"));
}

} // namespace
