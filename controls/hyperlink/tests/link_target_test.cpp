/*
 * Checks the mail-text coder and the link target builder against fixed tables. EncodeMailText is
 * tried in both directions through parameterised cases and a round-trip loop. linkTarget and
 * fillOutTarget build a target from a protocol prefix, an address, a subject and a body, and
 * openTarget hands the result to the desktop, where a FakeOpener records what arrives. A suite
 * fixture creates a folder holding a document and an owner-executable file, and file cases reach
 * them through a "{dir}" placeholder. The last tests pin the prefix and scheme tables and the
 * texts for shell results.
 */
#include "link_target.h"
#include "modMail.h"

#include <Hoverel/HyperLink.h>

#include <plat/base/text.h>
#include <plat/shell/fakes.h>
#include <plat/shell/shell.h>

#include "test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Hoverel;
using modMail::EncodeMailText;
using modMail::mailcode::Decode;
using modMail::mailcode::Encode;

namespace {

// Encoder -----------------------------------------------------------------------------------------

struct CodeCase {
    // Becomes the test's name through the name generator passed to INSTANTIATE_TEST_SUITE_P, so
    // each value must be unique and a valid gtest name.
    const char* what;
    QString text;
    // Encode, Decode or any other value; the "other_mode" (3) and "mode_zero" (0) rows expect the
    // text back unchanged.
    uint8_t mode;
    QString expected;
};

class MailText : public ::testing::TestWithParam<CodeCase> {};

// Encoding turns space , . ! : ; ? & # CR LF tab and control characters into upper-case %XX codes,
// and C1 characters into two codes for their UTF-8 bytes (U+0085 becomes %C2%85). Percent, slash,
// accented letters and the no-break space pass. Decoding accepts only upper-case codes, so "%2c"
// stays as typed.
TEST_P(MailText, ReplacesTheTableInOrder) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(EncodeMailText(c.text, c.mode), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MailText,
    ::testing::Values(
        CodeCase{"sentence", "Hello, World.", Encode, "Hello%2C%20World%2E"},
        CodeCase{"punctuation", "a!b:c;d?e", Encode, "a%21b%3Ac%3Bd%3Fe"},
        CodeCase{"ampersand_and_hash", "Tom & Jerry #1", Encode, "Tom%20%26%20Jerry%20%231"},
        CodeCase{"line_breaks", "one\r\ntwo\nthree", Encode, "one%0D%0Atwo%0Athree"},
        CodeCase{"percent_and_others_pass", "100% ok/\u00e9", Encode, "100%%20ok/\u00e9"},
        CodeCase{"tab", "one\ttwo", Encode, "one%09two"},
        CodeCase{"every_control_character", QString(QChar(0)) + QStringLiteral("\x01\x1b\x7f\u0085\u009f"), Encode,
                 "%00%01%1B%7F%C2%85%C2%9F"},
        CodeCase{"no_break_space_passes", "a\u00a0b", Encode, "a\u00a0b"}, CodeCase{"empty", "", Encode, ""},
        CodeCase{"decode_all", "a%20b%2Cc%3Fd%2Ee%21f%3Ag%3Bh%26i%23j%0D%0A", Decode, "a b,c?d.e!f:g;h&i#j\r\n"},
        CodeCase{"decode_lower_case_kept", "a%2cb%20c%3f", Decode, "a%2cb c%3f"},
        CodeCase{"decode_control_characters", "%09%01%1B%7F%C2%85%00", Decode,
                 QStringLiteral("\t\x01\x1b\x7f\u0085") + QChar(0)},
        CodeCase{"decode_lower_case_control_codes_kept", "%c2%85%0a%1b", Decode, "%c2%85%0a%1b"},
        CodeCase{"decode_typed_code", "1%2C5", Decode, "1,5"}, CodeCase{"other_mode", "a b", 3, "a b"},
        CodeCase{"mode_zero", "a b", 0, "a b"}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.what); });

// Percent is never encoded, so encoding already encoded text changes nothing. Worked example:
// "a,b.c" becomes "a%2Cb%2Ec", and a second pass leaves it as it is because %, digits and letters
// all pass.
TEST(MailTextRoundTrip, EncodingTwiceEqualsOnceAndDecodingRestores) {
    for (const QString& text :
         {QStringLiteral("Is it? Yes: now; go!"), QStringLiteral("Tom & Jerry\r\nP.S. #2"), QStringLiteral("a,b.c"),
          QStringLiteral("   "), QStringLiteral("tab\there\x01\u0085") + QChar(0)}) {
        const QString once = EncodeMailText(text, Encode);
        EXPECT_EQ(EncodeMailText(once, Encode), once) << text.toStdString();
        // Decoding the once-encoded text must give back the exact input, including the NUL and the
        // C1 character in the last sample.
        EXPECT_EQ(EncodeMailText(once, Decode), text) << text.toStdString();
        // After one pass, none of the reserved characters or line breaks may remain.
        for (const QChar c : QStringLiteral(" ,?.!:;&#\r\n")) EXPECT_FALSE(once.contains(c)) << once.toStdString();
        // Control characters must all have become %XX codes, so none are left.
        EXPECT_FALSE(plat::hasControlCharacter(once)) << once.toStdString();
    }
}

// Targets -----------------------------------------------------------------------------------------

enum class Path { Plain, FillOut };

// One row of the target table: the inputs, which builder runs, the target it must build, and what
// opening that target must do.
struct TargetCase {
    const char* what;
    // An LP_ constant, or a value outside the table (13) that gives an empty prefix.
    int32_t protocol;
    QString address; // "{dir}" stands for the fixture's folder
    QString subject, body;
    // Plain runs linkTarget; FillOut runs fillOutTarget.
    Path path;
    QString target;   // what is built
    int32_t code;     // what opening it answers
    QString launched; // what the desktop is given; null for nothing
};

class LinkTargets : public ::testing::TestWithParam<TargetCase> {
protected:
    // Runs once before any test in the suite. Each file gets one byte so that it exists. "tool" is
    // then made readable and executable by its owner, which is what the program rows expect to be
    // refused, even through LP_FILE.
    static void SetUpTestSuite() {
        dir = testenv::freshDir(QStringLiteral("links"));
        for (const char* name : {"letter.txt", "tool"}) {
            QFile f(dir + u'/' + QLatin1String(name));
            // An ASSERT in a void function returns from it, so the remaining files would not be
            // written.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        QFile::setPermissions(dir + QStringLiteral("/tool"), QFile::ReadOwner | QFile::ExeOwner);
    }
    // Puts the fixture's folder into addresses, expected targets and launch records, so the rows
    // do not depend on where the folder is made.
    static QString at(QString text) { return text.replace(QStringLiteral("{dir}"), dir); }
    static QString dir;
};
// Filled by SetUpTestSuite before the first row runs.
QString LinkTargets::dir;

// Builds the target, compares it, then opens it. It checks both the result code and the list of
// what the opener recorded, which must be empty for refused targets.
TEST_P(LinkTargets, BuildsAndOpensOnlySafeTargets) {
    const TargetCase& c = GetParam();
    // Empty for LP_NONE and for values outside the table.
    const QString prefix = link::protocolPrefix(c.protocol);
    const QString address = at(c.address);
    const QString target = c.path == Path::Plain ? link::linkTarget(prefix, address, c.subject, c.body)
                                                 : link::fillOutTarget(prefix, address, c.subject, c.body);
    EXPECT_EQ(target, at(c.target));
    plat::FakeOpener opener;
    EXPECT_EQ(link::openTarget(target, c.protocol), c.code);
    EXPECT_EQ(opener.launched, c.launched.isNull() ? QStringList() : QStringList{at(c.launched)});
}

using plat::shellcode::AccessDenied;
using plat::shellcode::Opened;

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkTargets,
    ::testing::Values(
        TargetCase{"plain_no_mail_part", LP_NONE, "https://example.com/a", "Hi", "There", Path::Plain,
                   "https://example.com/a", Opened, "https://example.com/a"},
        TargetCase{"http_prefix", LP_HTTP, "example.com", "", "", Path::Plain, "http://example.com", Opened,
                   "http://example.com"},
        TargetCase{"mailto_twice", LP_MAILTO, "mailto:a@b.org", "", "", Path::Plain,
                   "mailto:mailto:a@b.org?subject=&body=", Opened, "mailto:mailto:a@b.org?subject=&body="},
        TargetCase{"capital_mailto_is_plain", LP_NONE, "MAILTO:a@b.org", "Hi", "", Path::Plain, "MAILTO:a@b.org",
                   Opened, "MAILTO:a@b.org"},
        TargetCase{"mail_address_without_prefix", LP_NONE, "mailto:a@b.org", "Word, word.", "", Path::Plain,
                   "mailto:a@b.org?subject=Word%2C%20word%2E&body=", Opened,
                   "mailto:a@b.org?subject=Word%2C%20word%2E&body="},
        TargetCase{"body_kept_whole", LP_MAILTO, "a@b.org", "Q?", "Tom & Jerry\r\n#2", Path::Plain,
                   "mailto:a@b.org?subject=Q%3F&body=Tom%20%26%20Jerry%0D%0A%232", Opened,
                   "mailto:a@b.org?subject=Q%3F&body=Tom%20%26%20Jerry%0D%0A%232"},
        TargetCase{"full_unicode", LP_MAILTO, "j\u00fcrg@b.org", "Gr\u00fc\u00dfe \u263a", "", Path::Plain,
                   "mailto:j\u00fcrg@b.org?subject=Gr\u00fc\u00dfe%20\u263a&body=", Opened,
                   "mailto:j\u00fcrg@b.org?subject=Gr\u00fc\u00dfe%20\u263a&body="},
        TargetCase{"fill_out_none", LP_NONE, "a@b.org", "S", "B", Path::FillOut, "mailto:a@b.org?subject=S&body=B",
                   Opened, "mailto:a@b.org?subject=S&body=B"},
        TargetCase{"fill_out_http", LP_HTTP, "a@b.org", "", "", Path::FillOut,
                   "http://mailto:a@b.org?subject=&body=", Opened, "http://mailto:a@b.org?subject=&body="},
        TargetCase{"fill_out_encoded_once", LP_MAILTO, "a@b.org", "A%20b", "", Path::FillOut,
                   "mailto:a@b.org?subject=A%20b&body=", Opened, "mailto:a@b.org?subject=A%20b&body="},
        TargetCase{"typed_protocol_refused", LP_NONE, "telnet://h", "", "", Path::Plain, "telnet://h", AccessDenied,
                   QString()},
        TargetCase{"script_refused", LP_NONE, "javascript:alert(1)", "", "", Path::Plain, "javascript:alert(1)",
                   AccessDenied, QString()},
        TargetCase{"chosen_protocol_opened", LP_TELNET, "h", "", "", Path::Plain, "telnet://h", Opened, "telnet://h"},
        TargetCase{"chosen_ftp", LP_FTP, "h/f.zip", "", "", Path::Plain, "ftp://h/f.zip", Opened, "ftp://h/f.zip"},
        TargetCase{"chosen_scheme_only", LP_FTP, "telnet://h", "", "", Path::Plain, "ftp://telnet://h", Opened,
                   "ftp://telnet://h"},
        TargetCase{"program_refused", LP_NONE, "{dir}/tool", "", "", Path::Plain, "{dir}/tool", AccessDenied,
                   QString()},
        TargetCase{"document_needs_the_file_protocol", LP_NONE, "{dir}/letter.txt", "", "", Path::Plain,
                   "{dir}/letter.txt", AccessDenied, QString()},
        TargetCase{"file_document", LP_FILE, "{dir}/letter.txt", "", "", Path::Plain, "file:///{dir}/letter.txt",
                   Opened, "{dir}/letter.txt"},
        TargetCase{"file_program_refused", LP_FILE, "{dir}/tool", "", "", Path::Plain, "file:///{dir}/tool",
                   AccessDenied, QString()},
        TargetCase{"unknown_protocol_no_prefix", 13, "https://x.org", "", "", Path::Plain, "https://x.org", Opened,
                   "https://x.org"},
        // An address that has a query already: the subject joins it.
        TargetCase{"mail_address_with_query", LP_MAILTO, "a@b.org?cc=c@d.org", "S", "B", Path::Plain,
                   "mailto:a@b.org?cc=c@d.org&subject=S&body=B", Opened, "mailto:a@b.org?cc=c@d.org&subject=S&body=B"},
        TargetCase{"mail_link_with_query", LP_NONE, "mailto:a@b.org?cc=c@d.org", "", "", Path::Plain,
                   "mailto:a@b.org?cc=c@d.org&subject=&body=", Opened, "mailto:a@b.org?cc=c@d.org&subject=&body="},
        TargetCase{"fill_out_with_query", LP_NONE, "a@b.org?cc=c@d.org", "S", "", Path::FillOut,
                   "mailto:a@b.org?cc=c@d.org&subject=S&body=", Opened, "mailto:a@b.org?cc=c@d.org&subject=S&body="},
        TargetCase{"plain_link_query_kept", LP_NONE, "https://x.org/?a=1", "S", "", Path::Plain, "https://x.org/?a=1",
                   Opened, "https://x.org/?a=1"},
        // Whoever set it, an address with a control character is refused.
        TargetCase{"mail_address_line_break", LP_MAILTO, "a@b.org\r\nBcc: c@d.org", "", "", Path::Plain,
                   "mailto:a@b.org\r\nBcc: c@d.org?subject=&body=", AccessDenied, QString()},
        TargetCase{"web_address_nul", LP_HTTP, QStringLiteral("x.org/") + QChar(0), "", "", Path::Plain,
                   QStringLiteral("http://x.org/") + QChar(0), AccessDenied, QString()},
        // A control character in a mail text is encoded, so the opener takes the mail.
        TargetCase{"tab_and_control_in_mail_texts", LP_MAILTO, "a@b.org", "one\ttwo", "x\x01y", Path::Plain,
                   "mailto:a@b.org?subject=one%09two&body=x%01y", Opened,
                   "mailto:a@b.org?subject=one%09two&body=x%01y"},
        TargetCase{"body_line_breaks_encoded", LP_MAILTO, "a@b.org", "", "1\r\n2", Path::Plain,
                   "mailto:a@b.org?subject=&body=1%0D%0A2", Opened, "mailto:a@b.org?subject=&body=1%0D%0A2"}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.what); });

// The list is indexed by the protocol value itself. It therefore assumes LP_FILE is 0 and that the
// 13 constants run consecutively up to LP_WAIS.
TEST(LinkPrefixes, EveryProtocolAndItsChosenScheme) {
    const QStringList prefixes{"file:///", "ftp://",  "gopher://",   "http://", "https://",  "mailto:", "mid://",
                               "news://",  "nntp://", "prospero://", "res://",  "telnet://", "wais://"};
    for (int32_t p = LP_FILE; p <= LP_WAIS; ++p) {
        EXPECT_EQ(link::protocolPrefix(p), prefixes[p]);
        EXPECT_EQ(link::chosenSchemes(p), QStringList{prefixes[p].section(u':', 0, 0)});
    }
    // LP_NONE, negative values and anything past LP_WAIS give neither a prefix nor a scheme.
    for (int32_t p : {int32_t(LP_NONE), -2, 13, 1000}) {
        EXPECT_TRUE(link::protocolPrefix(p).isEmpty()) << p;
        EXPECT_TRUE(link::chosenSchemes(p).isEmpty()) << p;
    }
}

// Only the listed results have their own text. Every other value tried here, including 0, 1, 4, 25
// and negatives, gives "Unknown error".
TEST(ShellErrors, TextsBySignedResult) {
    const std::pair<int32_t, const char*> cases[] = {
        {2, "File not found"},
        {3, "Path not found"},
        {5, "Access denied"},
        {8, "Out of memory"},
        {11, "Invalid EXE file or error in EXE image"},
        {26, "A sharing violation occurred"},
        {27, "Incomplete or invalid file association"},
        {28, "DDE Time out"},
        {29, "DDE transaction failed"},
        {30, "DDE busy"},
        {31, "No association for file extension"},
        {32, "DLL not found"},
        {0, "Unknown error"},
        {1, "Unknown error"},
        {4, "Unknown error"},
        {25, "Unknown error"},
        {-5, "Unknown error"},
    };
    for (const auto& [result, text] : cases) EXPECT_EQ(link::shellErrorText(result), text) << result;
    // The success boundary: 32 and negative values fail, and 33 succeeds.
    EXPECT_FALSE(link::shellSucceeded(32));
    EXPECT_FALSE(link::shellSucceeded(-42));
    EXPECT_TRUE(link::shellSucceeded(33));
}

} // namespace
