// Answers that are not the whole file, refused by every way of downloading (the blocking download
// to a file and the asynchronous reads), and the whole file after interim answers.
#include <plat/net/async_reads.h>
#include <plat/net/download.h>

#include "loopback_http.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

namespace {

using namespace plat::net;
using testsupport::LoopbackHttp;
using testsupport::Route;

const QByteArray Body(1000, 'b');
const QByteArray Previous = "the earlier file";

Route answer(int status, const QByteArray& headers) {
    Route r = Route::bytes(Body, status);
    r.headers = headers;
    return r;
}

// The whole body after the interim answers.
Route afterInterim(const QByteArray& interim) {
    Route r = Route::bytes(Body);
    r.interim = interim;
    return r;
}

// The whole body, announced with this Content-Length text.
Route withLength(const QByteArray& length) {
    Route r = Route::bytes(Body);
    r.length = length;
    return r;
}

struct AnswerCase {
    const char* name;
    Route route;
    bool whole; // taken as the whole file
};

const AnswerCase AnswerCases[] = {
    {"Plain", answer(200, ""), true},
    {"SameLengthTwice", answer(200, "Content-Length: 1000\r\n"), true},
    {"ShorterSecondLength", answer(200, "Content-Length: 10\r\n"), false},
    {"LongerSecondLength", answer(200, "Content-Length: 2000\r\n"), false},
    {"PartialContent", answer(206, "Content-Range: bytes 0-999/5000\r\n"), false},
    // Interim answers come before the final one and say nothing of it.
    {"Continue", afterInterim("HTTP/1.1 100 Continue\r\n\r\n"), true},
    {"TwoInterims", afterInterim("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"), true},
    {"InterimWithALength", afterInterim("HTTP/1.1 100 Continue\r\nContent-Length: 10\r\n\r\n"), true},
    {"SwitchingProtocols", afterInterim("HTTP/1.1 101 Switching Protocols\r\nUpgrade: other\r\n\r\n"), false},
    // A length is decimal digits, with optional spaces or tabs around them.
    {"LengthDigits", withLength("1000"), true},
    {"LengthWithSpaces", withLength(" 1000 "), true},
    {"LengthWithTab", withLength("\t1000"), true},
    {"LengthPlus", withLength("+1000"), false},
    {"LengthNegative", withLength("-1"), false},
    {"LengthTrailingLetter", withLength("1000x"), false},
    {"LengthInnerSpace", withLength("10 00"), false},
    {"LengthEmpty", withLength(""), false},
    {"LengthHex", withLength("0x3e8"), false},
    {"LengthTooLargeForANumber", withLength("99999999999999999999999"), false},
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

enum class Way { Blocking, Async };

const char* wayName(Way way) { return way == Way::Blocking ? "Blocking" : "Async"; }
void PrintTo(Way way, std::ostream* os) { *os << wayName(way); }

// Downloads url into path the given way; true when it ended as whole.
bool download(Way way, const QUrl& url, const QString& path) {
    const Limits quick{4096, 300, 3000};
    if (way == Way::Blocking) return downloadToFile(url, path, quick) == Outcome::Done;
    AsyncReads reads(Limits{INT32_MAX, quick.stallMs, 0});
    std::optional<int32_t> status;
    QObject::connect(&reads, &AsyncReader::completed, [&](const QString&, int32_t s, int32_t) { status = s; });
    if (!reads.startRead(url, path, ReadOption::FreshCopy)) return false;
    QDeadlineTimer bound(10'000);
    while (!status && !bound.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return status == ReadStatus::LastData;
}

class Answers : public ::testing::TestWithParam<std::tuple<AnswerCase, Way>> {};

TEST_P(Answers, OnlyTheWholeFileReplacesTheTarget) {
    const auto& [c, way] = GetParam();
    LoopbackHttp server;
    server.route("/file", c.route);
    const QString path = testenv::freshDir() + "/target";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Previous);
    }
    EXPECT_EQ(download(way, server.url("/file"), path), c.whole);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.whole ? Body : Previous);
}

INSTANTIATE_TEST_SUITE_P(Servers, Answers,
                         ::testing::Combine(::testing::ValuesIn(AnswerCases),
                                            ::testing::Values(Way::Blocking, Way::Async)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + '_' + wayName(std::get<1>(info.param));
                         });

} // namespace
