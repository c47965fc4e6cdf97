/*
 * Tests the wildcard matcher and the file search built on it. A parameterised table feeds pattern
 * and name pairs to wildcardMatch one at a time. The search tests share a fixture that, before
 * each test, makes a fresh folder with six empty files and an empty subfolder. The tests then
 * drive findFiles, fileAttributes, anyFileMatches and removeMatchingFiles against that folder.
 * Expected name lists are written in sorted order, so those checks also fix the order in which
 * findFiles reports.
 */
#include <plat/files/files.h>
#include <plat/files/wildcard.h>

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
};

class WildcardMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardMatch, FollowsTheDosRules) {
    const MatchCase& c = GetParam();
    // Both strings are turned into std::string for the failure message, so a failing row prints
    // its own pattern and name.
    EXPECT_EQ(plat::wildcardMatch(QStringView(c.pattern), QStringView(c.name)), c.matches)
        << QString::fromUtf16(c.pattern).toStdString() << " vs " << QString::fromUtf16(c.name).toStdString();
}

// The commented rows mark the edges: "*.*" accepts names without a point, a trailing point accepts
// only names with no point, and "?" takes one character even when it is a surrogate pair of two
// UTF-16 units. For "abcbc" against "a*b*c", tying the final "c" to the first "c" at position 2
// would leave "bc" over, so the last "*" has to be retried with a longer run.
INSTANTIATE_TEST_SUITE_P(
    Table, WildcardMatch,
    ::testing::Values(MatchCase{u"*", u"anything.at.all", true}, MatchCase{u"*", u".profile", true},
                      MatchCase{u"*.*", u"README", true}, // no point, still matched
                      MatchCase{u"*.*", u"a.b.c", true}, MatchCase{u"*.txt", u"notes.txt", true},
                      MatchCase{u"*.txt", u"notes.TXT", false}, // names are case-sensitive here
                      MatchCase{u"*.txt", u"notes.txt.bak", false}, MatchCase{u"*.txt", u".txt", true},
                      MatchCase{u"?.txt", u"a.txt", true}, MatchCase{u"?.txt", u"ab.txt", false},
                      MatchCase{u"?.txt", u".txt", false},      // "?" takes exactly one character
                      MatchCase{u"a?c", u"a\U0001F600c", true}, // one character, even outside the BMP
                      MatchCase{u"readme.*", u"readme", true},  // the extension may be missing
                      MatchCase{u"readme.*", u"readme.md", true}, MatchCase{u"readme.*", u"readme2", false},
                      MatchCase{u"*.", u"README", true}, // a trailing point: names without a point
                      MatchCase{u"*.", u"a.txt", false}, MatchCase{u"a*b*c", u"aXXbYYc", true},
                      MatchCase{u"a*b*c", u"aXXbYY", false}, MatchCase{u"a*b*c", u"abcbc", true}, // needs back-tracking
                      MatchCase{u"**x", u"x", true}, MatchCase{u"exact", u"exact", true},
                      MatchCase{u"exact", u"Exact", false}, MatchCase{u"", u"", true}, MatchCase{u"", u"a", false}));

// The files cover the search edges: "b.TXT" for case, ".hidden" for a leading point, "x.tar.gz"
// for several points, "ab.txt" against "?.txt", and "sub" as a folder that patterns match too.
class WildcardSearch : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testenv::freshDir(QStringLiteral("find"));
        for (const char* name : {"a.txt", "b.TXT", "readme", ".hidden", "x.tar.gz", "ab.txt"}) {
            QFile f(dir + u'/' + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("sub")));
    }
    // Keeps only the names, in the order findFiles returns them; comparing QStringLists is
    // order-sensitive.
    QStringList names(const QString& pattern) {
        QStringList result;
        for (const plat::FoundFile& f : plat::findFiles(pattern)) result << f.name;
        return result;
    }
    QString dir;
};

TEST_F(WildcardSearch, FindsWhatTheLastPartMatches) {
    struct Case {
        const char* pattern;
        QStringList expected;
    };
    const Case cases[] = {
        {"*", {".hidden", "a.txt", "ab.txt", "b.TXT", "readme", "sub", "x.tar.gz"}},
        {"*.*", {".hidden", "a.txt", "ab.txt", "b.TXT", "readme", "sub", "x.tar.gz"}},
        {"*.txt", {"a.txt", "ab.txt"}},
        {"?.txt", {"a.txt"}},
        {"*.", {"readme", "sub"}},
        {"readme.*", {"readme"}},
        {"x.*", {"x.tar.gz"}},
        {"sub", {"sub"}}, // a literal name, folder or file
        {"a.txt", {"a.txt"}},
        {"A.txt", {}},
        {"missing*", {}},
        {"sub/", {}},     // nothing after the last "/"
        {"s*/a.txt", {}}, // wildcards in the folder part are literal
    };
    // Every pattern is made absolute under the fixture folder; "*." yields "readme" and the folder
    // "sub" because neither name has a point.
    for (const Case& c : cases) EXPECT_EQ(names(dir + u'/' + QLatin1String(c.pattern)), c.expected) << c.pattern;
}

TEST_F(WildcardSearch, ReportsAttributesOfWhatItFinds) {
    const auto found = plat::findFiles(dir + QStringLiteral("/*"));
    for (const plat::FoundFile& f : found) {
        EXPECT_EQ(f.attributes, plat::fileAttributes(dir + u'/' + f.name)) << f.name.toStdString();
    }
    EXPECT_TRUE(plat::findFiles(dir + QStringLiteral("/sub")).at(0).attributes & plat::kAttrDirectory);
}

TEST_F(WildcardSearch, AnyMatchIsCheapExistence) {
    EXPECT_TRUE(plat::anyFileMatches(dir + QStringLiteral("/*.gz")));
    EXPECT_TRUE(plat::anyFileMatches(dir)); // a folder named without "/"
    EXPECT_FALSE(plat::anyFileMatches(dir + u'/'));
    EXPECT_FALSE(plat::anyFileMatches(dir + QStringLiteral("/*.doc")));
    EXPECT_FALSE(plat::anyFileMatches(dir + QStringLiteral("/sub/*"))); // empty: "." and ".." do not count
    EXPECT_FALSE(plat::anyFileMatches(dir + QStringLiteral("/nothere/*")));
}

TEST_F(WildcardSearch, BareNamesSearchTheCurrentFolder) {
    // The current folder is process-wide, so it is put back for the tests that follow.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir));
    EXPECT_EQ(names(QStringLiteral("?.txt")), QStringList{QStringLiteral("a.txt")});
    QDir::setCurrent(before);
}

TEST_F(WildcardSearch, RemovesMatchingFilesButNotFoldersOrReadOnlyFiles) {
    // Seven entries exist; the folder and the now read-only "ab.txt" are kept, so five files go,
    // and a second pass finds nothing left to remove.
    ASSERT_TRUE(plat::setFileAttributes(dir + QStringLiteral("/ab.txt"), plat::kAttrReadOnly));
    EXPECT_EQ(plat::removeMatchingFiles(dir + QStringLiteral("/*")), 5);
    EXPECT_EQ(names(dir + QStringLiteral("/*")), (QStringList{QStringLiteral("ab.txt"), QStringLiteral("sub")}));
    EXPECT_EQ(plat::removeMatchingFiles(dir + QStringLiteral("/*")), 0);
}

} // namespace
