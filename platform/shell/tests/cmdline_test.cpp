/*
 * Checks splitWindowsArguments against a table of command lines and the elements each must give,
 * one parameterised test per row.
 */
#include <plat/shell/cmdline.h>

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* text;
    QStringList elements;
};

class SplitWindowsArguments : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitWindowsArguments, FollowsTheCommandLineRules) {
    const SplitCase& c = GetParam();
    // The input is decoded as UTF-8, and the raw text goes into the failure message so a failing
    // row can be told apart.
    EXPECT_EQ(plat::splitWindowsArguments(QString::fromUtf8(c.text)), c.elements) << c.text;
}

// The rows cover blank-only input, empty and unclosed quotes, doubled quotes and backslash runs;
// in "C:\Dir\\" next the even run before the quote leaves one backslash and lets the quote close
// the group, while with a single backslash the quote is literal and the group runs on to the end.
INSTANTIATE_TEST_SUITE_P(Cases, SplitWindowsArguments,
                         ::testing::Values(SplitCase{"", {}}, SplitCase{"   \t ", {}}, SplitCase{"a b", {"a", "b"}},
                                           SplitCase{"  a \t  b  ", {"a", "b"}}, SplitCase{R"("a b")", {"a b"}},
                                           SplitCase{R"("a b" c)", {"a b", "c"}}, SplitCase{R"("")", {""}},
                                           SplitCase{R"(a "" b)", {"a", "", "b"}}, SplitCase{R"(a"b c"d)", {"ab cd"}},
                                           SplitCase{R"("unclosed b)", {"unclosed b"}},
                                           SplitCase{R"(C:\Program Files\x)", {R"(C:\Program)", R"(Files\x)"}},
                                           SplitCase{R"(a\\b)", {R"(a\\b)"}}, SplitCase{R"(a\"b)", {R"(a"b)"}},
                                           SplitCase{R"(a\\"b c")", {R"(a\b c)"}}, SplitCase{R"(a\\\"b)", {R"(a\"b)"}},
                                           SplitCase{R"("a""b")", {R"(a"b)"}},
                                           SplitCase{R"("C:\Dir\" next)", {R"(C:\Dir" next)"}},
                                           SplitCase{R"("C:\Dir\\" next)", {R"(C:\Dir\)", "next"}},
                                           SplitCase{"/tmp/with space/file.puf", {"/tmp/with", "space/file.puf"}},
                                           SplitCase{R"("/tmp/with space/file.puf")", {"/tmp/with space/file.puf"}}));

} // namespace
