/*
 * Tests that fada.SuperShell starts a program with its argument string split and quoted only as
 * asked, that WaitOnProcessID reports an ended, running or unknown process, and that
 * OpenByShellExecute hands some targets to an opener and refuses others. The Processes fixture
 * writes two copies of a small shell script, one under a folder and file name with blanks, which
 * record $0 and each argument they receive as lines of args.txt in the test folder. run() deletes
 * that file, starts a script, waits for it and reads the lines back, so each case sees only its
 * own output.
 */
#include "fada_fixture.h"

#include "test_env.h"

#include <plat/shell/fakes.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <csignal>

using namespace Tamblin;

namespace {

// A program that writes each of its arguments on a line of args.txt beside it.
class Processes : public Fada {
protected:
    void SetUp() override {
        // dir comes from testenv::freshDir, and both recorders are written into it before any test
        // body runs.
        dir = testenv::freshDir(QStringLiteral("procs"));
        plainProgram = writeRecorder(QStringLiteral("/record"));
        spacedProgram = writeRecorder(QStringLiteral("/my tools/record args"));
    }

    QString writeRecorder(const QString& rel) {
        const QString path = dir + rel;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The script body is printf '%s\n' "$0" "$@" > 'dir/args.txt', so $0 and then each
        // argument land on a line of their own, and a blank inside one argument does not split it.
        QTextStream(&f) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" << dir << "/args.txt'\n";
        f.close();
        // The script is started by its own path and picks /bin/sh through its first line, so it
        // needs the owner execute bit.
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    }

    // The program's own path and its arguments, once it has ended.
    QStringList run(const QString& program, const QString& args, uint8_t quotePath, uint8_t quoteArgs) {
        // Removing the previous output first means a program that never ran reads as <no output>
        // instead of an earlier case's lines.
        QFile::remove(dir + QStringLiteral("/args.txt"));
        const int32_t pid = fada.SuperShell(program, args, quotePath, quoteArgs, 1);
        // A pid of 0 is how SuperShell reports that nothing started, as
        // SuperShellGivesZeroWhenNothingStarts checks.
        if (pid == 0) return {QStringLiteral("<not started>")};
        // Waiting with no timeout returns 0 once the process has ended, so args.txt is complete
        // before it is read.
        EXPECT_EQ(fada.WaitOnProcessID(pid), 0);
        QFile f(dir + QStringLiteral("/args.txt"));
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<no output>")};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        // The file ends with a newline, so split leaves one empty string at the end: "p\na b\n"
        // gives p, a b and an empty string, and removeLast drops the last.
        lines.removeLast();
        return lines;
    }

    QString dir, plainProgram, spacedProgram;
};

TEST_F(Processes, SuperShellQuotesOnlyOnRequest) {
    struct Case {
        const char* name;
        bool spaced;
        QString args;
        uint8_t quotePath, quoteArgs;
        QStringList expected; // arguments after the program
    };
    // The spaced program gets its whole path as $0 for quotePath 1, 0, 2 and 255 alike. Argument
    // quoting acts only at 1: the string is trimmed and passed as one argument, or, if it is
    // already in double quotes, passed without them. Otherwise it is split at blanks, but text
    // inside its own double quotes stays together, and $, ; and backticks reach the program
    // literally because no shell reads the string.
    const Case cases[] = {
        {"spaced_path_quoted", true, QString(), 1, 0, {}},
        {"spaced_path_unquoted", true, QString(), 0, 0, {}},
        {"path_quote_2_is_off", true, QString(), 2, 0, {}},
        {"path_quote_255_is_off", true, QString(), 255, 0, {}},
        {"args_without_blank", false, QStringLiteral("update.puf"), 0, 1, {QStringLiteral("update.puf")}},
        {"args_with_blank_quoted", false, QStringLiteral("my file.puf"), 0, 1, {QStringLiteral("my file.puf")}},
        {"args_with_blank_unquoted",
         false,
         QStringLiteral("my file.puf"),
         0,
         0,
         {QStringLiteral("my"), QStringLiteral("file.puf")}},
        {"args_already_quoted", false, QStringLiteral("\"a b\""), 0, 1, {QStringLiteral("a b")}},
        {"args_quote_2_is_off", false, QStringLiteral("a b"), 0, 2, {QStringLiteral("a"), QStringLiteral("b")}},
        {"args_trimmed_when_quoted", false, QStringLiteral(" a b "), 0, 1, {QStringLiteral("a b")}},
        {"args_grouped_by_own_quotes",
         false,
         QStringLiteral("-p \"x y\" z"),
         0,
         0,
         {QStringLiteral("-p"), QStringLiteral("x y"), QStringLiteral("z")}},
        {"no_shell_in_between",
         false,
         QStringLiteral("$HOME;echo `id`"),
         0,
         0,
         {QStringLiteral("$HOME;echo"), QStringLiteral("`id`")}},
    };
    for (const Case& c : cases) {
        const QString program = c.spaced ? spacedProgram : plainProgram;
        QStringList expected = c.expected;
        // $0 is the program path as started, so each expected list begins with it.
        expected.prepend(program);
        EXPECT_EQ(run(program, c.args, c.quotePath, c.quoteArgs), expected) << c.name;
    }
}

TEST_F(Processes, SuperShellGivesZeroWhenNothingStarts) {
    // Three ways nothing starts: a missing file, an empty program name with arguments, and a
    // folder given as the program.
    EXPECT_EQ(fada.SuperShell(dir + QStringLiteral("/missing program"), QString(), 1, 0, 1), 0);
    EXPECT_EQ(fada.SuperShell(QString(), QStringLiteral("x"), 0, 0, 1), 0);
    EXPECT_EQ(fada.SuperShell(dir, QString(), 0, 0, 1), 0);
}

TEST_F(Processes, WaitOnProcessIDWithTimeOut) {
    // Pid 0 returns 0 at once, with or without a timeout.
    EXPECT_EQ(fada.WaitOnProcessID(0), 0);
    EXPECT_EQ(fada.WaitOnProcessID(0, STO_01_SECS), 0);
    // A bare program name is enough here: sleep is started without a folder and must give a real
    // pid.
    const int32_t pid = fada.SuperShell(QStringLiteral("sleep"), QStringLiteral("60"), 0, 0, 1);
    ASSERT_GT(pid, 0);
    // While sleep 60 still runs, a timeout of 20 and a timeout of 0 both return 258.
    EXPECT_EQ(fada.WaitOnProcessID(pid, enmSampleTimeOuts(20)), 258);
    EXPECT_EQ(fada.WaitOnProcessID(pid, enmSampleTimeOuts(0)), 258);
    ::kill(pid, SIGKILL);
    // After SIGKILL the wait with no timeout returns 0 even though the process did not exit on its
    // own; pid -1 then gives -1.
    EXPECT_EQ(fada.WaitOnProcessID(pid), 0);
    EXPECT_EQ(fada.WaitOnProcessID(-1, STO_01_SECS), -1);
}

TEST_F(Processes, OpenByShellExecuteOpensOnlySafeTargets) {
    plat::FakeOpener opener;
    QFile doc(dir + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();

    // Results above 32 mean the target was handed on, 32 or below that it was refused: an existing
    // document and an https link pass, while a missing file, the executable recorder script and an
    // ftp link do not.
    EXPECT_GT(fada.OpenByShellExecute(doc.fileName()), 32);
    EXPECT_GT(fada.OpenByShellExecute(QStringLiteral("https://example.com/")), 32);
    EXPECT_LE(fada.OpenByShellExecute(dir + QStringLiteral("/missing.txt")), 32);
    EXPECT_LE(fada.OpenByShellExecute(plainProgram), 32);
    EXPECT_LE(fada.OpenByShellExecute(QStringLiteral("ftp://example.com/")), 32);
    // launched lists, in order, exactly the two targets that were handed on, so no refused target
    // reached the opener.
    EXPECT_EQ(opener.launched, (QStringList{doc.fileName(), QStringLiteral("https://example.com/")}));
}

} // namespace
