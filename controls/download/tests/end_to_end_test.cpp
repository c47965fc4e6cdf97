// The download control on real reads against the loopback server: several downloads at once,
// every failure reported as one, files written whole.
#include "events.h"
#include "loopback_http.h"

#include <Gathrel/DLurl.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace Gathrel;
using gathreltest::EventLog;
using testsupport::LoopbackHttp;
using testsupport::Route;

QByteArray body(int size) {
    QByteArray b;
    for (int i = 0; i < size; ++i) b.append(char('a' + i % 26));
    return b;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Stalls end after 300 ms here.
constexpr plat::net::Limits QuickStall{INT32_MAX, 300, 0};

TEST(DLurlEndToEnd, DownloadsSeveralAddressesAtOnce) {
    LoopbackHttp server;
    server.route("/whole", Route::bytes(body(200'000)));
    server.route("/chunked", Route::with(Route::Mode::Chunked, body(5'000)));
    Route slow = Route::with(Route::Mode::Drip, body(400));
    slow.dripBytes = 50;
    slow.dripMs = 60;
    server.route("/slow", slow);
    server.route("/missing", Route::bytes("not here", 404));
    Route cut = Route::with(Route::Mode::Cut, body(1000));
    cut.cutAfter = 300;
    server.route("/cut", cut);
    server.route("/stall", Route::with(Route::Mode::Stall, body(100)));

    QTemporaryDir dir;
    QFile old(dir.path() + "/whole");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(body(300'000).toUpper()); // longer than the download
    old.close();
    QFile kept(dir.path() + "/cut");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();

    auto dl = std::make_shared<DLurl>(std::make_unique<plat::net::AsyncReads>(QuickStall));
    dl->initNew();
    EventLog log(dl, dir.path());
    for (const char* name : {"whole", "chunked", "slow", "missing", "cut", "stall"}) {
        QString url = server.url(QByteArray("/") + name).toString(), path = dir.path() + '/' + name;
        int32_t options = plat::net::ReadOption::FreshCopy;
        dl->BeginThisDownload(url, path, options);
    }
    ASSERT_EQ(dl->listed(), 6);

    QDeadlineTimer bound(20'000);
    while (log.named("StatusOfAllCompleted").isEmpty() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);

    EXPECT_EQ(log.named("StatusOfAllCompleted"), QStringList{"StatusOfAllCompleted([,missing,cut,stall])"});
    EXPECT_EQ(dl->listed(), 0);
    EXPECT_EQ(contents(dir.path() + "/whole"), body(200'000));
    EXPECT_EQ(contents(dir.path() + "/chunked"), body(5'000));
    EXPECT_EQ(contents(dir.path() + "/slow"), body(400));
    EXPECT_EQ(contents(dir.path() + "/cut"), "kept");
    EXPECT_FALSE(QFile::exists(dir.path() + "/missing"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"chunked", "cut", "slow", "whole"})); // no temporary left beside

    QStringList complete = log.named("StatusComplete");
    complete.sort();
    EXPECT_EQ(complete, (QStringList{"StatusComplete(200000,whole)", "StatusComplete(400,slow)",
                                     "StatusComplete(5000,chunked)"}));
    QStringList errors = log.named("StatusErrors");
    errors.sort();
    EXPECT_EQ(errors, (QStringList{"StatusErrors(cut)", "StatusErrors(missing)", "StatusErrors(stall)"}));

    // The throttled one reports several times, its fraction growing to 1.
    const QStringList slowReports = log.named("StatusProgress").filter(QRegularExpression(",slow,\\d+\\)$"));
    ASSERT_GE(slowReports.size(), 3);
    EXPECT_TRUE(slowReports.last().startsWith("StatusProgress(1,")) << slowReports.last().toStdString();
    EXPECT_TRUE(slowReports.last().endsWith(",400,400,slow,6)")) << slowReports.last().toStdString();
    // The chunked one has no size until its end: no report before its last.
    const QStringList chunkedReports = log.named("StatusProgress").filter(QRegularExpression(",chunked,\\d+\\)$"));
    ASSERT_EQ(chunkedReports.size(), 1);
}

} // namespace
