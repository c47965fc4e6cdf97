#include <updateinfo/version_number.h>

#include <gtest/gtest.h>

namespace {

using namespace updateinfo;

TEST(VersionNumber, PacksDigitsOrRefusesWhatDoesNotFit) {
    struct Case {
        int major, minor, revision;
        std::optional<int32_t> packed;
    };
    const Case cases[] = {
        {2, 1, 37, 200010037},
        {0, 0, 0, 0},
        {0, 1, 2, 10002},
        {5, 2, 3, 500020003},
        {20, 9999, 9999, 2099999999},
        {21, 4748, 3647, 2147483647},
        {21, 4748, 3648, std::nullopt},
        {21, 4749, 0, std::nullopt},
        {22, 0, 0, std::nullopt},
        {1, 10000, 0, std::nullopt},
        {1, 0, 10000, std::nullopt},
        {-1, 0, 0, std::nullopt},
        {1, -1, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(packVersion(c.major, c.minor, c.revision), c.packed)
            << c.major << "." << c.minor << "." << c.revision;
}

TEST(VersionNumber, TextsThatAreNotNumbersCountAsZero) {
    EXPECT_EQ(versionTextToNumber(QStringLiteral("200010037")), 200010037.0);
    EXPECT_EQ(versionTextToNumber(QStringLiteral(" 12 ")), 12.0);
    EXPECT_EQ(versionTextToNumber(QStringLiteral("3000000000")), 3000000000.0);
    for (const char* bad : {"", "abc", "1.2.3", "12x"})
        EXPECT_EQ(versionTextToNumber(QString::fromLatin1(bad)), 0.0) << bad;

    EXPECT_EQ(versionTextToLong(QStringLiteral("500020003")), 500020003);
    EXPECT_EQ(versionTextToLong(QStringLiteral("2147483647")), 2147483647);
    for (const char* bad : {"", "abc", "2147483648", "-2147483649"})
        EXPECT_EQ(versionTextToLong(QString::fromLatin1(bad)), 0) << bad;
}

TEST(VersionNumber, SplitsPackedTextsByTheirLength) {
    struct Case {
        const char* text;
        std::optional<VersionParts> parts;
    };
    const Case cases[] = {
        {"500020003", VersionParts{5, 2, 3}},
        {"1200010002", VersionParts{12, 1, 2}},
        {"12300040005", VersionParts{123, 4, 5}},
        {"123400050006", VersionParts{1234, 5, 6}},
        // Other lengths: one major digit, then four, and the last four.
        {"50001", VersionParts{5, 1, 1}},
        {"1234567890123", VersionParts{1, 2345, 123}},
        {"5x0020003", std::nullopt},
        {"50002000y", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<VersionParts> parts = splitVersionText(QString::fromLatin1(c.text));
        ASSERT_EQ(parts.has_value(), c.parts.has_value()) << c.text;
        if (parts) {
            EXPECT_EQ(parts->major, c.parts->major) << c.text;
            EXPECT_EQ(parts->minor, c.parts->minor) << c.text;
            EXPECT_EQ(parts->revision, c.parts->revision) << c.text;
        }
    }
}

} // namespace
