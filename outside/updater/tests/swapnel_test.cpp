// The stand-in updater against good, broken and missing parameter files.
#include "swapnel.h"

#include <updateinfo/parameter_file.h>

#include <plat/ui/fakes.h>

#include "no_display.h"
#include "test_env.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

namespace puf = updateinfo::puf;

// One line of eleven quoted fields ending in CR LF, with the address in field 1, the name in field
// 2 and the command in field 5.
const QByteArray Good =
    R"("","https://www.zvek.example/dl/setup.exe","setup.exe","","","runselfinstall","","","","","")"
    "\r\n";

// Each call writes into a fresh folder whose name contains a space and returns the file's path.
QString writeParameters(const QByteArray& bytes) {
    const QString path = testenv::freshDir(QStringLiteral("puf dir")) + QStringLiteral("/update_setup.puf");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(Swapnel, GoodFileTellsWhatWouldBeInstalled) {
    plat::ui::FakeMessageBoxes boxes;
    EXPECT_EQ(swapnel::run({writeParameters(Good)}), swapnel::Done);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Swapnel stand-in: the update setup.exe from "
                                                  "https://www.zvek.example/dl/setup.exe would now be downloaded "
                                                  "and installed. Nothing has been installed."));
    EXPECT_EQ(boxes.shown[0].style, plat::ui::mb::OkOnly | plat::ui::mb::Information);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Swapnel"));
}

TEST(Swapnel, ReadsWhatTheWriterWrites) {
    // The writer's own output must pass examine and decode back to the same fields, even with a
    // space and a query in the address and a "?" in the name.
    const puf::Fields fields = puf::selfInstallFields(QStringLiteral("http://127.0.0.1:8000/a b/setup.exe?x=1"),
                                                      QStringLiteral("setup.exe?x=1"));
    EXPECT_TRUE(swapnel::examine({writeParameters(puf::encodeLine(fields))}).good);
    EXPECT_EQ(puf::decodeLine(puf::encodeLine(fields)).fields, fields);
}

struct BadCase {
    const char* what;
    QByteArray bytes;
    const char* reason; // the end of the message
};

class SwapnelRefuses : public ::testing::TestWithParam<BadCase> {};

// Each bad case must give exit code 2 and exactly one box whose message ends in that case's
// reason.
TEST_P(SwapnelRefuses, ShowsTheReasonAndEndsWithTwo) {
    const BadCase& c = GetParam();
    SCOPED_TRACE(c.what);
    plat::ui::FakeMessageBoxes boxes;
    const QString path = writeParameters(c.bytes);
    EXPECT_EQ(swapnel::run({path}), swapnel::BadParameters);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Swapnel stand-in: the parameter file \"%1\" cannot be used. %2")
                                       .arg(path, QString::fromUtf8(c.reason)));
    EXPECT_EQ(boxes.shown[0].style, plat::ui::mb::OkOnly | plat::ui::mb::Exclamation);
}

// Builds a line in the good shape from a given address, name and command.
QByteArray line(const char* address, const char* name, const char* command = "runselfinstall") {
    return QByteArray(R"("",")") + address + R"(",")" + name + R"(","","",")" + command + R"(","","","","","")" +
           "\r\n";
}

const char* const NotOneLine = "The file is not one line ending in CR LF.";
const char* const NotElevenFields = "The line does not hold 11 fields in double quotes separated by commas.";
const char* const NotAnAddress = "Field 1 is not an http or https address.";
const char* const NotAName = "Field 2 is not a plain file name.";

// chopped(2) removes the CR LF. chopped(5) also removes the last `,""`, leaving ten fields, and
// the extra `,""` makes twelve. A blank after a comma or an unquoted field breaks the quoting
// rule. The last case is one byte over MaxFileSize.
INSTANTIATE_TEST_SUITE_P(
    Table, SwapnelRefuses,
    ::testing::Values(
        BadCase{"empty file", "", NotOneLine}, BadCase{"LF alone", Good.chopped(2) + "\n", NotOneLine},
        BadCase{"no line end", Good.chopped(2), NotOneLine}, BadCase{"two lines", Good + Good, NotOneLine},
        BadCase{"ten fields", Good.chopped(5) + "\r\n", NotElevenFields},
        BadCase{"twelve fields", Good.chopped(2) + ",\"\"\r\n", NotElevenFields},
        BadCase{"blank after a comma",
                line("https://h/s.exe", "s.exe").replace(R"(,"runselfinstall")", R"(, "runselfinstall")"),
                NotElevenFields},
        BadCase{"unquoted field", line("https://h/s.exe", "s.exe").replace(R"("s.exe")", "s.exe"), NotElevenFields},
        BadCase{"other command", line("https://h/s.exe", "s.exe", "runit"), "Field 5 is not \"runselfinstall\"."},
        BadCase{"local file", line("file:///etc/passwd", "passwd"), NotAnAddress},
        BadCase{"relative address", line("www.zvek.example/s.exe", "s.exe"), NotAnAddress},
        BadCase{"no host", line("https://", "s.exe"), NotAnAddress},
        BadCase{"address beyond ASCII", line("https://h/\xe9.exe", "s.exe"), NotAnAddress},
        BadCase{"empty name", line("https://h/", ""), NotAName},
        BadCase{"name with a folder", line("https://h/s.exe", "../s.exe"), NotAName},
        BadCase{"dot dot", line("https://h/s.exe", ".."), NotAName},
        BadCase{"control character", line("https://h/s.exe", "s\x01.exe"), NotAName},
        BadCase{"too large", QByteArray(puf::MaxFileSize + 1, 'x'), "It is too large."}));

TEST(Swapnel, MissingFileOrArgumentsAreRefused) {
    plat::ui::FakeMessageBoxes boxes;
    const QString missing = testenv::freshDir() + QStringLiteral("/none.puf");
    // The four runs are a missing file, a folder, no arguments and two arguments; each gives its
    // own box.
    EXPECT_EQ(swapnel::run({missing}), swapnel::BadParameters);
    EXPECT_EQ(swapnel::run({testenv::freshDir()}), swapnel::BadParameters); // a folder
    EXPECT_EQ(swapnel::run({}), swapnel::BadParameters);
    EXPECT_EQ(swapnel::run({writeParameters(Good), writeParameters(Good)}), swapnel::BadParameters);
    ASSERT_EQ(boxes.shown.size(), 4u);
    EXPECT_EQ(
        boxes.shown[0].text,
        QStringLiteral("Swapnel stand-in: the parameter file \"%1\" cannot be used. It cannot be read.").arg(missing));
    // The third box, from the run with no arguments, asks for one parameter file.
    EXPECT_EQ(boxes.shown[2].text, QStringLiteral("Swapnel stand-in: start me with the path of one parameter file."));
}

// It exists to tell the user something: without a display it says why and ends.
TEST(Swapnel, WithoutADisplayItSaysWhyAndEnds) {
    // Runs the built program with a good file and expects it to end when no display is available.
    testdisplay::expectEndsWithoutADisplay(qEnvironmentVariable("ORMLET_BUILD_DIR") + QStringLiteral("/bin/Swapnel"),
                                           {writeParameters(Good)});
}

} // namespace
