// downloadToFile against the loopback server: every outcome, the target left as it was on any
// failure, and no temporary file left beside it.
#include <plat/net/download.h>

#include "loopback_http.h"
#include "test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using plat::net::Limits;
using plat::net::Outcome;
using testsupport::LoopbackHttp;
using testsupport::Route;

// Content written into the target before each download; every failing case expects to find exactly
// this afterwards, so a failure that truncated or replaced the target shows up as a mismatch.
const QByteArray Previous = "the earlier file";

// Repeats a to z up to the given length, e.g. size 28 gives "abc…zab". Dropped or reordered bytes
// then change the comparison. Size 0 gives an empty array.
QByteArray body(int size) {
    QByteArray b;
    for (int i = 0; i < size; ++i) b.append(char('a' + i % 26));
    return b;
}

// Shared by every test of the suite and built once in SetUpTestSuite. http is built without a
// certificate, https with one signed by the test authority, selfSigned with a self-signed one, and
// wrongHost with one that names another host.
struct Servers {
    std::unique_ptr<testsupport::ScopedTrust> trust;
    std::unique_ptr<LoopbackHttp> http, https, selfSigned, wrongHost;
};

// Short limits so that stalls and deadlines end quickly.
constexpr Limits Quick{4096, 300, 1500};

// One parameter row. url is a function of the servers because their ports exist only once
// SetUpTestSuite has run; name becomes the test instance's name.
struct DownloadCase {
    const char* name;
    std::function<QUrl(Servers&)> url;
    // In these rows the first field works as the size cap: 1000-byte bodies pass, and 5000-byte
    // ones end as TooLarge under both 4096 and Quick.
    Limits limits;
    Outcome outcome;
    QByteArray stored; // the target's content afterwards
};

class Download : public ::testing::TestWithParam<DownloadCase> {
protected:
    // The trust scope is created before any server or download, so the test authority is already
    // accepted when the https cases connect.
    static void SetUpTestSuite() {
        s = new Servers;
        s->trust = std::make_unique<testsupport::ScopedTrust>(testsupport::testAuthority());
        s->http = std::make_unique<LoopbackHttp>();
        s->https = std::make_unique<LoopbackHttp>(testsupport::makeSignedByTestAuthority());
        s->selfSigned = std::make_unique<LoopbackHttp>(testsupport::makeSelfSigned());
        s->wrongHost = std::make_unique<LoopbackHttp>(
            testsupport::makeSignedByTestAuthority(QStringLiteral("DNS:elsewhere.example")));
        // /good is on all four servers, so the TLS cases differ from each other only in the
        // certificate.
        for (LoopbackHttp* server : {s->http.get(), s->https.get(), s->selfSigned.get(), s->wrongHost.get()})
            server->route("/good", Route::bytes(body(1000)));
        LoopbackHttp& h = *s->http;
        h.route("/chunked", Route::with(Route::Mode::Chunked, body(1000)));
        h.route("/chunked-no-end", Route::with(Route::Mode::ChunkedNoEnd, body(1000)));
        h.route("/missing", Route::bytes("no such page", 404));
        h.route("/broken", Route::bytes("server error", 500));
        h.route("/redirect", Route::redirect("/good"));
        // Builds the chain /hop1 → /hop2 → … → /hop6 → /good. Starting at /hop2 takes five
        // redirects (expected Done); starting at /hop1 takes six (expected Refused).
        for (int i = 1; i <= 6; ++i)
            h.route("/hop" + QByteArray::number(i),
                    Route::redirect(i == 6 ? QByteArray("/good") : "/hop" + QByteArray::number(i + 1)));
        h.route("/stall", Route::with(Route::Mode::Stall, body(1000)));
        // The drip case keeps the second limit at 300 but lowers the third from 1500 to 400, and
        // expects TimedOut with the target unchanged.
        Route drip = Route::with(Route::Mode::Drip, body(1000));
        drip.dripMs = 20;
        h.route("/drip", drip);
        // The body is cut after 400 of its 1000 bytes. The case expects Truncated, and the target
        // must keep Previous rather than the partial 400 bytes.
        Route cut = Route::with(Route::Mode::Cut, body(1000));
        cut.cutAfter = 400;
        h.route("/cut", cut);
        h.route("/large", Route::bytes(body(5000)));
        h.route("/large-chunked", Route::with(Route::Mode::Chunked, body(5000)));
        // Redirects from the https server to the plain http server's /good; the httpsToHttp case
        // expects this to be Refused.
        s->https->route("/to-http", Route::redirect(s->http->url("/good").toEncoded()));
        s->https->route("/to-file", Route::redirect("file:///etc/passwd"));
    }
    // The unique_ptr members are destroyed in reverse declaration order, so the four servers go
    // before the trust scope.
    static void TearDownTestSuite() {
        delete s;
        s = nullptr;
    }
    // Static because gtest's suite setup and teardown are static; the TEST_P and TEST_F tests
    // below share it.
    static Servers* s;
};
Servers* Download::s = nullptr;

// Binds an ephemeral loopback port, reads its number, and closes it. The URL then points at a port
// nothing listens on, unless another process takes it in between, and the case expects Network.
QUrl closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/good").arg(port));
}

// The target is filled with Previous before the download. Afterwards the test checks the outcome,
// the target's content, and that the folder holds only target.bin.
TEST_P(Download, EndsWithItsOutcomeAndLeavesNoPartialFile) {
    const DownloadCase& c = GetParam();
    const QString dir = testenv::freshDir(QStringLiteral("download"));
    const QString target = dir + QStringLiteral("/target.bin");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Previous);
    }
    const Outcome outcome = plat::net::downloadToFile(c.url(*s), target, c.limits);
    // Outcomes are compared by name so that a failure prints readable names instead of enum
    // values.
    EXPECT_EQ(plat::net::outcomeName(outcome).toStdString(), plat::net::outcomeName(c.outcome).toStdString());
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.stored);
    // QDir::Hidden is included so that a leftover dot-prefixed temporary file also fails the
    // check.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("target.bin")});
}

QUrl on(LoopbackHttp& server, const char* path) { return server.url(path); }

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Download,
    ::testing::Values(
        DownloadCase{"good", [](Servers& s) { return on(*s.http, "/good"); }, Quick, Outcome::Done, body(1000)},
        DownloadCase{"chunked", [](Servers& s) { return on(*s.http, "/chunked"); }, Quick, Outcome::Done, body(1000)},
        DownloadCase{"notFound", [](Servers& s) { return on(*s.http, "/missing"); }, Quick, Outcome::HttpStatus,
                     Previous},
        DownloadCase{"serverError", [](Servers& s) { return on(*s.http, "/broken"); }, Quick, Outcome::HttpStatus,
                     Previous},
        DownloadCase{"redirect", [](Servers& s) { return on(*s.http, "/redirect"); }, Quick, Outcome::Done, body(1000)},
        DownloadCase{"fiveRedirects", [](Servers& s) { return on(*s.http, "/hop2"); }, Quick, Outcome::Done,
                     body(1000)},
        DownloadCase{"sixRedirects", [](Servers& s) { return on(*s.http, "/hop1"); }, Quick, Outcome::Refused,
                     Previous},
        DownloadCase{"httpsToHttp", [](Servers& s) { return on(*s.https, "/to-http"); }, Quick, Outcome::Refused,
                     Previous},
        DownloadCase{"redirectToFile", [](Servers& s) { return on(*s.https, "/to-file"); }, Quick, Outcome::Refused,
                     Previous},
        DownloadCase{"stall", [](Servers& s) { return on(*s.http, "/stall"); }, Quick, Outcome::TimedOut, Previous},
        DownloadCase{"dripPastDeadline", [](Servers& s) { return on(*s.http, "/drip"); }, Limits{4096, 300, 400},
                     Outcome::TimedOut, Previous},
        DownloadCase{"cut", [](Servers& s) { return on(*s.http, "/cut"); }, Quick, Outcome::Truncated, Previous},
        DownloadCase{"chunkedWithoutEnd", [](Servers& s) { return on(*s.http, "/chunked-no-end"); }, Quick,
                     Outcome::Truncated, Previous},
        DownloadCase{"overTheCap", [](Servers& s) { return on(*s.http, "/large"); }, Quick, Outcome::TooLarge,
                     Previous},
        DownloadCase{"chunkedOverTheCap", [](Servers& s) { return on(*s.http, "/large-chunked"); }, Quick,
                     Outcome::TooLarge, Previous},
        DownloadCase{"fileScheme", [](Servers&) { return QUrl(QStringLiteral("file:///etc/hostname")); }, Quick,
                     Outcome::Refused, Previous},
        DownloadCase{"connectionRefused", [](Servers&) { return closedPort(); }, Quick, Outcome::Network, Previous},
        DownloadCase{"selfSignedRefused", [](Servers& s) { return on(*s.selfSigned, "/good"); }, Quick, Outcome::Tls,
                     Previous},
        DownloadCase{"testAuthorityAccepted", [](Servers& s) { return on(*s.https, "/good"); }, Quick, Outcome::Done,
                     body(1000)},
        DownloadCase{"wrongHost", [](Servers& s) { return on(*s.wrongHost, "/good"); }, Quick, Outcome::Tls, Previous}),
    [](const auto& info) { return std::string(info.param.name); });

// Prints a case by its name in failure messages.
void PrintTo(const DownloadCase& c, std::ostream* os) { *os << c.name; }

// No target exists beforehand. The cancel callback returns false on its first three calls and true
// from the fourth (++asked > 3). The 60,000 second limit outlasts the 30,000 ms bound, so
// finishing within that bound shows the callback ended the stall.
TEST_F(Download, CancelledWhileStalledEndsAtOnce) {
    const QString dir = testenv::freshDir(QStringLiteral("cancel"));
    const QString target = dir + QStringLiteral("/target.bin");
    QElapsedTimer waited;
    waited.start();
    int asked = 0;
    const Outcome outcome =
        plat::net::downloadToFile(s->http->url("/stall"), target, Limits{4096, 60'000, 0}, [&] { return ++asked > 3; });
    EXPECT_EQ(plat::net::outcomeName(outcome).toStdString(), "Cancelled");
    EXPECT_LT(waited.elapsed(), 30'000);
    // No file was there before, so none may be left behind after the cancel.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The parent folder "absent" does not exist, so the download must end as FileError even though the
// server would serve /good.
TEST_F(Download, MissingFolderIsAFileError) {
    const QString target = testenv::freshDir(QStringLiteral("nofolder")) + QStringLiteral("/absent/target.bin");
    EXPECT_EQ(plat::net::outcomeName(plat::net::downloadToFile(s->http->url("/good"), target, Quick)).toStdString(),
              "FileError");
}

} // namespace
