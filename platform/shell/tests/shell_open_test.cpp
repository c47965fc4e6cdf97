/*
 * Drives shellOpen over a fixture folder of documents, a program, launchers, links and a
 * subfolder, and checks both the returned code and what reached the opener. A FakeOpener alive in
 * a test takes the opener's place and records each target handed to it, with its start and exit
 * result set by the test. Parameterised tables cover the default schemes, local paths and
 * caller-chosen schemes. Further tests run the desktop opener against an OpenerProgram script to
 * map its ending to a code, check that an opener still running is later collected, that fakes
 * nest, and how isAddress tells addresses from paths.
 */
#include <plat/shell/fakes.h>
#include <plat/shell/shell.h>

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Desktop entry text; isLauncher recognises it by content, so it makes a launcher under any file
// name.
constexpr char kLauncherText[] = "[Desktop Entry]\nType=Application\nName=Tool\nExec=/bin/false\n";

// Writes text to path, optionally adds the owner execute bit, and returns the path for chaining.
QString makeFile(const QString& path, bool executable = false, const char* text = "x") {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner);
    return path;
}

// What the opener must have received: nothing, exactly the target string, or one absolute path
// that resolves to the same file.
enum class Launch { No, AsGiven, AsAbsolute };

struct OpenCase {
    const char* name;
    QString target; // "@" stands for the fixture's folder
    int32_t code;
    Launch launch;
};

// A folder with a document, a program, launchers, links and a subfolder.
class ShellFiles : public ::testing::Test {
protected:
    // Runs once for all tests of the suite, so every case shares the same files and must leave
    // them unchanged.
    static void SetUpTestSuite() {
        dir = testenv::freshDir(QStringLiteral("shellopen"));
        makeFile(dir + QStringLiteral("/letter.txt"));
        // A real file name with a line break; it exists, so only the control-character check can
        // refuse it.
        makeFile(dir + QStringLiteral("/two\nlines.txt"));
        makeFile(dir + QStringLiteral("/tool"), true);
        makeFile(dir + QStringLiteral("/app.desktop"), false, kLauncherText);
        // A launcher is one by its content, whatever its name or the name of a link to it.
        makeFile(dir + QStringLiteral("/readme"), false, kLauncherText);
        // Named like a document but linked to a launcher; openLocal checks the canonical target
        // and refuses it.
        QFile::link(dir + QStringLiteral("/app.desktop"), dir + QStringLiteral("/innocent.txt"));
        QFile::link(dir + QStringLiteral("/letter.txt"), dir + QStringLiteral("/link.txt"));
        QDir(dir).mkdir(QStringLiteral("folder"));
    }
    static QString dir;
};
QString ShellFiles::dir;

// Combines the shared fixture folder with a row of the ShellOpen table.
class ShellOpen : public ShellFiles, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ShellOpen, OpensOnlyTheSafeForms) {
    const OpenCase& c = GetParam();
    QString target = c.target;
    // Every '@' becomes the fixture folder, so "@/letter.txt" turns into an absolute path.
    target.replace(u'@', dir);
    const QString cwd = QDir::currentPath();
    // openLocal resolves relative targets against the current directory, so it is switched to the
    // fixture for the call and restored afterwards.
    QDir::setCurrent(dir);
    // Declared before the call so the fake records whatever shellOpen hands on while it is alive.
    plat::FakeOpener fake;
    EXPECT_EQ(plat::shellOpen(target), c.code);
    QDir::setCurrent(cwd);
    switch (c.launch) {
    // On failure the message lists every target the fake received, joined by '|'.
    case Launch::No: EXPECT_TRUE(fake.launched.isEmpty()) << fake.launched.join(u'|').toStdString(); break;
    case Launch::AsGiven: EXPECT_EQ(fake.launched, QStringList{target}); break;
    case Launch::AsAbsolute:
        ASSERT_EQ(fake.launched.size(), 1);
        EXPECT_TRUE(fake.launched[0].startsWith(u'/'));
        // "@/link.txt" hands on the canonical path of letter.txt, and canonicalPath of the link
        // gives the same path, so the comparison holds.
        EXPECT_EQ(QDir(fake.launched[0]).canonicalPath(), QDir(QDir(dir).absoluteFilePath(target)).canonicalPath());
        break;
    }
}

using plat::shellcode::AccessDenied;
using plat::shellcode::FileNotFound;
using plat::shellcode::Opened;
using plat::shellcode::PathNotFound;

// An encoded %0D%0A in a mail address stays encoded and opens, while a raw CR, LF, tab, NUL, DEL
// or C1 character is refused before the opener; letter case of a scheme is ignored, and a name
// starting with a dash is looked up as a file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellOpen,
    ::testing::Values(
        OpenCase{"http", "http://example.com/page?a=1", Opened, Launch::AsGiven},
        OpenCase{"https_upper", "HTTPS://example.com/", Opened, Launch::AsGiven},
        OpenCase{"mailto", "mailto:someone@example.com?subject=Hi", Opened, Launch::AsGiven},
        OpenCase{"http_no_host", "http://", FileNotFound, Launch::No},
        OpenCase{"ftp", "ftp://example.com/file", AccessDenied, Launch::No},
        OpenCase{"file_url", "file:///etc/passwd", AccessDenied, Launch::No},
        OpenCase{"script_url", "javascript:alert(1)", AccessDenied, Launch::No},
        OpenCase{"document", "@/letter.txt", Opened, Launch::AsGiven},
        OpenCase{"relative_document", "letter.txt", Opened, Launch::AsAbsolute},
        OpenCase{"dash_document", "-letter", FileNotFound, Launch::No},
        OpenCase{"folder", "@/folder", Opened, Launch::AsGiven},
        OpenCase{"program", "@/tool", AccessDenied, Launch::No},
        OpenCase{"launcher", "@/app.desktop", AccessDenied, Launch::No},
        OpenCase{"launcher_without_suffix", "@/readme", AccessDenied, Launch::No},
        OpenCase{"link_to_launcher", "@/innocent.txt", AccessDenied, Launch::No},
        OpenCase{"link_to_document", "@/link.txt", Opened, Launch::AsAbsolute},
        OpenCase{"missing_file", "@/nothing.txt", FileNotFound, Launch::No},
        OpenCase{"missing_folder", "@/nowhere/nothing.txt", PathNotFound, Launch::No},
        OpenCase{"empty", "", FileNotFound, Launch::No},
        // Nothing with a control character reaches the opener, whatever its form.
        OpenCase{"mail_line_break", "mailto:a@example.com\r\nBcc: b@example.com", AccessDenied, Launch::No},
        OpenCase{"mail_encoded_line_break", "mailto:a@example.com?body=one%0D%0Atwo", Opened, Launch::AsGiven},
        OpenCase{"web_line_feed", "https://example.com/\nhttps://evil.example/", AccessDenied, Launch::No},
        OpenCase{"web_nul", QStringLiteral("https://example.com/a") + QChar(0) + QStringLiteral("b"), AccessDenied,
                 Launch::No},
        OpenCase{"web_tab", "https://example.com/\tx", AccessDenied, Launch::No},
        OpenCase{"web_delete", "https://example.com/\x7f", AccessDenied, Launch::No},
        OpenCase{"web_c1", "https://example.com/\u0085", AccessDenied, Launch::No},
        OpenCase{"web_unicode", "https://example.com/gr\u00fc\u00dfe", Opened, Launch::AsGiven},
        OpenCase{"document_line_break", "@/two\nlines.txt", AccessDenied, Launch::No}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// A scheme the caller chose opens besides http, https and mailto; a chosen "file" opens
// documents by the local rules and still never a program.
struct ChosenCase {
    const char* name;
    QString target; // "@" stands for the fixture's folder
    QStringList schemes;
    int32_t code;
    Launch launch;
};

class ShellOpenChosen : public ShellFiles, public ::testing::WithParamInterface<ChosenCase> {};

// Runs without changing the current directory, as every target in this table is absolute or an
// address.
TEST_P(ShellOpenChosen, OpensTheChosenSchemeOnly) {
    const ChosenCase& c = GetParam();
    QString target = c.target;
    target.replace(u'@', dir);
    plat::FakeOpener fake;
    EXPECT_EQ(plat::shellOpen(target, c.schemes), c.code);
    switch (c.launch) {
    case Launch::No: EXPECT_TRUE(fake.launched.isEmpty()) << fake.launched.join(u'|').toStdString(); break;
    case Launch::AsGiven: EXPECT_EQ(fake.launched, QStringList{target}); break;
    // Only the file_document row uses AsAbsolute, so the expected path is fixed to letter.txt.
    case Launch::AsAbsolute: EXPECT_EQ(fake.launched, QStringList{dir + QStringLiteral("/letter.txt")}); break;
    }
}

// The chosen list adds schemes but never drops http; file_encoded_line_break is refused because
// toLocalFile decodes %0A into a real line break, which handOn then refuses.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellOpenChosen,
    ::testing::Values(ChosenCase{"telnet", "telnet://host", {"telnet"}, Opened, Launch::AsGiven},
                      ChosenCase{"scheme_case", "Telnet://host", {"telnet"}, Opened, Launch::AsGiven},
                      ChosenCase{"other_scheme", "ftp://host/f", {"telnet"}, AccessDenied, Launch::No},
                      ChosenCase{"http_still", "http://example.com/", {"telnet"}, Opened, Launch::AsGiven},
                      ChosenCase{"file_document", "file:///@/letter.txt", {"file"}, Opened, Launch::AsAbsolute},
                      ChosenCase{"file_program", "file:///@/tool", {"file"}, AccessDenied, Launch::No},
                      ChosenCase{"file_launcher", "file:///@/innocent.txt", {"file"}, AccessDenied, Launch::No},
                      ChosenCase{"file_missing", "file:///@/nothing.txt", {"file"}, FileNotFound, Launch::No},
                      ChosenCase{"file_remote", "file://host/letter.txt", {"file"}, AccessDenied, Launch::No},
                      ChosenCase{"file_not_chosen", "file:///@/letter.txt", {"telnet"}, AccessDenied, Launch::No},
                      ChosenCase{
                          "file_encoded_line_break", "file:///@/two%0Alines.txt", {"file"}, AccessDenied, Launch::No}),
    [](const ::testing::TestParamInfo<ChosenCase>& info) { return std::string(info.param.name); });

TEST(ShellOpenFailure, ReportsNoAssociationWhenTheDesktopCannotOpen) {
    plat::FakeOpener fake;
    // The fake reports that nothing could start, which handOn maps to NoAssociation.
    fake.succeed = false;
    EXPECT_EQ(plat::shellOpen(QStringLiteral("https://example.com")), plat::shellcode::NoAssociation);
}

// The desktop opener hands the target to xdg-open as its one argument, never through a shell.
TEST(DesktopOpener, RunsXdgOpenWithTheTargetAlone) {
    // No fake is alive here, so shellOpen goes to the desktop opener and runs the program the test
    // sets up.
    const plat::OpenerProgram program(testenv::freshDir(QStringLiteral("xdg")), "exit 0");
    const QString target = QStringLiteral("https://example.com/a b;$(touch x)");
    ASSERT_EQ(plat::shellOpen(target), plat::shellcode::Opened);
    EXPECT_EQ(program.recorded(), QStringLiteral("1\n") + target + u'\n');
}

// The opener's own exit tells whether the target was handed on: xdg-open ends 3 when nothing on
// the desktop can open it, and the link must hear of that.
TEST(DesktopOpener, ReportsHowTheOpenerEnded) {
    // Each case pairs the ending of the opener script with the code shellOpen must give.
    struct Case {
        const char* what;
        QByteArray ending;
        int32_t code;
    } cases[] = {
        {"handed on", "exit 0", plat::shellcode::Opened},
        {"no method available", "exit 3", plat::shellcode::NoAssociation},
        {"file missing", "exit 2", plat::shellcode::FileNotFound},
        {"action failed", "exit 4", plat::shellcode::NoAssociation},
        {"killed", "kill -9 $$", plat::shellcode::NoAssociation},
    };
    // A fresh folder and program per case keeps one case's record from leaking into the next.
    for (const Case& c : cases) {
        const plat::OpenerProgram program(testenv::freshDir(QStringLiteral("xdg")), c.ending);
        EXPECT_EQ(plat::shellOpen(QStringLiteral("https://example.com/")), c.code) << c.what;
        // kill -9 makes runProgram report 128 plus the signal, 137, which handOn maps to
        // NoAssociation like any other unknown exit.
        EXPECT_EQ(program.recorded(), QStringLiteral("1\nhttps://example.com/\n")) << c.what;
    }
}

TEST(DesktopOpener, NoOpenerProgramIsNoAssociation) {
    const QByteArray path = qgetenv("PATH");
    // With PATH set to an empty folder xdg-open cannot be found, so the spawn fails and the result
    // is NoAssociation.
    qputenv("PATH", testenv::freshDir(QStringLiteral("empty")).toLocal8Bit());
    const int32_t code = plat::shellOpen(QStringLiteral("https://example.com/"));
    // PATH is restored before the check, so a failing expectation cannot leave it changed for
    // later tests.
    qputenv("PATH", path);
    EXPECT_EQ(code, plat::shellcode::NoAssociation);
}

// Some openers run the handler in the foreground (a mail program until its window closes): one
// still running when the wait ends has handed the target on. It is left running, and collected
// once it ends, never left behind as a zombie.
TEST(DesktopOpener, AnOpenerStillRunningHasHandedOnAndRunsOn) {
    const QString dir = testenv::freshDir(QStringLiteral("xdg"));
    const QString pidFile = dir + QStringLiteral("/pid");
    // echo $$ records the shell's pid, and exec keeps that pid for sleep, so the file names the
    // process still running.
    const plat::OpenerProgram program(dir, "echo $$ > '" + QFile::encodeName(pidFile) + "'; exec sleep 60");
    // The sleep outlasts the opener wait, so runProgram reports a time-out, which counts as handed
    // on.
    ASSERT_EQ(plat::shellOpen(QStringLiteral("mailto:a@example.com")), plat::shellcode::Opened);

    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const pid_t pid = f.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    const QString stat = QStringLiteral("/proc/%1/stat").arg(pid);
    auto state = [&] {
        QFile s(stat);
        if (!s.open(QIODevice::ReadOnly)) return QByteArray();
        const QByteArray text = s.readAll();
        // The state letter follows ") " after the command name in /proc/<pid>/stat; lastIndexOf is
        // used because the name itself may contain ')'.
        return text.mid(text.lastIndexOf(')') + 2, 1);
    };
    // An empty state means the /proc entry is gone, so the opener ended before it could be looked
    // at.
    EXPECT_NE(state(), QByteArray()) << "the opener was stopped";
    EXPECT_NE(state(), QByteArray("Z"));
    ::kill(pid, SIGTERM);
    // Polls up to 500 times at 10 ms, about five seconds, for the detached waiter to reap the
    // process and remove its /proc entry.
    for (int i = 0; i < 500 && QFile::exists(stat); ++i) QThread::msleep(10);
    EXPECT_FALSE(QFile::exists(stat)) << "the ended opener was not collected: " << state().toStdString();
}

// What the opener ends with reaches the caller as the shell's result.
TEST(ShellOpenFailure, TheFakeOpenersEndingIsTheResult) {
    // starts sets whether the fake reports a start at all; exitStatus is only read when it does.
    struct Case {
        const char* what;
        bool starts;
        int32_t exitStatus;
        int32_t code;
    } cases[] = {
        {"handed on", true, plat::openerexit::HandedOn, plat::shellcode::Opened},
        {"not started", false, plat::openerexit::HandedOn, plat::shellcode::NoAssociation},
        {"no method", true, plat::openerexit::NoMethod, plat::shellcode::NoAssociation},
        {"file missing", true, plat::openerexit::FileMissing, plat::shellcode::FileNotFound},
        {"other failure", true, 4, plat::shellcode::NoAssociation},
    };
    // Each case gets a fake of its own, so launched holds only that case's target.
    for (const Case& c : cases) {
        plat::FakeOpener fake;
        fake.succeed = c.starts;
        fake.exitStatus = c.exitStatus;
        EXPECT_EQ(plat::shellOpen(QStringLiteral("https://example.com/")), c.code) << c.what;
        // The fake receives the target even when it reports that nothing started.
        EXPECT_EQ(fake.launched, QStringList{QStringLiteral("https://example.com/")}) << c.what;
    }
}

} // namespace

namespace {

// A fake installed inside another's lifetime hands the opener back when it goes.
TEST(FakeOpenerFake, NestsAndRestores) {
    // While inner is alive it receives the call and outer none; once inner goes out of scope,
    // outer receives calls again.
    const QString url = QStringLiteral("https://example.com/");
    plat::FakeOpener outer;
    {
        plat::FakeOpener inner;
        plat::shellOpen(url);
        EXPECT_EQ(inner.launched, QStringList{url});
    }
    EXPECT_TRUE(outer.launched.isEmpty());
    plat::shellOpen(url);
    EXPECT_EQ(outer.launched, QStringList{url});
}

} // namespace

namespace {

// An address has a scheme of two letters or more; a drive letter, a path or nothing is no address.
TEST(IsAddress, TellsAddressesFromPaths) {
    // Each case pairs a target with whether it must count as an address.
    struct Case {
        const char* what;
        const char* target;
        bool address;
    } cases[] = {
        {"web", "https://example.com/", true},       {"mail", "mailto:a@b.org", true},
        {"file address", "file:///tmp/a", true},     {"any scheme", "x-y.z+w:stuff", true},
        {"absolute path", "/usr/bin/env", false},    {"relative path", "letter.txt", false},
        {"drive letter", "C:\\tools\\a.exe", false}, {"empty", "", false},
        {"colon inside a path", "/tmp/a:b", false},
    };
    // A one-letter drive such as C: and a colon after a slash both fail the scheme pattern, which
    // needs two or more leading letters, digits or + . - before the colon.
    for (const Case& c : cases) EXPECT_EQ(plat::isAddress(QString::fromUtf8(c.target)), c.address) << c.what;
}

} // namespace
