// comcall creating a class served by a program of its own, by ProgID and by class ID: calls,
// by-reference write-back, events and errors, and the server ending with comcall.
#include "comcall_run.h"
#include <plat/shell/process.h>

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(ComcallOutOfProcess, DrivesAServedClass) {
    const struct {
        QStringList args;
        int exit;
        const char* out;
        const char* err;
    } cases[] = {
        {{"RpcTestServer.Sample", "--events", "--let", "Caption", "s:\"x\"", "--call", "Compose", "--call", "Twice",
          "ref:i4:21", "--call", "Confirm", "s:\"sure?\""},
         0,
         "event RequestData(s:\"All\")\ns:\"x/0/False\"\ni4:21\nref:i4:42\nevent Question(s:\"sure?\", b:False)\n"
         "s:\"sure?:no\"\n",
         ""},
        {{"{5E0B7C21-8A4D-4F3B-9C62-1D7E0A93B4F1}", "--let", "Flag", "b:True", "--get", "Flag"}, 0, "b:True\n", ""},
        {{"RpcTestServer.Sample", "--call", "Fail", "i4:3"},
         2,
         "",
         "error -2147221501 [RpcTestServer.Sample] Failed on purpose (3)\n"},
        {{"RpcTestServer.Broken", "--get", "Caption"},
         2,
         "",
         "error -2147221427 [RpcTestServer.Broken] Cannot start\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const testenv::ComcallRun r = testenv::comcall(c.args);
        EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), c.out);
        // Only the error line: the programs may print notices of their own.
        const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString errorLine = lines.filter(QRegularExpression(QStringLiteral("^error "))).join(QLatin1Char('\n'));
        EXPECT_EQ(errorLine.toStdString(), QString::fromUtf8(c.err).trimmed().toStdString());
    }
}

TEST(ComcallOutOfProcess, TheServerEndsWithIt) {
    const testenv::ComcallRun r = testenv::comcall({"RpcTestServer.Sample", "--call", "ProcessId"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    ASSERT_TRUE(r.out.startsWith(QStringLiteral("i4:")));
    EXPECT_EQ(plat::waitForProcess(r.out.mid(3).trimmed().toLongLong(), 20000), plat::WaitOutcome::Ended);
}

} // namespace
