/*
 * Checks the profile readers against one sample file, written once per line ending. It covers
 * string lookup with a size-limited buffer and the returned count, key and section listing as
 * NUL-separated text, whole-section reads and integer parsing. SetUp writes the sample afresh for
 * each parameter, so every read starts from the bytes built in sample. Separate tests cover a
 * missing file, lines with bad bytes or a NUL, and how a bare file name is placed in a folder
 * under XDG_DATA_HOME.
 */
#include <plat/profile/profile.h>

#include "profile_test_util.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace {

using profiletest::nulList;
using profiletest::text;

// Longer than a 255-unit buffer, so the cuts at sizes 255, 256, 300 and 301 all fall inside this
// value.
const QByteArray kLong(300, 'x');

QByteArray sample(const QByteArray& eol) {
    // Holds text before any section, blanks around names and values, full and half quotes, a key
    // without "=", a duplicate key, a comment, a second block of Main in other case, an empty
    // section name and non-ASCII names; every lookup and listing below depends on these exact
    // lines.
    QByteArray s = "; leading comment\n"
                   "orphan=not in a section\n"
                   "[Main]\n"
                   "Alpha=1\n"
                   "  beta  =  two words  \n"
                   "Quoted=\"  spaced  \"\n"
                   "Single='x'\n"
                   "Half=\"open\n"
                   "Empty=\n"
                   "Equals=a=b=c\n"
                   "bare\n"
                   "Dup=first\n"
                   ";Hidden=comment\n"
                   "\tDup=second\n"
                   "\n"
                   "[main]\n"
                   "Extra=from second block\n"
                   "Alpha=shadowed\n"
                   "[ Other ]\n"
                   "Long=" +
                   kLong +
                   "\n"
                   "Smile=ab\xF0\x9F\x98\x80\n"
                   "[]\n"
                   "nameless=yes\n"
                   "[\xC3\x9Cn\xC3\xAF"
                   "code]\n"
                   "Schl\xC3\xBC"
                   "ssel=Wert \xC3\x9F\n"
                   "Int1=  42abc\n"
                   "Int2=-7\n"
                   "Int3=+5\n"
                   "Int4=abc\n"
                   "Int5=99999999999\n"
                   "Int6=\"12\"\n"
                   "Int7=-99999999999\n";
    // Every "\n" is replaced, the last one included, so the CRLF and lone-CR files hold the same
    // lines.
    s.replace("\n", eol);
    return s;
}

// Every case runs on the file with "\n", "\r\n" and lone "\r" line endings.
class ProfileRead : public ::testing::TestWithParam<const char*> {
protected:
    // writeBytes truncates, so the file holds exactly the sample's bytes for the ending under
    // test.
    void SetUp() override {
        file = testenv::freshDir(QStringLiteral("ini")) + QStringLiteral("/sample.ini");
        profiletest::writeBytes(file, sample(GetParam()));
    }
    QString file;
};

TEST_P(ProfileRead, Values) {
    struct Case {
        const char* section;
        const char* key;
        const char* defaultValue;
        // Buffer size in UTF-16 units; a value comes back with at most size-1 of them, and size 0
        // or 1 gives empty text.
        uint32_t size;
        QString expected;
    };
    // For Smile with size 4 there is room for three units: "a", "b" and the first half of the
    // pair, so that half is dropped and only "ab" comes back, while size 5 fits all four units.
    const Case cases[] = {
        {"Main", "Alpha", "d", 255, "1"},
        {"MAIN", "alpha", "d", 255, "1"},           // case does not count
        {" Main ", " Alpha ", "d", 255, "1"},       // nor blanks around the names
        {"main", "BETA", "d", 255, "two words"},    // blanks around key and value trimmed
        {"Main", "Quoted", "d", 255, "  spaced  "}, // quotes stripped, inner blanks kept
        {"Main", "Single", "d", 255, "x"},
        {"Main", "Half", "d", 255, "\"open"},
        {"Main", "Empty", "d", 255, ""}, // present but empty: not the default
        {"Main", "Equals", "d", 255, "a=b=c"},
        {"Main", "bare", "d", 255, ""}, // a key line without "="
        {"Main", "Dup", "d", 255, "first"},
        {"Main", "Hidden", "none", 255, "none"},             // a comment is no key
        {"Main", "Extra", "d", 255, "from second block"},    // a repeated section adds to the first
        {"Main", "orphan", "d", 255, "d"},                   // keys before any section belong nowhere
        {"Missing", "Alpha", "fallback  ", 255, "fallback"}, // trailing blanks of the default go
        {"Main", "missing", "  lead", 255, "  lead"},
        {"Main", "missing", nullptr, 255, ""},           // a null default is empty
        {"Main", "missing", "abcdef", 4, "abc"},         // the default is cut like a value
        {"Other", "Long", "d", 255, QString(254, u'x')}, // at most size-1 characters
        {"Other", "Long", "d", 256, QString(255, u'x')},
        {"Other", "Long", "d", 301, QString(300, u'x')},
        {"Other", "Long", "d", 300, QString(299, u'x')},
        {"Other", "Long", "d", 1, ""},
        {"Other", "Long", "d", 0, ""},
        {"Other", "Smile", "d", 4, "ab"}, // a surrogate pair is not split
        {"Other", "Smile", "d", 5, QString::fromUtf8("ab\xF0\x9F\x98\x80")},
        {"", "nameless", "d", 255, "yes"}, // the empty section name is a name
        {"\xC3\x9CN\xC3\x8F"
         "CODE",
         "SCHL\xC3\x9C"
         "SSEL",
         "d", 255, QString::fromUtf8("Wert \xC3\x9F")},
    };
    for (const Case& c : cases) {
        // Starting from junk means a reader that left the buffer untouched fails even where the
        // expected text is empty.
        QString returned = QStringLiteral("junk");
        const uint32_t n =
            plat::getPrivateProfileString(text(c.section), text(c.key), text(c.defaultValue), returned, c.size, file);
        EXPECT_EQ(returned, c.expected) << c.section << "/" << c.key << " size " << c.size;
        EXPECT_FALSE(returned.isNull()) << c.section << "/" << c.key; // never the null text
        // The count is the length actually placed, so Long with size 255 gives 254, not 300.
        EXPECT_EQ(n, uint32_t(c.expected.size())) << c.section << "/" << c.key << " size " << c.size;
        // The plain form gives the whole text, which begins with what the buffer got.
        EXPECT_TRUE(
            plat::readProfileString(text(c.section), text(c.key), text(c.defaultValue), file).startsWith(c.expected))
            << c.section << "/" << c.key;
    }
}

// A null key lists the section's keys in file order, first spelling kept, a duplicate once, and
// keys of the later [main] block after them; a null section lists the section names.
TEST_P(ProfileRead, NullKeyListsKeysAndNullSectionListsSections) {
    struct Case {
        const char* section;
        uint32_t size;
        QString expected;
        uint32_t count;
    };
    // Hidden, orphan and the second block's Alpha are absent, and Dup appears once.
    const QString keys =
        nulList({"Alpha", "beta", "Quoted", "Single", "Half", "Empty", "Equals", "bare", "Dup", "Extra"});
    // "[ Other ]" is listed trimmed, and [main] adds no second entry.
    const QString sections = nulList({"Main", "Other", "",
                                      "\xC3\x9Cn\xC3\xAF"
                                      "code"});
    // When a list does not fit, size-2 units are kept even if that cuts a name: size 9 gives
    // "Alpha", its NUL and "b", 7 units. A whole list needs size of at least its length plus one.
    const Case cases[] = {
        {"main", 1000, keys, uint32_t(keys.size())},
        {"main", uint32_t(keys.size()) + 1, keys, uint32_t(keys.size())}, // just fits
        {"main", uint32_t(keys.size()), keys.left(keys.size() - 2), uint32_t(keys.size()) - 2},
        {"main", 9, nulList({"Alpha"}) + QStringLiteral("b"), 7}, // cut: size-2
        {"main", 2, "", 0},
        {"main", 1, "", 0},
        {"main", 0, "", 0},
        {"Missing", 100, "", 0},
        {nullptr, 1000, sections, uint32_t(sections.size())},
        {nullptr, 7, nulList({"Main"}), 5},
        {nullptr, 8, nulList({"Main"}) + QStringLiteral("O"), 6},
    };
    for (const Case& c : cases) {
        QString returned;
        const uint32_t n =
            plat::getPrivateProfileString(text(c.section), QString(), QStringLiteral("dflt"), returned, c.size, file);
        EXPECT_EQ(returned, c.expected) << (c.section ? c.section : "(null)") << " size " << c.size;
        EXPECT_FALSE(returned.isNull());
        EXPECT_EQ(n, c.count) << (c.section ? c.section : "(null)") << " size " << c.size;
    }
    // A null section lists sections whatever the key.
    QString returned;
    plat::getPrivateProfileString(QString(), QStringLiteral("Alpha"), QString(), returned, 1000, file);
    EXPECT_EQ(returned, sections);
    plat::getPrivateProfileSectionNames(returned, 1000, file);
    EXPECT_EQ(returned, sections);

    // The list forms return plain names without NULs, found whatever the case of the section.
    EXPECT_EQ(plat::profileKeyNames(QStringLiteral("MAIN"), file).join(u','),
              QStringLiteral("Alpha,beta,Quoted,Single,Half,Empty,Equals,bare,Dup,Extra"));
    EXPECT_EQ(plat::profileSectionNames(file).size(), 4);
}

// Entries come back as key=value in file order, each NUL-terminated. A cut keeps size-2 units, so
// size 10 yields "Long=xxx", 8 units, with no NUL. A missing section gives 0 and empty text.
TEST_P(ProfileRead, SectionEntries) {
    QString returned;
    const QString expected = nulList({"Long=" + kLong, "Smile=ab\xF0\x9F\x98\x80"});
    EXPECT_EQ(plat::getPrivateProfileSection(QStringLiteral("other"), returned, 1000, file), uint32_t(expected.size()));
    EXPECT_EQ(returned, expected);
    EXPECT_EQ(plat::getPrivateProfileSection(QStringLiteral("other"), returned, 10, file), 8u);
    EXPECT_EQ(returned, QStringLiteral("Long=xxx"));
    EXPECT_EQ(plat::getPrivateProfileSection(QStringLiteral("nope"), returned, 10, file), 0u);
    EXPECT_EQ(returned, QString());
}

// Leading digits after an optional sign are read once blanks and quotes are stripped. Out-of-range
// numbers clamp to the int32 limits, text without digits gives 0, and only a missing key gives the
// default.
TEST_P(ProfileRead, Integers) {
    struct Case {
        const char* key;
        int32_t expected;
    };
    const Case cases[] = {
        {"Int1", 42},
        {"Int2", -7},
        {"Int3", 5},
        {"Int4", 0},
        {"Int5", 2147483647},
        {"Int6", 12},
        {"Int7", -2147483647 - 1},
        {"Missing", 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::getPrivateProfileInt(QStringLiteral("\xDCn\xEF"
                                                            "code"),
                                             QLatin1String(c.key), 99, file),
                  c.expected)
            << c.key;
    EXPECT_EQ(plat::getPrivateProfileInt(QStringLiteral("Main"), QStringLiteral("Alpha"), 99, file), 1);
    // A key present with an empty value yields 0, not the default.
    EXPECT_EQ(plat::getPrivateProfileInt(QStringLiteral("Main"), QStringLiteral("Empty"), 99, file), 0);
    EXPECT_EQ(plat::getPrivateProfileInt(QStringLiteral("Nope"), QStringLiteral("Alpha"), -3, file), -3);
}

INSTANTIATE_TEST_SUITE_P(LineEndings, ProfileRead, ::testing::Values("\n", "\r\n", "\r"), [](const auto& info) {
    // "\n" is LF. Otherwise the second character is "\n" for CRLF or the terminating NUL for a
    // lone CR.
    return std::string(info.param[0] == '\n' ? "LF" : info.param[1] == '\n' ? "CRLF" : "CR");
});

TEST(ProfileReadFile, MissingFileGivesDefaultsAndEmptyLists) {
    const QString file = testenv::freshDir() + QStringLiteral("/none.ini");
    QString returned;
    EXPECT_EQ(plat::getPrivateProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("dflt"), returned,
                                            255, file),
              4u);
    EXPECT_EQ(returned, QStringLiteral("dflt"));
    // With a null section the result is a section list, which is empty here, so the default is not
    // used and the count is 0.
    EXPECT_EQ(plat::getPrivateProfileString(QString(), QString(), QStringLiteral("dflt"), returned, 255, file), 0u);
    EXPECT_EQ(returned, QString());
    EXPECT_EQ(plat::getPrivateProfileInt(QStringLiteral("S"), QStringLiteral("K"), 7, file), 7);
    // A null path reads as a missing file and yields the default.
    EXPECT_EQ(plat::readProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d"), QString()),
              QStringLiteral("d"));
}

TEST(ProfileReadFile, BadLinesAreSkipped) {
    const QString file = testenv::freshDir() + QStringLiteral("/bad.ini");
    // The array holds a NUL inside a line, so the size is taken from sizeof rather than from the
    // first NUL. The last byte has no line end.
    static const char kBytes[] = "[Good]\na=1\nb=\xFF\xFE\nnul=x\0y\n[Bad\xE9]\nc=3\n[Good2]\nd=4\n\xC3";
    profiletest::writeBytes(file, QByteArray(kBytes, sizeof kBytes - 1));
    const QString d = QStringLiteral("d");
    EXPECT_EQ(plat::readProfileString(QStringLiteral("Good"), QStringLiteral("a"), d, file), QStringLiteral("1"));
    // A value with bytes that are not valid UTF-8 makes its line unreadable, so the default comes
    // back.
    EXPECT_EQ(plat::readProfileString(QStringLiteral("Good"), QStringLiteral("b"), d, file), d);
    EXPECT_EQ(plat::readProfileString(QStringLiteral("Good"), QStringLiteral("nul"), d, file), d);
    // The malformed header still ends Good, but it is not listed as a section, so c belongs to
    // neither.
    EXPECT_EQ(plat::readProfileString(QStringLiteral("Good"), QStringLiteral("c"), d, file), d); // not under Good
    EXPECT_EQ(plat::readProfileString(QStringLiteral("Good2"), QStringLiteral("d"), d, file), QStringLiteral("4"));
    EXPECT_EQ(plat::profileSectionNames(file).join(u','), QStringLiteral("Good,Good2"));
    EXPECT_EQ(plat::profileKeyNames(QStringLiteral("Good"), file).join(u','), QStringLiteral("a"));
}

// A name without a slash is placed in the windows folder under XDG_DATA_HOME. Absolute and
// relative paths with a slash come back unchanged, and a null name stays null.
TEST(ProfileReadFile, BareNamesLieInTheWindowsFolder) {
    const QString windows = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/zvek/windows");
    EXPECT_EQ(plat::profilePath(QStringLiteral("CLSRWINI.INI")), windows + QStringLiteral("/CLSRWINI.INI"));
    EXPECT_EQ(plat::profilePath(QStringLiteral("/abs/x.ini")), QStringLiteral("/abs/x.ini"));
    EXPECT_EQ(plat::profilePath(QStringLiteral("rel/x.ini")), QStringLiteral("rel/x.ini"));
    EXPECT_TRUE(plat::profilePath(QString()).isNull());
}

} // namespace
