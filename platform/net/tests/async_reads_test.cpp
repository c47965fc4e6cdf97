// AsyncReads against the loopback server: what progress and completion carry for each kind of
// answer, the file written whole or left as it was, refused schemes, cancelling (nothing more
// arrives) and two reads into one file.
#include <plat/net/async_reads.h>

#include "loopback_http.h"
#include "qt_print.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace plat::net;
using testsupport::LoopbackHttp;
using testsupport::Route;

// One progress signal's arguments; the defaulted == compares a whole report at once.
struct Report {
    QString name;
    int32_t read, max, status;
    bool operator==(const Report&) const = default;
};

// One completed signal's arguments plus the file as it stood at that moment, read in the slot.
struct Completion {
    QString path;
    int32_t status;
    int32_t size;
    QByteArray bytes; // the file's content when the completion came, "<none>" without a file
};

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// The ASSERT stops only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The files of a folder, temporary ones included.
QStringList filesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// Records every signal of the reader in arrival order.
struct Recorder {
    explicit Recorder(AsyncReader& reader) {
        QObject::connect(&reader, &AsyncReader::progress, [this](const QString& n, int32_t r, int32_t m, int32_t s) {
            reports.push_back({n, r, m, s});
        });
        QObject::connect(&reader, &AsyncReader::completed, [this](const QString& n, int32_t s, int32_t size) {
            completions.push_back({n, s, size, contents(n)});
        });
    }
    // Runs the event loop until `count` completions arrived or 10 s passed.
    bool waitFor(size_t count, int boundMs = 10'000) {
        QElapsedTimer t;
        t.start();
        while (completions.size() < count && t.elapsed() < boundMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return completions.size() >= count;
    }
    // Pumps events for a fixed time, so a late or extra signal would be recorded.
    void runFor(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    std::vector<Report> reports;
    std::vector<Completion> completions;
};

// Repeating letters: body(28) is "a" to "z" then "ab", so a lost or moved byte shows in the
// compare.
QByteArray body(int size) {
    QByteArray b;
    for (int i = 0; i < size; ++i) b.append(char('a' + i % 26));
    return b;
}

// 40 bytes in drips of 10 every 50 ms give several progress reports. The last report is the
// LastData one AsyncReads adds at the end, so at least three are expected.
TEST(AsyncReads, KnownLengthReportsFirstMoreAndLastDataThenTheFile) {
    LoopbackHttp server;
    Route drip = Route::with(Route::Mode::Drip, body(40));
    drip.dripBytes = 10;
    drip.dripMs = 50;
    server.route("/file", drip);
    const QString a = testenv::freshDir() + "/a";
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/file"), a, ReadOption::FreshCopy));
    ASSERT_TRUE(rec.waitFor(1));
    ASSERT_GE(rec.reports.size(), 3u);
    EXPECT_EQ(rec.reports.front().status, ReadStatus::FirstData);
    for (size_t i = 1; i + 1 < rec.reports.size(); ++i) {
        EXPECT_EQ(rec.reports[i].status, ReadStatus::MoreData);
        EXPECT_EQ(rec.reports[i].max, 40);
        EXPECT_GE(rec.reports[i].read, rec.reports[i - 1].read);
    }
    EXPECT_EQ(rec.reports.back(), (Report{a, 40, 40, ReadStatus::LastData}));
    EXPECT_EQ(rec.completions[0].status, ReadStatus::LastData);
    EXPECT_EQ(rec.completions[0].size, 40);
    EXPECT_EQ(rec.completions[0].bytes, body(40));
    EXPECT_EQ(reads.running(), 0);
}

// Without a Content-Length the total is unknown: every report but the final LastData one carries 0
// as maximum.
TEST(AsyncReads, ChunkedReportsMaximumZeroUntilTheEnd) {
    LoopbackHttp server;
    server.route("/chunked", Route::with(Route::Mode::Chunked, body(100)));
    const QString c = testenv::freshDir() + "/c";
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/chunked"), c, 0));
    ASSERT_TRUE(rec.waitFor(1));
    ASSERT_FALSE(rec.reports.empty());
    for (size_t i = 0; i + 1 < rec.reports.size(); ++i) EXPECT_EQ(rec.reports[i].max, 0);
    EXPECT_EQ(rec.reports.back(), (Report{c, 100, 100, ReadStatus::LastData}));
    EXPECT_EQ(rec.completions[0].bytes, body(100));
}

// The redirected signal becomes a 0/0 Redirecting report ahead of any data.
TEST(AsyncReads, RedirectIsReported) {
    LoopbackHttp server;
    server.route("/old", Route::redirect("/new"));
    server.route("/new", Route::bytes("moved"));
    const QString r = testenv::freshDir() + "/r";
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/old"), r, 0));
    ASSERT_TRUE(rec.waitFor(1));
    ASSERT_FALSE(rec.reports.empty());
    EXPECT_EQ(rec.reports.front(), (Report{r, 0, 0, ReadStatus::Redirecting}));
    EXPECT_EQ(rec.completions[0].bytes, "moved");
}

// The body goes to a temporary file beside the target, renamed over it when whole.
TEST(AsyncReads, WholeBodyReplacesAnOlderLongerFile) {
    LoopbackHttp server;
    server.route("/new", Route::with(Route::Mode::Chunked, body(100)));
    const QString dir = testenv::freshDir();
    // An older 5000-byte file shows that the target is replaced, not overwritten in place with its
    // tail left behind.
    writeFile(dir + "/a", QByteArray(5000, 'o'));
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/new"), dir + "/a", 0));
    ASSERT_TRUE(rec.waitFor(1));
    EXPECT_EQ(rec.completions[0].status, ReadStatus::LastData);
    EXPECT_EQ(contents(dir + "/a"), body(100));
    // Hidden files are listed too, so a leftover temporary would show.
    EXPECT_EQ(filesIn(dir), QStringList{"a"});
}

const QByteArray Previous = "the earlier file";

struct FailureCase {
    const char* name;
    Route route;
};

class AsyncReadFailure : public ::testing::TestWithParam<FailureCase> {};

// Each route fails in its own way: a status, a cut body, a stall or a chunked body with no end. A
// 300 ms stall limit keeps the Stall case short.
TEST_P(AsyncReadFailure, CompletesOnceWithErrorAndLeavesTheFileAsItWas) {
    LoopbackHttp server;
    server.route("/x", GetParam().route);
    const QString dir = testenv::freshDir();
    writeFile(dir + "/f", Previous);
    AsyncReads reads(Limits{INT32_MAX, 300, 0});
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/x"), dir + "/f", 0));
    ASSERT_TRUE(rec.waitFor(1));
    // Leaves time for a second completion, which would fail the next check.
    rec.runFor(50);
    ASSERT_EQ(rec.completions.size(), 1u);
    EXPECT_EQ(rec.completions[0].status, ReadStatus::Error);
    EXPECT_EQ(rec.completions[0].size, 0);
    // No LastData report may go out on a failed read.
    for (const Report& r : rec.reports) EXPECT_NE(r.status, ReadStatus::LastData);
    EXPECT_EQ(contents(dir + "/f"), Previous);
    EXPECT_EQ(filesIn(dir), QStringList{"f"}); // no temporary left beside
}

// The server closes after 30 of the 100 bytes.
Route cut() {
    Route r = Route::with(Route::Mode::Cut, body(100));
    r.cutAfter = 30;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AsyncReadFailure,
    ::testing::Values(FailureCase{"NotFound", Route::bytes("gone", 404)}, FailureCase{"CutBody", cut()},
                      FailureCase{"Stall", Route::with(Route::Mode::Stall, body(10))},
                      FailureCase{"ChunkedNoEnd", Route::with(Route::Mode::ChunkedNoEnd, body(50))}),
    [](const auto& info) { return std::string(info.param.name); });

// Targets where no file can be written: the read fails as any other, and whatever stands there
// stays.
struct TargetCase {
    // Appended to the test's folder to form the target path.
    const char* name;
    const char* target; // under the test's folder
    std::function<void(const QString& dir)> prepare;
    // Permission cases mean nothing to a superuser, so they are skipped.
    bool needsAnOrdinaryUser = false;
};

class AsyncReadTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(AsyncReadTarget, UnwritableTargetFailsTheRead) {
    const TargetCase& c = GetParam();
    if (c.needsAnOrdinaryUser && geteuid() == 0) GTEST_SKIP() << "a superuser writes anywhere";
    LoopbackHttp server;
    server.route("/x", Route::bytes(body(100)));
    const QString dir = testenv::freshDir();
    c.prepare(dir);
    const QString target = dir + '/' + c.target;
    // The listing before the read is compared after it: nothing made and nothing removed.
    const QStringList before = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/x"), target, 0));
    ASSERT_TRUE(rec.waitFor(1));
    // Gives the folder back its write bit so it can be cleaned up; a missing folder is harmless
    // here.
    QFile::setPermissions(dir + "/ro", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); // if made
    ASSERT_EQ(rec.completions.size(), 1u);
    EXPECT_EQ(rec.completions[0].status, ReadStatus::Error);
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// The target's folder is missing, a folder stands at the target, or the folder is read-only with a
// file already in it.
INSTANTIATE_TEST_SUITE_P(Targets, AsyncReadTarget,
                         ::testing::Values(TargetCase{"MissingFolder", "absent/a", [](const QString&) {}},
                                           TargetCase{"FolderInTheWay", "taken",
                                                      [](const QString& dir) { QDir(dir).mkpath("taken/in"); }},
                                           TargetCase{"ReadOnlyFolder", "ro/a",
                                                      [](const QString& dir) {
                                                          QDir(dir).mkdir("ro");
                                                          writeFile(dir + "/ro/a", Previous);
                                                          QFile::setPermissions(dir + "/ro",
                                                                                QFile::ReadOwner | QFile::ExeOwner);
                                                      },
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each refused address gives false at once: no report, no completion, no running read and no file.
TEST(AsyncReads, OnlyWebAddressesStart) {
    const QString dir = testenv::freshDir();
    AsyncReads reads;
    Recorder rec(reads);
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not an address", ""})
        EXPECT_FALSE(reads.startRead(QUrl(url), dir + "/n", 0)) << url;
    rec.runFor(30);
    EXPECT_TRUE(rec.reports.empty());
    EXPECT_TRUE(rec.completions.empty());
    EXPECT_EQ(reads.running(), 0);
    EXPECT_TRUE(filesIn(dir).isEmpty());
}

// Both slow reads share one path and the fast one uses another. Once the fast read completes, one
// cancel stops both slow reads.
TEST(AsyncReads, CancelStopsEveryReadOfTheNameAndNothingMoreArrives) {
    LoopbackHttp server;
    Route drip = Route::with(Route::Mode::Drip, body(200));
    drip.dripMs = 20;
    server.route("/slow", drip);
    server.route("/fast", Route::bytes("quick"));
    const QString dir = testenv::freshDir();
    writeFile(dir + "/same", Previous);
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/slow"), dir + "/same", 0));
    ASSERT_TRUE(reads.startRead(server.url("/slow"), dir + "/same", 0));
    ASSERT_TRUE(reads.startRead(server.url("/fast"), dir + "/other", 0));
    EXPECT_EQ(reads.running(), 3);
    ASSERT_TRUE(rec.waitFor(1));
    EXPECT_EQ(rec.completions[0].path, dir + "/other");
    EXPECT_TRUE(reads.cancelRead(dir + "/same"));
    EXPECT_EQ(reads.running(), 0);
    const size_t reportsBefore = rec.reports.size();
    rec.runFor(200);
    // Nothing from the cancelled reads arrives afterwards.
    EXPECT_EQ(rec.reports.size(), reportsBefore);
    EXPECT_EQ(rec.completions.size(), 1u);
    // Nothing of that name is left, so a second cancel finds nothing.
    EXPECT_FALSE(reads.cancelRead(dir + "/same"));
    EXPECT_EQ(contents(dir + "/same"), Previous);
    EXPECT_EQ(filesIn(dir), (QStringList{"other", "same"}));
}

// Both reads write through their own temporary files. Their order of completion is not fixed, so
// the bodies are sorted before comparing, and the file holds the body of whichever completed last.
TEST(AsyncReads, TwoReadsIntoOneFileBothComplete) {
    LoopbackHttp server;
    server.route("/one", Route::bytes("first"));
    server.route("/two", Route::with(Route::Mode::Chunked, "second"));
    const QString dir = testenv::freshDir();
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/one"), dir + "/n", 0));
    ASSERT_TRUE(reads.startRead(server.url("/two"), dir + "/n", 0));
    ASSERT_TRUE(rec.waitFor(2));
    QStringList bodies;
    for (const Completion& c : rec.completions) bodies.append(QString::fromLatin1(c.bytes));
    bodies.sort();
    EXPECT_EQ(bodies, (QStringList{"first", "second"}));
    EXPECT_EQ(contents(dir + "/n"), rec.completions.back().bytes); // the last one stands
    EXPECT_EQ(filesIn(dir), QStringList{"n"});
}

} // namespace
