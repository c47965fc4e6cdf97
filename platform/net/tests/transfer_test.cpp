// The transfer on its own: the body in memory, progress with the announced length, cancel.
#include <plat/net/transfer.h>

#include "loopback_http.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using plat::net::Outcome;
using plat::net::Transfer;
using testsupport::LoopbackHttp;
using testsupport::Route;

// Runs the transfer to its end, bounded.
Outcome runToEnd(Transfer& t) {
    // A transfer that has already ended skips the loop. Otherwise the local loop runs until
    // finished or until the 20-second single shot quits it, whichever comes first. After that
    // timeout, outcome() is whatever the unfinished transfer reports.
    if (t.isRunning()) {
        QEventLoop loop;
        QObject::connect(&t, &Transfer::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return t.outcome();
}

// 40 bytes are sent 10 at a time, 10 ms apart. The last progress report must be (40, 40), and the
// server must have seen exactly one GET.
TEST(Transfer, KeepsTheBodyAndReportsProgressAgainstTheLength) {
    LoopbackHttp server;
    Route drip = Route::with(Route::Mode::Drip, QByteArray(40, 'x'));
    drip.dripBytes = 10;
    drip.dripMs = 10;
    server.route("/file", drip);
    Transfer t;
    QList<std::pair<qint64, qint64>> reports;
    QObject::connect(&t, &Transfer::progress, [&](qint64 got, qint64 total) { reports.append({got, total}); });
    t.start(server.url("/file"));
    EXPECT_EQ(runToEnd(t), Outcome::Done);
    EXPECT_EQ(t.body(), QByteArray(40, 'x'));
    EXPECT_EQ(t.httpStatus(), 200);
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), std::make_pair(qint64(40), qint64(40)));
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("GET /file")});
}

TEST(Transfer, CancelEndsARunningTransferOnce) {
    LoopbackHttp server;
    server.route("/stall", Route::with(Route::Mode::Stall, QByteArray(10, 'x')));
    Transfer t;
    int ends = 0;
    QObject::connect(&t, &Transfer::finished, [&] { ++ends; });
    t.start(server.url("/stall"));
    // Cancels 100 ms after start, while the server is still stalling.
    QTimer::singleShot(100, &t, &Transfer::cancel);
    EXPECT_EQ(runToEnd(t), Outcome::Cancelled);
    // A second cancel after the end, followed by processEvents, must not emit finished again; ends
    // stays 1.
    t.cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(t.body().isEmpty());
}

TEST(Transfer, RefusedAddressStillFinishesFromTheEventLoop) {
    Transfer t;
    int ends = 0;
    QObject::connect(&t, &Transfer::finished, [&] { ++ends; });
    t.start(QUrl(QStringLiteral("ftp://127.0.0.1/file")));
    // finished must not be emitted inside start(); it comes only once the event loop runs.
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(runToEnd(t), Outcome::Refused);
    EXPECT_EQ(ends, 1);
}

} // namespace
