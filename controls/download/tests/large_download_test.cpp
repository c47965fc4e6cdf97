// Downloads far larger than memory should hold, each in a child process of this test program so
// that its memory is measured on its own and its limits stay its own: the body goes to disk as it
// arrives, and a disk that refuses it fails that download, never the host.
#include "events.h"
#include "loopback_http.h"
#include "qt_print.h"
#include "test_env.h"

#include <Gathrel/DLurl.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using namespace Gathrel;
using testsupport::LoopbackHttp;
using testsupport::Route;

// The child's scenario, in its environment.
constexpr char ScenarioVariable[] = "GATHREL_TEST_LARGE_DOWNLOAD";
constexpr char Endless[] = "endless";
constexpr char DiskRefuses[] = "disk-refuses";

constexpr qint64 MiB = 1024 * 1024;
// Announced by the server and made as it is sent: as good as endless for these tests.
constexpr qint64 ServedBytes = 1'800 * MiB;
// The endless download is cut off by its host here.
constexpr int32_t CutOffBytes = 300 * MiB;
// The most a process with one endless download may hold.
constexpr long MaxPeakKiB = 100 * 1024;
// The largest file the child whose disk refuses may write.
constexpr rlim_t FileSizeLimit = 1 * MiB;
// Past this, the disk's refusal went unnoticed.
constexpr int32_t UnnoticedBytes = 64 * MiB;

const QByteArray Previous = "the earlier file";

struct ChildEnd {
    int exitCode = -1; // -1: did not start, or ended by a signal
    long peakKiB = 0;  // its largest resident set
};

// Runs this test program again for the child test alone, with scenario in its environment, and
// waits for it: the child bounds its own waits.
ChildEnd runChild(const char* scenario) {
    std::string program = QCoreApplication::applicationFilePath().toStdString();
    std::string filter = "--gtest_filter=DLurlChild.LargeDownload";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(ScenarioVariable) + '=' + scenario);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return {};
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) return {};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, use.ru_maxrss};
}

TEST(DLurlLarge, EndlessDownloadKeepsMemoryFlat) {
    const ChildEnd end = runChild(Endless);
    EXPECT_EQ(end.exitCode, 0) << "the child's own checks failed: see its output above";
    EXPECT_GT(end.peakKiB, 0);
    EXPECT_LT(end.peakKiB, MaxPeakKiB) << "peak resident set " << end.peakKiB / 1024 << " MiB";
}

TEST(DLurlLarge, DiskThatRefusesTheBodyFailsTheDownload) {
    const ChildEnd end = runChild(DiskRefuses);
    EXPECT_EQ(end.exitCode, 0) << "the child's own checks failed, or it died: see its output above";
}

// The child: one download of ServedBytes into a file that holds Previous. Endless: the host cuts
// it off after CutOffBytes. Disk refuses: no file may grow past FileSizeLimit (the signal of that
// limit ignored, so a write past it fails as on a full disk), and the download must fail soon.
TEST(DLurlChild, LargeDownload) {
    const QByteArray scenario = qgetenv(ScenarioVariable);
    if (scenario.isEmpty()) GTEST_SKIP() << "only run as a child of the DLurlLarge tests";
    const bool diskRefuses = scenario == DiskRefuses;

    LoopbackHttp server;
    server.route("/big", Route::generated(ServedBytes));
    const QString dir = testenv::freshDir(QStringLiteral("large"));
    QString path = dir + QStringLiteral("/big");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Previous);
    }

    auto dl = std::make_shared<DLurl>();
    dl->initNew();
    // Every event but the many progress reports, as EventLog writes them.
    QStringList events;
    int32_t lastRead = 0;
    bool cutOff = false;
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->onAny([&](const QString& event, std::vector<plat::Variant>& args) {
        if (event != QStringLiteral("StatusProgress")) {
            QStringList parts;
            for (const plat::Variant& a : args) parts << gathreltest::shown(a, dir);
            events << event + '(' + parts.join(',') + ')';
            return;
        }
        lastRead = args[6].toLong();
        const int32_t stopAt = diskRefuses ? UnnoticedBytes : CutOffBytes;
        if (lastRead >= stopAt && !cutOff) {
            cutOff = true;
            dl->AbortThisDownload(path);
        }
    });
    plat::com::connectEvents(dl, sink);
    // The control ends before the sink that its teardown still reaches.
    const auto endsFirst = qScopeGuard([&] { dl.reset(); });

    if (diskRefuses) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{FileSizeLimit, FileSizeLimit};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    QString url = server.url("/big").toString();
    int32_t options = plat::net::ReadOption::FreshCopy;
    dl->BeginThisDownload(url, path, options);
    ASSERT_EQ(dl->listed(), 1);

    QDeadlineTimer bound(120'000);
    while (!cutOff && !events.join(' ').contains("StatusOfAllCompleted") && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    if (diskRefuses) {
        EXPECT_FALSE(cutOff) << "still reading after " << lastRead << " bytes";
        EXPECT_EQ(events, (QStringList{"StatusErrors(big)", "StatusOfFile(big,0)", "StatusOfFile(big,0)",
                                       "StatusOfAllCompleted([,big])"}));
    } else {
        EXPECT_TRUE(cutOff) << "ended after " << lastRead << " bytes";
        EXPECT_EQ(events, QStringList{"StatusOfFile(big,255)"});
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), Previous);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"big"}); // no temporary left
}

} // namespace
