// AsyncReads against the loopback server: what progress and completion carry for each kind of
// answer, refused schemes, cancelling (nothing more arrives) and two reads under one name.
#include <plat/net/async_reads.h>

#include "loopback_http.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace plat::net;
using testsupport::LoopbackHttp;
using testsupport::Route;

struct Report {
    QString name;
    int32_t read, max, status;
    bool operator==(const Report&) const = default;
};

struct Completion {
    QString name;
    int32_t status;
    QByteArray bytes;
};

struct Recorder {
    explicit Recorder(AsyncReader& reader) {
        QObject::connect(&reader, &AsyncReader::progress, [this](const QString& n, int32_t r, int32_t m, int32_t s) {
            reports.push_back({n, r, m, s});
        });
        QObject::connect(&reader, &AsyncReader::completed, [this](const QString& n, int32_t s, const QByteArray& b) {
            completions.push_back({n, s, b});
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
    void runFor(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    std::vector<Report> reports;
    std::vector<Completion> completions;
};

QByteArray body(int size) {
    QByteArray b;
    for (int i = 0; i < size; ++i) b.append(char('a' + i % 26));
    return b;
}

TEST(AsyncReads, KnownLengthReportsFirstMoreAndLastDataThenTheBody) {
    LoopbackHttp server;
    Route drip = Route::with(Route::Mode::Drip, body(40));
    drip.dripBytes = 10;
    drip.dripMs = 50;
    server.route("/file", drip);
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/file"), "a", ReadOption::FreshCopy));
    ASSERT_TRUE(rec.waitFor(1));
    ASSERT_GE(rec.reports.size(), 3u);
    EXPECT_EQ(rec.reports.front().status, ReadStatus::FirstData);
    for (size_t i = 1; i + 1 < rec.reports.size(); ++i) {
        EXPECT_EQ(rec.reports[i].status, ReadStatus::MoreData);
        EXPECT_EQ(rec.reports[i].max, 40);
        EXPECT_GE(rec.reports[i].read, rec.reports[i - 1].read);
    }
    EXPECT_EQ(rec.reports.back(), (Report{"a", 40, 40, ReadStatus::LastData}));
    EXPECT_EQ(rec.completions[0].status, ReadStatus::LastData);
    EXPECT_EQ(rec.completions[0].bytes, body(40));
    EXPECT_EQ(reads.running(), 0);
}

TEST(AsyncReads, ChunkedReportsMaximumZeroUntilTheEnd) {
    LoopbackHttp server;
    server.route("/chunked", Route::with(Route::Mode::Chunked, body(100)));
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/chunked"), "c", 0));
    ASSERT_TRUE(rec.waitFor(1));
    ASSERT_FALSE(rec.reports.empty());
    for (size_t i = 0; i + 1 < rec.reports.size(); ++i) EXPECT_EQ(rec.reports[i].max, 0);
    EXPECT_EQ(rec.reports.back(), (Report{"c", 100, 100, ReadStatus::LastData}));
    EXPECT_EQ(rec.completions[0].bytes, body(100));
}

TEST(AsyncReads, RedirectIsReported) {
    LoopbackHttp server;
    server.route("/old", Route::redirect("/new"));
    server.route("/new", Route::bytes("moved"));
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/old"), "r", 0));
    ASSERT_TRUE(rec.waitFor(1));
    ASSERT_FALSE(rec.reports.empty());
    EXPECT_EQ(rec.reports.front(), (Report{"r", 0, 0, ReadStatus::Redirecting}));
    EXPECT_EQ(rec.completions[0].bytes, "moved");
}

struct FailureCase {
    const char* name;
    Route route;
};

class AsyncReadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AsyncReadFailure, CompletesOnceWithErrorAndNoBytes) {
    LoopbackHttp server;
    server.route("/x", GetParam().route);
    AsyncReads reads(Limits{INT32_MAX, 300, 0});
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/x"), "f", 0));
    ASSERT_TRUE(rec.waitFor(1));
    rec.runFor(50);
    ASSERT_EQ(rec.completions.size(), 1u);
    EXPECT_EQ(rec.completions[0].status, ReadStatus::Error);
    EXPECT_TRUE(rec.completions[0].bytes.isEmpty());
    for (const Report& r : rec.reports) EXPECT_NE(r.status, ReadStatus::LastData);
}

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

TEST(AsyncReads, OnlyWebAddressesStart) {
    AsyncReads reads;
    Recorder rec(reads);
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not an address", ""})
        EXPECT_FALSE(reads.startRead(QUrl(url), "n", 0)) << url;
    rec.runFor(30);
    EXPECT_TRUE(rec.reports.empty());
    EXPECT_TRUE(rec.completions.empty());
    EXPECT_EQ(reads.running(), 0);
}

TEST(AsyncReads, CancelStopsEveryReadOfTheNameAndNothingMoreArrives) {
    LoopbackHttp server;
    Route drip = Route::with(Route::Mode::Drip, body(200));
    drip.dripMs = 20;
    server.route("/slow", drip);
    server.route("/fast", Route::bytes("quick"));
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/slow"), "same", 0));
    ASSERT_TRUE(reads.startRead(server.url("/slow"), "same", 0));
    ASSERT_TRUE(reads.startRead(server.url("/fast"), "other", 0));
    EXPECT_EQ(reads.running(), 3);
    ASSERT_TRUE(rec.waitFor(1));
    EXPECT_EQ(rec.completions[0].name, "other");
    EXPECT_TRUE(reads.cancelRead("same"));
    EXPECT_EQ(reads.running(), 0);
    const size_t reportsBefore = rec.reports.size();
    rec.runFor(200);
    EXPECT_EQ(rec.reports.size(), reportsBefore);
    EXPECT_EQ(rec.completions.size(), 1u);
    EXPECT_FALSE(reads.cancelRead("same"));
}

TEST(AsyncReads, TwoReadsUnderOneNameBothComplete) {
    LoopbackHttp server;
    server.route("/one", Route::bytes("first"));
    server.route("/two", Route::with(Route::Mode::Chunked, "second"));
    AsyncReads reads;
    Recorder rec(reads);
    ASSERT_TRUE(reads.startRead(server.url("/one"), "n", 0));
    ASSERT_TRUE(reads.startRead(server.url("/two"), "n", 0));
    ASSERT_TRUE(rec.waitFor(2));
    QStringList bodies;
    for (const Completion& c : rec.completions) bodies.append(QString::fromLatin1(c.bytes));
    bodies.sort();
    EXPECT_EQ(bodies, (QStringList{"first", "second"}));
}

} // namespace
