// The download control driven by hand: a fake reader sends progress and completion, a fake
// clock gives the tick counts, so every event and value comes out exactly.
#include "events.h"

#include <Gathrel/DLurl.h>

#include <plat/base/fakes.h>
#include <plat/net/fakes.h>
#include <plat/ui/colors.h>
#include <plat/ui/property_bag.h>

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace Gathrel;
using gathreltest::EventLog;
using plat::net::FakeAsyncReader;
namespace ReadStatus = plat::net::ReadStatus;

// Public: the parameterised tests below build one inside their own test.
class Control : public ::testing::Test {
public:
    // startMs seeds the fake clock, so a case can place the first report anywhere, e.g. just below
    // a 32-bit wrap.
    explicit Control(uint64_t startMs = 1'000'000) : clock(startMs) {
        auto reader = std::make_unique<FakeAsyncReader>();
        fake = reader.get();
        dl = std::make_shared<DLurl>(std::move(reader));
        dl->initNew();
        log = std::make_unique<EventLog>(dl, dir.path());
    }
    ~Control() override {
        dl.reset(); // its teardown still reaches the log
        log.reset();
    }
    // Save paths live in the temporary folder; the log and cancelled() show them relative to it,
    // e.g. "a".
    QString path(const QString& name) const { return dir.path() + '/' + name; }
    void begin(const QString& name, const QString& url = QStringLiteral("http://127.0.0.1/x")) {
        QString u = url, p = path(name);
        // Every begin asks for a fresh copy, the same value the late-bound default supplies.
        int32_t options = plat::net::ReadOption::FreshCopy;
        dl->BeginThisDownload(u, p, options);
    }
    // Names passed to the fake reader's cancelRead, in call order, made relative to the folder.
    QStringList cancelled() const {
        QStringList names;
        for (const QString& c : fake->cancels) names << QDir(dir.path()).relativeFilePath(c);
        return names;
    }

    QTemporaryDir dir;
    plat::FakeClock clock;
    FakeAsyncReader* fake = nullptr;
    std::shared_ptr<DLurl> dl;
    std::unique_ptr<EventLog> log;
};

// Progress ------------------------------------------------------------------------------------

struct Report {
    uint64_t afterMs; // the clock moves this far before the report
    const char* name;
    // The reader's report: bytes read, total size (0 meaning unknown) and read status (0 error, 4
    // first data, 5 more data, 6 last data).
    int32_t read, max, status;
};

struct ProgressCase {
    const char* label;
    int32_t measure;
    std::vector<Report> reports;
    QStringList events;    // every event, in order
    QStringList cancelled; // names whose read was cancelled
    // Where the fake clock starts; only TickCountWraps moves it.
    uint64_t startMs = 1'000'000;
};

// Each event line lists the arguments in raised order: fraction, rate, KB/s, estimate, bytes left,
// previous, read, size, path, status. In the Accumulate case, 512,000 bytes arrive 10 s after the
// first report. That gives 512,000/1024/10 = 50 KB/s, rate 3, 512,000 left, estimate 10.24 → 10
// and fraction 0.5. A first report shows speed 0, and a size of 0 raises nothing.
const std::vector<ProgressCase> ProgressCases{
    {"SizeUnknownRaisesNothing", Accumulate, {{0, "a", 100, 0, 4}, {500, "a", 300, 0, 5}}, {}, {}},
    {"SizeUnknownWithErrorCancels", Accumulate, {{0, "a", 100, 0, 0}}, {"StatusOfFile(a,0)"}, {"a"}},
    {"FirstReportHasSpeedAndPreviousZero",
     Accumulate,
     {{0, "a", 512, 1024, 4}},
     {"StatusProgress(0,0,0,0,0,0,512,1024,a,4)"},
     {}},
    {"AccumulateSpeedFractionAndEstimate",
     Accumulate,
     {{0, "a", 1000, 1'024'000, 4}, {10'000, "a", 512'000, 1'024'000, 5}},
     {"StatusProgress(0,0,0,0,0,0,1000,1024000,a,4)", "StatusProgress(0.5,3,50,10,512000,1000,512000,1024000,a,5)"},
     {}},
    // 50 KB/s with 525,000 and 575,000 bytes left: 10.5 and 11.5 seconds go to the even neighbour.
    {"EstimateHalfRoundsDown",
     Accumulate,
     {{0, "a", 1, 1'037'000, 4}, {10'000, "a", 512'000, 1'037'000, 5}},
     {"StatusProgress(0,0,0,0,0,0,1,1037000,a,4)",
      "StatusProgress(0.493731918997,3,50,10,525000,1,512000,1037000,a,5)"},
     {}},
    {"EstimateHalfRoundsUp",
     Accumulate,
     {{0, "a", 1, 1'087'000, 4}, {10'000, "a", 512'000, 1'087'000, 5}},
     {"StatusProgress(0,0,0,0,0,0,1,1087000,a,4)",
      "StatusProgress(0.471021159154,3,50,12,575000,1,512000,1087000,a,5)"},
     {}},
    {"ProgressiveUsesTheSpanSinceThePreviousReport",
     Progressive,
     {{0, "a", 1000, 2'048'000, 4}, {10'000, "a", 513'000, 2'048'000, 5}, {2'000, "a", 717'800, 2'048'000, 5}},
     {"StatusProgress(0,0,0,0,0,0,1000,2048000,a,4)",
      "StatusProgress(0.25048828125,3,50,31,1535000,1000,513000,2048000,a,5)",
      "StatusProgress(0.35048828125,6,100,13,1330200,513000,717800,2048000,a,5)"},
     {}},
    // No time since the previous report: the speed keeps its value, the rest moves on.
    {"ZeroElapsedKeepsTheSpeed",
     Progressive,
     {{0, "a", 1000, 2'048'000, 4}, {10'000, "a", 513'000, 2'048'000, 5}, {0, "a", 600'000, 2'048'000, 5}},
     {"StatusProgress(0,0,0,0,0,0,1000,2048000,a,4)",
      "StatusProgress(0.25048828125,3,50,31,1535000,1000,513000,2048000,a,5)",
      "StatusProgress(0.29296875,3,50,29,1448000,513000,600000,2048000,a,5)"},
     {}},
    {"OtherMeasureKeepsOldValues",
     7,
     {{0, "a", 1000, 1'000'000, 4}, {10'000, "a", 500'000, 1'000'000, 5}},
     {"StatusProgress(0,0,0,0,0,0,1000,1000000,a,4)", "StatusProgress(0,0,0,0,0,1000,500000,1000000,a,5)"},
     {}},
    {"UnlistedNameUsesTheScratchEntry",
     Accumulate,
     {{0, "other", 100, 200, 4}, {1'000, "other", 200, 200, 6}},
     {"StatusProgress(0,0,0,0,0,0,100,200,other,4)", "StatusProgress(1,0.01171875,0.1953125,0,0,100,200,200,other,6)"},
     {}},
    // The tick count wraps between the two reports.
    {"TickCountWraps",
     Accumulate,
     {{0, "a", 1000, 1'024'000, 4}, {10'000, "a", 512'000, 1'024'000, 5}},
     {"StatusProgress(0,0,0,0,0,0,1000,1024000,a,4)", "StatusProgress(0.5,3,50,10,512000,1000,512000,1024000,a,5)"},
     {},
     (uint64_t(1) << 32) - 4'000},
    {"ErrorReportCancelsAfterTheEvent",
     Accumulate,
     {{0, "a", 100, 1000, 0}},
     {"StatusProgress(0,0,0,0,0,0,100,1000,a,0)", "StatusOfFile(a,0)"},
     {"a"}},
};

// In the Progressive case, 512,000 new bytes over 10 s give 50 KB/s, 1,535,000 left and 30.7 → 31
// s. Then 204,800 bytes over 2 s give 100 KB/s, rate 6 and 13.302 → 13. With no time passed, the
// speed stays 50 and 1,448,000 left gives 28.96 → 29. Measure 7 moves only previous. The unlisted
// "other" uses the scratch entry: 200 bytes in 1 s give 0.1953125 KB/s and rate 0.01171875.
class Progress : public ::testing::TestWithParam<ProgressCase> {};

// Each case builds its own Control with the case's clock start; the measure is set after begin and
// before the reports.
TEST_P(Progress, RaisesTheReportValues) {
    struct Fixture : Control {
        explicit Fixture(uint64_t start) : Control(start) {}
        void TestBody() override {}
    } f(GetParam().startMs);
    f.begin("a");
    f.dl->setKBsMeasure(enmTypeElapsedCount(GetParam().measure));
    for (const Report& r : GetParam().reports) {
        f.clock.advance(r.afterMs);
        // Reports go to the full save path, matching the listed entry unless the case names
        // another file.
        f.fake->sendProgress(f.path(QString::fromLatin1(r.name)), r.read, r.max, r.status);
    }
    EXPECT_EQ(f.log->lines, GetParam().events);
    EXPECT_EQ(f.cancelled(), GetParam().cancelled);
    EXPECT_EQ(f.dl->listed(), 1); // progress never ends a download
}

INSTANTIATE_TEST_SUITE_P(Reports, Progress, ::testing::ValuesIn(ProgressCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Completion, aborts and the end of all -------------------------------------------------------

struct Act {
    // Complete sends the fake's completion with a status and body; the two aborts call the
    // control's methods directly.
    enum Kind { Complete, AbortThis, AbortAll } kind;
    const char* name = "";
    int32_t status = 0;
    // The body the fake reader writes for a completion; its length is the size StatusComplete
    // reports, e.g. "xyz" gives 3.
    QByteArray bytes = {};
};

struct CompletionCase {
    const char* label;
    QStringList begun;
    std::vector<Act> acts;
    QStringList events;
    // The number of entries still listed once the acts are done.
    int listedAfter;
};

// After a batch ends, every file appears twice in StatusOfFile: once from its completion, then
// again from AbortAllDownloads in begin order. [] is the array holding only its empty first
// element. A completion with status 3 is stored but keeps the batch open. So does an aborted
// download, which stays listed at 255.
const std::vector<CompletionCase> CompletionCases{
    {"OneSuccess",
     {"a"},
     {{Act::Complete, "a", 6, "xyz"}},
     {"StatusComplete(3,a)", "StatusOfFile(a,6)", "StatusOfFile(a,6)", "StatusOfAllCompleted([])"},
     0},
    {"FailuresListedInBeginOrder",
     {"a", "b", "c"},
     {{Act::Complete, "c", 0}, {Act::Complete, "a", 0}, {Act::Complete, "b", 6, "b"}},
     {"StatusErrors(c)", "StatusOfFile(c,0)", "StatusErrors(a)", "StatusOfFile(a,0)", "StatusComplete(1,b)",
      "StatusOfFile(b,6)", "StatusOfFile(a,0)", "StatusOfFile(b,6)", "StatusOfFile(c,0)",
      "StatusOfAllCompleted([,a,c])"},
     0},
    {"AllWaitsForTheLast", {"a", "b"}, {{Act::Complete, "a", 6, "1"}}, {"StatusComplete(1,a)", "StatusOfFile(a,6)"}, 2},
    {"OtherStatusDoesNothing", {"a"}, {{Act::Complete, "a", 3}}, {}, 1},
    {"AbortOneKeepsItListed",
     {"a", "b"},
     {{Act::AbortThis, "a"}, {Act::AbortThis, "nowhere"}, {Act::Complete, "b", 6, "12"}},
     {"StatusOfFile(a,255)", "StatusComplete(2,b)", "StatusOfFile(b,6)"},
     2},
    {"AbortAllRaisesEachStatus",
     {"a", "b"},
     {{Act::Complete, "a", 0}, {Act::AbortAll}},
     {"StatusErrors(a)", "StatusOfFile(a,0)", "StatusOfFile(a,0)", "StatusOfFile(b,255)"},
     0},
    {"AbortAllWithNothingListed", {}, {{Act::AbortAll}}, {}, 0},
    {"NameNoLongerListedChecksTheEmptyList",
     {"a"},
     {{Act::AbortAll}, {Act::Complete, "a", 6, "late"}},
     {"StatusOfFile(a,255)", "StatusComplete(4,a)", "StatusOfFile(a,6)", "StatusOfAllCompleted([])"},
     0},
    {"SameSavePathTwiceSharesTheFirstEntry",
     {"a", "a"},
     {{Act::Complete, "a", 6, "1"}, {Act::Complete, "a", 6, "2"}, {Act::AbortAll}},
     {"StatusComplete(1,a)", "StatusOfFile(a,6)", "StatusComplete(1,a)", "StatusOfFile(a,6)", "StatusOfFile(a,6)",
      "StatusOfFile(a,255)"},
     0},
    {"UnwritablePathFails",
     {"missing/a"},
     {{Act::Complete, "missing/a", 6, "data"}},
     {"StatusErrors(missing/a)", "StatusOfFile(missing/a,0)", "StatusOfFile(missing/a,0)",
      "StatusOfAllCompleted([,missing/a])"},
     0},
};

// In the begin-order case, a, b and c are begun; c and a fail and b is written. The final
// AbortAllDownloads reports a, b, c, and the failed array is "", a, c. A second listing of "a"
// never gets a status of its own, so it stays at 255 until aborted.
class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, RaisesTheEventsInOrder) {
    struct Fixture : Control {
        void TestBody() override {}
    } f;
    // All downloads are begun before any act, so every case starts from its full list.
    for (const QString& name : GetParam().begun) f.begin(name);
    for (const Act& act : GetParam().acts) {
        QString p = f.path(QString::fromLatin1(act.name));
        switch (act.kind) {
        case Act::Complete: f.fake->sendCompleted(p, act.status, act.bytes); break;
        case Act::AbortThis: f.dl->AbortThisDownload(p); break;
        case Act::AbortAll: f.dl->AbortAllDownloads(); break;
        }
    }
    EXPECT_EQ(f.log->lines, GetParam().events);
    EXPECT_EQ(f.dl->listed(), GetParam().listedAfter);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Completion, ::testing::ValuesIn(CompletionCases),
                         [](const auto& info) { return std::string(info.param.label); });

// An older, longer file at the save path is replaced whole by the new body, and no temporary file
// remains beside it.
TEST_F(Control, CompletedBytesReplaceAnOlderLongerFileWhole) {
    QFile old(path("a"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and much longer file");
    old.close();
    begin("a");
    fake->sendCompleted(path("a"), ReadStatus::LastData, "new");
    QFile now(path("a"));
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a"}); // no temporary left
}

TEST_F(Control, WriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    // A superuser ignores folder permissions, so the write would not fail.
    if (geteuid() == 0) GTEST_SKIP() << "a superuser writes into read-only folders";
    QDir(dir.path()).mkdir("ro");
    QFile old(path("ro/a"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Read and execute but no write on the folder, so the file inside cannot be replaced; write
    // permission comes back before the asserts so the temporary folder can still be removed.
    QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ExeOwner);
    begin("ro/a");
    fake->sendCompleted(path("ro/a"), ReadStatus::LastData, "new");
    QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The failed write ends as an error completion: StatusErrors, two StatusOfFile with 0, and the
    // path in the failed array.
    EXPECT_EQ(log->lines, (QStringList{"StatusErrors(ro/a)", "StatusOfFile(ro/a,0)", "StatusOfFile(ro/a,0)",
                                       "StatusOfAllCompleted([,ro/a])"}));
    QFile kept(path("ro/a"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
}

// A path where no file can be written whatever the user: a folder stands there.
TEST_F(Control, WriteOverAFolderFailsAndKeepsTheFolder) {
    // The save path is taken by a folder with content, so replacing it fails for any user and the
    // folder survives.
    QDir(dir.path()).mkpath("taken/inside");
    begin("taken");
    fake->sendCompleted(path("taken"), ReadStatus::LastData, "new");
    EXPECT_EQ(log->lines, (QStringList{"StatusErrors(taken)", "StatusOfFile(taken,0)", "StatusOfFile(taken,0)",
                                       "StatusOfAllCompleted([,taken])"}));
    EXPECT_TRUE(QDir(path("taken/inside")).exists());
}

TEST_F(Control, ErrorCompletionCancelsTheRead) {
    begin("a");
    fake->sendCompleted(path("a"), ReadStatus::Error);
    EXPECT_EQ(cancelled(), (QStringList{"a", "a"})); // once for the error, once by the end of all
}

TEST_F(Control, AllCompletedArrayHoldsStrings) {
    begin("a");
    plat::Variant got;
    auto sink = std::make_shared<plat::com::EventSink>();
    // Captures the array the final event carries: a string SafeArray from 0 to 1 holding the empty
    // element and the one failed path.
    sink->on("StatusOfAllCompleted", [&](plat::Variant& files) { got = files; });
    plat::com::connectEvents(dl, sink);
    fake->sendCompleted(path("a"), ReadStatus::Error);
    ASSERT_TRUE(got.isArray());
    EXPECT_EQ(got.array().elementType(), plat::VarType::Str);
    EXPECT_EQ(got.array().lbound(), 0);
    EXPECT_EQ(got.array().ubound(), 1);
}

// Beginning -----------------------------------------------------------------------------------

TEST_F(Control, BeginListsOnlyReadsThatStarted) {
    // Neither an ftp address nor text that is no address starts a read, so nothing is listed or
    // raised; only the http one reaches the fake, with its options.
    begin("a", "ftp://127.0.0.1/x");
    begin("b", "not an address");
    EXPECT_EQ(dl->listed(), 0);
    EXPECT_TRUE(log->lines.isEmpty());
    begin("c");
    ASSERT_EQ(fake->starts.size(), 1u);
    EXPECT_EQ(fake->starts[0].name, path("c"));
    EXPECT_EQ(fake->starts[0].options, plat::net::ReadOption::FreshCopy);
    EXPECT_EQ(dl->listed(), 1);
}

TEST_F(Control, TheDownloadPastTheLimitIsNotStarted) {
    // Repeating one save path fills the list to kMaxDownloads; the next begin starts no read at
    // all.
    for (int i = 0; i < kMaxDownloads; ++i) begin("a");
    EXPECT_EQ(dl->listed(), kMaxDownloads);
    begin("b");
    EXPECT_EQ(fake->starts.size(), size_t(kMaxDownloads));
    EXPECT_EQ(dl->listed(), kMaxDownloads);
}

TEST_F(Control, OptionalOptionsDefaultToAFreshCopy) {
    std::vector<plat::Variant> args{plat::Variant(QStringLiteral("https://127.0.0.1/x")), plat::Variant(path("a"))};
    // A late-bound call with two arguments; the dispatch table supplies FreshCopy for the third.
    dl->invoke(QStringLiteral("BeginThisDownload"), plat::CallKind::Method, args);
    ASSERT_EQ(fake->starts.size(), 1u);
    EXPECT_EQ(fake->starts[0].options, plat::net::ReadOption::FreshCopy);
}

TEST_F(Control, TeardownRaisesTheStatusOfEachListedDownload) {
    begin("a");
    begin("b");
    fake->sendCompleted(path("b"), ReadStatus::Error);
    // Clears the lines so far, leaving only the teardown's events.
    log->take();
    dl.reset();
    // "a" was still running and "b" had failed, so the destructor reports 255 and 0.
    EXPECT_EQ(log->lines, (QStringList{"StatusOfFile(a,255)", "StatusOfFile(b,0)"}));
}

// Property and face ---------------------------------------------------------------------------

TEST_F(Control, KBsMeasureIsSavedLoadedAndReported) {
    plat::ui::SimpleSite site;
    // The site records each propertyChanged name, so both setKBsMeasure calls show up below.
    dl->setSite(&site);
    plat::ui::PropertyBag fresh;
    dl->save(fresh);
    EXPECT_FALSE(fresh.contains("KBsMeasure")); // the default is left out

    // Progressive and the unlisted 7 both survive a save and a load, since neither side checks the
    // value.
    for (int32_t value : {int32_t(Progressive), int32_t(7)}) {
        dl->setKBsMeasure(enmTypeElapsedCount(value));
        plat::ui::PropertyBag bag;
        dl->save(bag);
        auto loaded = std::make_shared<DLurl>(std::make_unique<FakeAsyncReader>());
        loaded->load(bag);
        EXPECT_EQ(loaded->KBsMeasure(), value);
    }
    EXPECT_EQ(site.changed, (QStringList{"KBsMeasure", "KBsMeasure"}));
    dl->setSite(nullptr);

    // A bag without the property loads as Accumulate.
    auto loaded = std::make_shared<DLurl>(std::make_unique<FakeAsyncReader>());
    loaded->load(fresh);
    EXPECT_EQ(loaded->KBsMeasure(), Accumulate);
}

TEST_F(Control, FaceKeepsItsSizeAndFrame) {
    dl->surface()->show();
    // A host resize to 100x60 is undone at once, keeping the square.
    dl->surface()->resize(100, 60);
    EXPECT_EQ(dl->surface()->size(), QSize(kFacePixels, kFacePixels));
    const QImage image = dl->face()->pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(kFacePixels, kFacePixels));
    using namespace plat::ui::syscolor;
    auto rgb = [&](int x, int y) { return plat::ui::rgbOf(image.pixelColor(x, y)); };
    const int last = kFacePixels - 1;
    // Each frame colour is read five pixels from the corners, where no other frame line overdraws
    // it.
    EXPECT_EQ(rgb(0, 5), plat::ui::sysColor(ButtonHighlight));
    EXPECT_EQ(rgb(5, 0), plat::ui::sysColor(ButtonHighlight));
    EXPECT_EQ(rgb(1, 5), plat::ui::sysColor(ButtonLight));
    EXPECT_EQ(rgb(last - 1, 5), plat::ui::sysColor(ButtonShadow));
    EXPECT_EQ(rgb(5, last - 1), plat::ui::sysColor(ButtonShadow));
    EXPECT_EQ(rgb(last, 5), plat::ui::sysColor(ButtonDarkShadow));
    EXPECT_EQ(rgb(5, last), plat::ui::sysColor(ButtonDarkShadow));
}

} // namespace
